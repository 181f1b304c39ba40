#pragma once
// What the copied record says about each answer: how long it took, per level, and which answers
// came too fast to be a look at the picture — from a key's auto-repeat, or quicker than a floor.

#include "analysis/dataset.h"

#include <optional>
#include <string>
#include <vector>

namespace analysis {

inline constexpr int kDefaultMinRt = 150; // ms

struct ResponseTimeRow {
    double level = 0;
    std::string label;
    int answers = 0; // answers (Y or N) with a time
    double median = 0, lower = 0, upper = 0; // quartiles, ms; where answers > 0
};

// One row per level; empty when no set has times.
std::vector<ResponseTimeRow> responseTimesPerLevel(const Dataset& data);

struct FastAnswer {
    int set = 0;          // from 0, in input order
    std::size_t level = 0; // index into the levels
    std::optional<int> ms;
    bool autoRepeat = false;
};

struct FastAnswers {
    int checked = 0;                // answers with a time or a flag
    std::vector<FastAnswer> answers; // in set order, then level order
    int autoRepeated = 0;
    int belowFloor = 0;
};

FastAnswers fastAnswers(const Dataset& data, int minRt);

// The data with these answers taken out, as if never given; the count of skipped cells stays.
Dataset withoutAnswers(const Dataset& data, const std::vector<FastAnswer>& answers);

} // namespace analysis
