#include "spearman_karber.h"

#include <algorithm>
#include <vector>

namespace analysis {
namespace {

struct Block {
    double yes = 0;
    double trials = 0;
    std::size_t first = 0; // the levels [first, last] pooled into it
    std::size_t last = 0;
    double proportion() const { return yes / trials; }
};

} // namespace

std::optional<double> spearmanKarber(std::span<const LevelCount> answered) {
    std::vector<LevelCount> levels(answered.begin(), answered.end());
    std::sort(levels.begin(), levels.end(), [](const LevelCount& a, const LevelCount& b) { return a.level < b.level; });
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        blocks.push_back({double(levels[i].yes), double(levels[i].trials), i, i});
        while (blocks.size() > 1 && blocks[blocks.size() - 2].proportion() >= blocks.back().proportion()) {
            Block merged = blocks.back();
            blocks.pop_back();
            blocks.back().yes += merged.yes;
            blocks.back().trials += merged.trials;
            blocks.back().last = merged.last;
        }
    }
    std::vector<double> monotone(levels.size());
    for (const Block& b : blocks) {
        std::fill(monotone.begin() + std::ptrdiff_t(b.first), monotone.begin() + std::ptrdiff_t(b.last) + 1, b.proportion());
    }
    const double rise = monotone.empty() ? 0 : monotone.back() - monotone.front();
    if (!(rise > 0)) {
        return std::nullopt;
    }
    double sum = 0;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        sum += (monotone[i + 1] - monotone[i]) * (levels[i].level + levels[i + 1].level) / 2;
    }
    return sum / rise;
}

} // namespace analysis
