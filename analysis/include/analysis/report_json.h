#pragma once
// The same results as one JSON object, for scripts. Numbers are the full doubles in their
// shortest exact form; what the data cannot give is null.

#include "analysis/analysis.h"
#include "analysis/messages.h"

#include <string>

namespace analysis {

// Warnings are worded in `language`; `warning_codes` holds their stable names beside them.
std::string jsonReport(const Analysis& a, Language language);

} // namespace analysis
