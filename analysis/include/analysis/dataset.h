#pragma once
// What the answers amount to: per level, the trials and how many of them were Y; and, where the
// input was sets copied from the experiment window, each set's answers in level order, so the
// order of the sets can be looked at.

#include <cstddef>
#include <string>
#include <vector>

namespace analysis {

struct LevelCount {
    double level = 0;
    int yes = 0;
    int trials = 0;
};

enum class Answer : unsigned char { Skipped, Yes, No };

struct AnswerSet {
    int line = 0;              // of its answer row, in its source
    std::string note;          // the free text line before it, if any
    std::vector<Answer> answers; // one per level, in level order
};

enum class InputKind { WindowSets, PlainTable };

struct Dataset {
    InputKind kind = InputKind::WindowSets;
    std::vector<std::string> labels; // each level as the input wrote it ("00", "05", ...)
    std::vector<LevelCount> counts;  // rising levels, parallel to labels; trials may be 0
    std::vector<AnswerSet> sets;     // window sets only, in input order
    int skipped = 0;                 // empty answer cells

    int totalTrials() const;
    int totalYes() const;
};

// The counts of sets [first, last) of `data`, on its levels.
std::vector<LevelCount> poolSets(const Dataset& data, std::size_t first, std::size_t last);

// The levels that have at least one trial: what a fit sees.
std::vector<LevelCount> answeredLevels(const std::vector<LevelCount>& counts);

} // namespace analysis
