#include "xml_tree.h"

#include <cctype>

namespace windows_test {
namespace {

class XmlReader {
public:
    explicit XmlReader(std::string_view text) : text_(text) {}

    XmlDocument document() {
        XmlDocument doc;
        expect("<?xml");
        doc.declaration = attributes();
        expect("?>");
        skipSpace();
        doc.root = element(0);
        skipSpace();
        if (ok() && at_ != text_.size()) {
            fail("content after the root element");
        }
        return doc;
    }

    std::string error() const { return error_; }

private:
    bool ok() const { return error_.empty(); }

    void fail(const std::string& what) {
        if (ok()) {
            error_ = "offset " + hex(at_) + ": " + what;
        }
    }

    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) {
            ++at_;
        }
    }

    bool lookingAt(std::string_view s) const { return text_.substr(at_, s.size()) == s; }

    void expect(std::string_view s) {
        if (ok() && !lookingAt(s)) {
            fail("expected \"" + std::string(s) + "\"");
        }
        if (ok()) {
            at_ += s.size();
        }
    }

    std::string name() {
        const std::size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == ':' ||
                                      text_[at_] == '_' || text_[at_] == '-' || text_[at_] == '.')) {
            ++at_;
        }
        if (at_ == start) {
            fail("expected a name");
        }
        return std::string(text_.substr(start, at_ - start));
    }

    std::vector<std::pair<std::string, std::string>> attributes() {
        std::vector<std::pair<std::string, std::string>> out;
        for (;;) {
            skipSpace();
            if (!ok() || at_ >= text_.size() || text_[at_] == '/' || text_[at_] == '>' || text_[at_] == '?') {
                return out;
            }
            std::string key = name();
            skipSpace();
            expect("=");
            skipSpace();
            expect("\"");
            const std::size_t end = text_.find('"', at_);
            if (!ok() || end == std::string_view::npos) {
                fail("attribute " + key + " has no closing quote");
                return out;
            }
            std::string value(text_.substr(at_, end - at_));
            if (value.find_first_of("&<") != std::string::npos) {
                fail("attribute " + key + " holds markup");
            }
            at_ = end + 1;
            out.emplace_back(std::move(key), std::move(value));
        }
    }

    XmlElement element(int depth) {
        XmlElement e;
        expect("<");
        e.name = name();
        for (auto& [key, value] : attributes()) {
            if (!e.attributes.emplace(key, value).second) {
                fail("attribute " + key + " given twice");
            }
        }
        if (lookingAt("/>")) {
            at_ += 2;
            return e;
        }
        expect(">");
        while (ok()) {
            skipSpace();
            if (lookingAt("</")) {
                at_ += 2;
                if (name() != e.name) {
                    fail("closing tag does not match <" + e.name + ">");
                }
                skipSpace();
                expect(">");
                return e;
            }
            if (at_ >= text_.size()) {
                fail("<" + e.name + "> is not closed");
                break;
            }
            if (!lookingAt("<") || lookingAt("<!") || lookingAt("<?")) {
                fail("only elements may stand inside <" + e.name + ">");
                break;
            }
            if (depth > 16) {
                fail("elements nested too deep");
                break;
            }
            e.children.push_back(element(depth + 1));
        }
        return e;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

} // namespace

Parsed<XmlDocument> readXml(std::string_view text) {
    XmlReader reader(text);
    XmlDocument doc = reader.document();
    return {std::move(doc), reader.error()};
}

} // namespace windows_test
