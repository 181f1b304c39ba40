#pragma once
// The counts per level as CSV ("level,yes,trials"), which the parser reads back as a table.

#include "analysis/analysis.h"

#include <string>

namespace analysis {

std::string countsCsv(const Analysis& a);

} // namespace analysis
