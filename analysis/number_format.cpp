#include "analysis/number_format.h"

#include "analysis/concat.h"

#include <charconv>
#include <cmath>

namespace analysis {
namespace {

// Negative zero, and negatives that round to zero, print as zero.
std::string unsignedZero(std::string text) {
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

} // namespace

std::string fixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    }
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return unsignedZero(std::string(text, end));
}

std::string significant(double value, int digits) {
    // What is left of a zero after rounding (a deviance of 1e-15) prints as zero.
    if (std::fabs(value) < 1e-10 || !std::isfinite(value)) {
        return fixed(std::isfinite(value) ? 0.0 : value, std::isfinite(value) ? digits - 1 : 0);
    }
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    return fixed(value, std::max(0, digits - 1 - magnitude));
}

std::string signedSignificant(double value, int digits) {
    const std::string text = significant(value, digits);
    return text[0] == '-' ? text : concat("+", text);
}

std::string shortest(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

} // namespace analysis
