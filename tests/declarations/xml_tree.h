#pragma once
// Just enough XML for a manifest: the declaration, elements, attributes and white space between
// them. Anything else (text, comments, entities, CDATA) is an error, since a manifest needs none.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "byte_cursor.h"

namespace windows_test {

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;
};

struct XmlDocument {
    std::vector<std::pair<std::string, std::string>> declaration; // in written order
    XmlElement root;
};

Parsed<XmlDocument> readXml(std::string_view text);

} // namespace windows_test
