#pragma once
// Before sets are pooled: did their record lines say the display was set up the same way? A
// scale factor, a gamma ramp, a colour profile or HDR changes what reaches the eye from the same
// pixel values, so sets that differ in any of them are named in a warning.

#include "analysis/dataset.h"
#include "analysis/messages.h"

#include <optional>
#include <string>
#include <vector>

namespace analysis {

// The keys compared; a key a line lacks counts as "unknown".
inline const std::vector<std::string> kDisplayKeys{"scale", "gamma", "profile", "hdr"};

// The warning, when sets with record lines differ; sets without one are left out.
std::optional<Note> displayDifferences(const Dataset& data);

// The warning, when sets ran where a compositor may have resampled the window: the X11 window
// through Xwayland, or a scale that is not a whole number.
std::optional<Note> resampledDesktops(const Dataset& data);

// Set numbers (from 1) as runs: "1–4, 7".
std::string setRuns(const std::vector<int>& numbers);

} // namespace analysis
