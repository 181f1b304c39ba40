#pragma once
// Input bytes as lines of UTF-8: a byte-order mark is dropped, UTF-16 with its mark is converted,
// and lines may end in LF or CR LF (the Windows build copies CR LF).

#include <string>
#include <string_view>
#include <vector>

namespace analysis {

std::vector<std::string> splitLines(std::string_view bytes);

// A cell as a message quotes it: in quotation marks, cut after 24 characters, with every byte
// that is not UTF-8 shown as U+FFFD so the message itself stays valid text.
std::string quoted(std::string_view cell);

} // namespace analysis
