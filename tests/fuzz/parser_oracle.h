#pragma once
// What the parser fuzz target requires of every answer, whatever the bytes: a refusal is worded
// as valid UTF-8 in both languages with its place; accepted data hold together (the counts are
// the sets' answers, positions are distinct and cover every answer, times are not negative), and
// what the analysis derives from the copied record stays finite and in order.

#include "analysis/carry_over.h"
#include "analysis/dataset.h"
#include "analysis/display_check.h"
#include "analysis/parser.h"
#include "analysis/response_times.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void parserFault(const char* what) {
    std::fprintf(stderr, "parser fault: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) {
        parserFault(what);
    }
}

// Strict UTF-8 with no control characters but the line feed: the text a terminal can show.
inline bool printableUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                                 : lead >= 0xF0 && lead < 0xF5   ? 4
                                                                                 : 0;
        if (length == 0 || i + length > s.size() || (length == 1 && lead < 0x20 && lead != '\n') || lead == 0x7F) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

inline void checkRefusal(const analysis::ParseError& error) {
    require(error.line >= 0 && error.column >= 0, "a refusal with a negative place");
    for (analysis::Language language : {analysis::Language::English, analysis::Language::Japanese}) {
        const std::string text = analysis::describe(error, language);
        require(!text.empty(), "a refusal without words");
        require(printableUtf8(text), "a refusal that is not printable UTF-8: the input leaked into the message");
    }
}

inline void checkSets(const analysis::Dataset& data) {
    using analysis::Answer;
    const std::size_t levels = data.counts.size();
    std::vector<analysis::LevelCount> counted(levels);
    for (const analysis::AnswerSet& set : data.sets) {
        require(set.answers.size() == levels, "a set with another number of answers than levels");
        require(set.source >= 0 && std::size_t(set.source) < data.sources.size(), "a set from no source");
        require(set.positions.empty() || set.positions.size() == levels, "a position row of the wrong length");
        require(set.times.empty() || (!set.positions.empty() && set.times.size() == levels), "times without positions");
        require(set.autoRepeat.empty() || (!set.times.empty() && set.autoRepeat.size() == levels), "flags without times");
        std::vector<bool> taken(levels + 1, false);
        for (std::size_t k = 0; k < levels; ++k) {
            counted[k].trials += set.answers[k] == Answer::Skipped ? 0 : 1;
            counted[k].yes += set.answers[k] == Answer::Yes ? 1 : 0;
            if (set.positions.empty()) {
                continue;
            }
            const int p = set.positions[k];
            require(p >= 0 && std::size_t(p) <= levels, "a position beyond the levels");
            require(p == 0 || !taken[std::size_t(p)], "a position given twice");
            taken[std::size_t(p)] = p != 0;
            require(p != 0 || set.answers[k] == Answer::Skipped, "an answer without a position");
            require(set.times.empty() || !set.times[k] || (*set.times[k] >= 0 && p != 0), "a time that cannot be");
        }
    }
    for (std::size_t k = 0; k < levels; ++k) {
        require(counted[k].trials == data.counts[k].trials && counted[k].yes == data.counts[k].yes,
                "counts that are not the sets' answers");
    }
}

inline void checkParsed(const analysis::Parsed& parsed) {
    if (!parsed.ok()) {
        checkRefusal(*parsed.error);
        return;
    }
    const analysis::Dataset& data = parsed.data;
    require(!data.counts.empty() && data.labels.size() == data.counts.size(), "accepted data without levels");
    for (std::size_t k = 0; k < data.counts.size(); ++k) {
        const analysis::LevelCount& c = data.counts[k];
        require(std::isfinite(c.level) && (k == 0 || data.counts[k - 1].level < c.level), "levels that do not rise");
        require(c.yes >= 0 && c.yes <= c.trials && c.trials <= analysis::kMaxTrialsPerLevel, "a count out of range");
    }
    if (data.kind != analysis::InputKind::WindowSets) {
        return;
    }
    checkSets(data);

    // What the record gives the analysis, cheap enough to take every time.
    for (const analysis::ResponseTimeRow& r : analysis::responseTimesPerLevel(data)) {
        require(r.answers == 0 || (r.lower <= r.median && r.median <= r.upper && r.lower >= 0), "quartiles out of order");
    }
    const analysis::FastAnswers fast = analysis::fastAnswers(data, analysis::kDefaultMinRt);
    require(int(fast.answers.size()) <= fast.checked, "more fast answers than answers with a record");
    const analysis::Dataset without = analysis::withoutAnswers(data, fast.answers);
    require(without.totalTrials() == data.totalTrials() - int(fast.answers.size()), "fast answers not taken out");
    if (const std::optional<analysis::Note> warning = analysis::displayDifferences(data)) {
        require(printableUtf8(analysis::say(analysis::Language::English, *warning)), "a display warning not printable");
    }
    // The carry-over term on a plain curve through the middle of the levels; a few sets at most,
    // since each input costs a profile of fits.
    const std::vector<analysis::LevelCount> answered = analysis::answeredLevels(data.counts);
    const analysis::FitLimits limits = analysis::limitsFor(answered);
    if (data.sets.size() <= 4 && limits.sigmaHigh > 0) {
        const double middle = (answered.front().level + answered.back().level) / 2;
        const analysis::Parameters curve{middle, limits.sigmaHigh / 40, 0.01, 0.01};
        if (const std::optional<analysis::CarryOver> c = analysis::carryOver(data, analysis::Model{}, curve, limits)) {
            require(c->trials > 0 && c->sets > 0, "a carry-over of no trials");
            require(std::isfinite(c->shift) && c->ci95.low <= c->shift && c->shift <= c->ci95.high,
                    "a carry-over outside its own interval");
            require(c->p >= 0 && c->p <= 1, "a p-value out of range");
        }
    }
}

} // namespace fuzz
