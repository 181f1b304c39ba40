#pragma once
// The reference datasets A, B and C as count tables, and small builders of inputs as the
// experiment window copies them.

#include "analysis/concat.h"
#include "analysis/dataset.h"
#include "analysis/model.h"
#include "analysis/random.h"

#include <functional>
#include <string>
#include <vector>

namespace analysis::testing {

// Levels 0.25 + i/6, 10 trials each.
inline std::vector<LevelCount> sixthsWithTen(const std::vector<int>& yes) {
    std::vector<LevelCount> counts;
    for (std::size_t i = 0; i < yes.size(); ++i) {
        counts.push_back({0.25 + double(i) / 6, yes[i], 10});
    }
    return counts;
}

inline std::vector<LevelCount> datasetA() { return sixthsWithTen({0, 2, 2, 3, 7, 7, 8, 8, 9, 10}); }
inline std::vector<LevelCount> datasetB() { return sixthsWithTen({1, 1, 4, 6, 5, 6, 7, 9, 7, 10}); }
inline std::vector<LevelCount> datasetC() {
    const int yes[] = {0, 0, 4, 18, 20, 20, 19, 20};
    std::vector<LevelCount> counts;
    for (int i = 0; i < 8; ++i) {
        counts.push_back({60.0 * i, yes[i], 20});
    }
    return counts;
}

inline Dataset tableOf(const std::vector<LevelCount>& counts) {
    Dataset d;
    d.kind = InputKind::PlainTable;
    d.counts = counts;
    for (const LevelCount& c : counts) {
        d.labels.push_back(std::to_string(c.level));
    }
    return d;
}

// Window sets of a simulated participant: the probability of Y at each level 00 ... 60 may change
// from set to set (sets count from 1).
inline Dataset simulatedSets(int sets, const std::function<double(int set, double level)>& probability,
                             std::uint64_t seed = 7) {
    Random random(seed);
    Dataset d;
    d.kind = InputKind::WindowSets;
    for (int k = 0; k < 13; ++k) {
        d.counts.push_back({5.0 * k, 0, 0});
        d.labels.push_back(concat(k < 2 ? "0" : "", std::to_string(5 * k)));
    }
    for (int s = 1; s <= sets; ++s) {
        AnswerSet set;
        for (LevelCount& c : d.counts) {
            const bool yes = random.uniform() < probability(s, c.level);
            set.answers.push_back(yes ? Answer::Yes : Answer::No);
            c.trials += 1;
            c.yes += yes ? 1 : 0;
        }
        d.sets.push_back(set);
    }
    return d;
}

// A participant whose threshold is `threshold`, cumulative normal of sigma 6, a small lapse.
inline double steadyParticipant(double level, double threshold = 30) {
    return psi(Sigmoid::Normal, Parameters{threshold, 6, 0.01, 0.02}, level);
}

// The window's copy of one set: headings, then the answers ("YN YNN...", space for a skip).
inline const std::string kHeadingRow = "\t00\t05\t10\t15\t20\t25\t30\t35\t40\t45\t50\t55\t60\n";
inline std::string answerRow(const std::string& answers) {
    std::string row = "反応";
    for (char a : answers) {
        row += '\t';
        if (a != ' ') {
            row += a;
        }
    }
    row += '\n';
    return row;
}
inline std::string copiedSet(const std::string& answers) { return concat(kHeadingRow, answerRow(answers)); }

} // namespace analysis::testing
