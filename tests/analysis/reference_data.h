#pragma once
// The reference datasets A, B and C as count tables, and small builders of inputs as the
// experiment window copies them.

#include "analysis/concat.h"
#include "analysis/dataset.h"
#include "analysis/model.h"
#include "analysis/random.h"

#include <cmath>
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

// Levels 0.25 + i/6, 10 trials each, with the level rising faster: a group apart from A.
inline std::vector<LevelCount> datasetD() { return sixthsWithTen({0, 0, 1, 1, 2, 4, 6, 7, 9, 10}); }

// Count tables as window sets, one group of sets (a condition) per table: set s answers Y at a
// level where s is below its count of Y, so the counts come out exactly.
inline Dataset conditionsOf(const std::vector<std::pair<std::string, std::vector<LevelCount>>>& tables) {
    Dataset d;
    d.kind = InputKind::WindowSets;
    d.sources = {"conditions.txt"};
    for (const LevelCount& c : tables.front().second) {
        d.counts.push_back({c.level, 0, 0});
        d.labels.push_back(std::to_string(c.level));
    }
    for (const auto& [name, counts] : tables) {
        for (int s = 0; s < counts.front().trials; ++s) {
            AnswerSet set;
            set.condition = name;
            for (const LevelCount& c : counts) {
                set.answers.push_back(s < c.yes ? Answer::Yes : Answer::No);
            }
            d.sets.push_back(set);
        }
    }
    d.counts = poolSets(d, 0, d.sets.size());
    return d;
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

// Window sets shown in orders drawn from `seed`, with their positions, for carry-over: the
// probability of Y may depend on the level shown just before (NaN for a set's first picture).
inline Dataset orderedSets(int sets, const std::function<double(double previous, double level)>& probability,
                           std::uint64_t seed = 11) {
    Random random(seed);
    Dataset d = simulatedSets(0, [](int, double) { return 0.0; });
    for (int s = 0; s < sets; ++s) {
        std::vector<std::size_t> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        for (std::size_t i = order.size() - 1; i > 0; --i) {
            std::swap(order[i], order[std::size_t(random.next() % (i + 1))]);
        }
        AnswerSet set;
        set.answers.assign(13, Answer::Skipped);
        set.positions.assign(13, 0);
        double previous = NAN;
        for (std::size_t p = 0; p < order.size(); ++p) {
            const std::size_t k = order[p];
            const bool yes = random.uniform() < probability(previous, d.counts[k].level);
            set.answers[k] = yes ? Answer::Yes : Answer::No;
            set.positions[k] = int(p) + 1;
            d.counts[k].trials += 1;
            d.counts[k].yes += yes ? 1 : 0;
            previous = d.counts[k].level;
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

inline const std::string kSetA = "NNNNNYYYYYYYY";  // Y from 25
inline const std::string kSetB = "NNNNYNNYYYYYY";  // one early Y at 20, then from 35
inline const std::string kSkips = "NN NNNYYY YYY"; // 10 and 45 skipped

// The line the window's copy puts before a set, as it would on a plain X11 display.
inline const std::string kRecordLine =
    "measure-record: version=1.0.0; time=2026-12-17T15:50:47+09:00; display=DP-1; size=1920x1200; scale=1; dpi=96; "
    "depth=24; gamma=identity; profile=none; hdr=unknown; system=x11\n";

// One of the copy's own rows: its label, then a cell per level ("" for an empty one).
inline std::string recordRow(const std::string& label, const std::vector<std::string>& cells) {
    std::string row = label;
    for (const std::string& cell : cells) {
        row += concat("\t", cell);
    }
    return row + "\n";
}

// A whole set as the window copies it now: the record line, the two rows of old, the position
// of each level, its time in ms and whether a held key gave it. Empty vectors leave rows out.
inline std::string recordedSet(const std::string& answers, const std::vector<int>& positions,
                               const std::vector<int>& times = {}, const std::vector<int>& repeats = {},
                               const std::string& line = kRecordLine) {
    auto cells = [](const std::vector<int>& values) {
        std::vector<std::string> out;
        for (int v : values) {
            out.push_back(v < 0 ? std::string() : std::to_string(v)); // below 0: an empty cell
        }
        return out;
    };
    std::string text = concat(line, copiedSet(answers));
    if (!positions.empty()) {
        text += recordRow("提示順", cells(positions));
    }
    if (!times.empty()) {
        text += recordRow("反応時間", cells(times));
    }
    if (!repeats.empty()) {
        text += recordRow("自動反復", cells(repeats));
    }
    return text;
}

// A presentation order of the 13 levels: level k was shown at kOrder[k].
inline const std::vector<int> kOrder{5, 12, 3, 9, 1, 13, 7, 2, 11, 4, 8, 10, 6};
inline const std::vector<int> kTimes{812, 604, 655, 702, 930, 1210, 880, 640, 590, 560, 530, 545, 500};
inline const std::vector<int> kNoRepeats{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace analysis::testing
