#pragma once
// Texts joined by appending. GCC 12 warns falsely (-Wrestrict) on "literal" + std::string at -O3,
// so the reports build their strings with this instead.

#include <string>
#include <string_view>

namespace analysis {

template <class... Parts>
std::string concat(const Parts&... parts) {
    std::string out;
    (out.append(std::string_view(parts)), ...);
    return out;
}

} // namespace analysis
