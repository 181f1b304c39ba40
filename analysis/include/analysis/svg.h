#pragma once
// A figure as a standalone SVG document, numbers written the same under every locale.

#include "analysis/figure.h"

#include <string>

namespace analysis {

std::string toSvg(const Figure& figure);

} // namespace analysis
