#pragma once
// Numbers as text the same way under every locale: a point for the decimals, no grouping.

#include <string>

namespace analysis {

std::string fixed(double value, int decimals);
// `digits` significant digits without an exponent: 143.4, 0.01258, 2000; below 1e-10, zero.
std::string significant(double value, int digits);
// With a sign in front of positive values too: +0.004100.
std::string signedSignificant(double value, int digits);
// The shortest text that reads back as the same double; for JSON.
std::string shortest(double value);

} // namespace analysis
