#pragma once
// UTF-8 (the control table's and the procedure's texts) to UTF-16 (what both toolkits draw) and
// back.

#include <string>
#include <string_view>

namespace window {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

} // namespace window
