#include "analysis/report_text.h"

#include "analysis/concat.h"
#include "analysis/number_format.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace analysis {
namespace {

constexpr int kDigits = 4;

std::string value(double v) { return significant(v, kDigits); }

// Columns as a terminal shows them: East Asian wide characters take two.
int displayWidth(const std::string& s) {
    int width = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = std::uint8_t(s[i]);
        std::uint32_t code = lead;
        std::size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            code = lead & 0x1F;
        }
        for (std::size_t k = 1; k < length && i + k < s.size(); ++k) {
            code = (code << 6) | (std::uint8_t(s[i + k]) & 0x3F);
        }
        const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                          (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                          (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                          (code >= 0xFFE0 && code <= 0xFFE6);
        width += wide ? 2 : 1;
        i += length;
    }
    return width;
}

std::string padded(const std::string& s, int width, bool right) {
    const std::string fill(std::size_t(std::max(0, width - displayWidth(s))), ' ');
    return right ? fill + s : s + fill;
}

std::string intervalLine(Language language, Message id, const Interval& i95, const Interval& i68) {
    return say(language, id, {value(i95.low), value(i95.high), value(i68.low), value(i68.high)});
}

std::string asymptoteText(Language language, Message name, const Asymptote& a) {
    if (a.free) {
        return say(language, Message::AsymptoteFree, {phrase(name), shortest(a.max)});
    }
    return say(language, Message::AsymptoteFixed, {phrase(name), shortest(a.value)});
}

void line(std::string& out, const std::string& text) {
    out += text;
    out += '\n';
}

} // namespace

std::string pValue(double p) { return p < 0.001 ? "< 0.001" : fixed(p, 3); }

namespace {

// Each kind of reading in a few words and as the threshold's line, with the same arguments.
struct ReadingWords {
    ReadingKind kind;
    Message brief;
    Message line;
};

constexpr ReadingWords kReadingWords[] = {
    {ReadingKind::Value, Message::ShortNone, Message::ThresholdValue},
    {ReadingKind::Between, Message::ShortBetween, Message::ThresholdBetween},
    {ReadingKind::Below, Message::ShortBelow, Message::ThresholdBelow},
    {ReadingKind::Above, Message::ShortAbove, Message::ThresholdAbove},
    {ReadingKind::NoRise, Message::ShortNone, Message::ThresholdNoRise},
    {ReadingKind::TooFewLevels, Message::ShortNone, Message::ThresholdTooFewLevels},
};

const ReadingWords& wordsFor(ReadingKind kind) {
    return *std::find_if(std::begin(kReadingWords), std::end(kReadingWords),
                         [kind](const ReadingWords& w) { return w.kind == kind; });
}

std::vector<std::string> readingArgs(const Analysis& a, const Reading& r) {
    switch (r.kind) {
    case ReadingKind::Value:
        return {value(r.value)};
    case ReadingKind::Between:
        return {a.labelOf(r.low), a.labelOf(r.high)};
    case ReadingKind::Below:
        return {a.labelOf(r.high)};
    case ReadingKind::Above:
        return {a.labelOf(r.low)};
    default:
        return {};
    }
}

} // namespace

std::string readingText(const Analysis& a, const Reading& r, Language language) {
    if (r.kind == ReadingKind::Value) {
        return value(r.value);
    }
    return say(language, wordsFor(r.kind).brief, readingArgs(a, r));
}

std::string thresholdLine(const Analysis& a, Language language) {
    return say(language, wordsFor(a.reading.kind).line, readingArgs(a, a.reading));
}

std::string levelTable(const Analysis& a, Language language) {
    const std::vector<Message> headings{Message::ColumnLevel,  Message::ColumnYes,    Message::ColumnTrials,
                                        Message::ColumnProportion, Message::ColumnWilson, Message::ColumnFitted,
                                        Message::ColumnResidual};
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> titles;
    for (Message m : headings) {
        titles.push_back(say(language, m));
    }
    rows.push_back(titles);
    for (const LevelRow& row : a.levels) {
        const bool answered = row.trials > 0;
        rows.push_back({row.label, std::to_string(row.yes), std::to_string(row.trials),
                        answered ? fixed(row.proportion, 3) : "-",
                        answered ? concat(fixed(row.wilson.low, 3), "–", fixed(row.wilson.high, 3)) : "-",
                        row.fitted ? fixed(*row.fitted, 3) : "-",
                        row.residual ? fixed(*row.residual, 2) : "-"});
    }
    std::vector<int> widths(headings.size(), 0);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], displayWidth(row[c]));
        }
    }
    std::string out;
    for (const auto& row : rows) {
        std::string text;
        for (std::size_t c = 0; c < row.size(); ++c) {
            text += (c == 0 ? "" : "  ") + padded(row[c], widths[c], c != 0);
        }
        line(out, text);
    }
    return out;
}

std::string estimatesText(const Analysis& a, Language language) {
    std::string out;
    const Model& model = a.model;
    line(out, say(language, Message::ModelLine,
                  {phrase(model.sigmoid == Sigmoid::Normal ? Message::ShapeNormal : Message::ShapeLogistic),
                   asymptoteText(language, Message::GuessName, model.guess),
                   asymptoteText(language, Message::LapseName, model.lapse)}));
    line(out, thresholdLine(a, language));
    if (a.thresholdCi95) {
        line(out, intervalLine(language, Message::ThresholdIntervals, *a.thresholdCi95, *a.thresholdCi68));
    }
    if (a.parameters) {
        const Parameters& p = *a.parameters;
        if (a.reading.kind == ReadingKind::Value) {
            line(out, say(language, a.thresholdIsAlpha ? Message::ThresholdIsAlpha : Message::ThresholdIsNotAlpha));
        }
        line(out, say(language, Message::ParametersLine, {value(p.alpha), value(p.sigma), fixed(p.guess, 4), fixed(p.lapse, 4)}));
        line(out, say(language, Message::WidthLine, {value(*a.width)}));
        line(out, intervalLine(language, Message::WidthIntervals, *a.widthCi95, *a.widthCi68));
        if (a.slope) {
            line(out, say(language, Message::SlopeLine, {value(*a.slope)}));
        }
        line(out, say(language, Message::MethodLine, {std::to_string(a.replicates), std::to_string(a.seed)}));
    }
    if (a.deviance) {
        const std::string perDf = a.degreesOfFreedom > 0 ? value(*a.deviance / a.degreesOfFreedom) : "-";
        line(out, say(language, Message::DevianceLine, {value(*a.deviance), std::to_string(a.degreesOfFreedom), perDf}));
        if (a.devianceP) {
            line(out, say(language, Message::DevianceP, {pValue(*a.devianceP)}));
        } else if (a.parameters) {
            line(out, say(language, Message::DevianceNoP));
        }
    }
    line(out, a.spearmanKarber ? say(language, Message::SpearmanKarberLine, {value(*a.spearmanKarber)})
                               : say(language, Message::SpearmanKarberNone));
    if (a.halves) {
        const int h = a.halves->sets;
        line(out, say(language, Message::HalvesLine,
                      {std::to_string(h), readingText(a, a.halves->first, language), std::to_string(a.sets - h + 1),
                       std::to_string(a.sets), readingText(a, a.halves->second, language)}));
    }
    if (a.trend) {
        line(out, say(language, Message::TrendLine,
                      {signedSignificant(a.trend->slopePerSet, 2), fixed(a.trend->z, 2), pValue(a.trend->p)}));
    }
    if (a.setsNeeded) {
        const SetsNeeded& s = *a.setsNeeded;
        const std::string target = significant(s.target, 3);
        if (!s.reachable) {
            line(out, say(language, Message::SetsNeededUnreached, {target, std::to_string(kMaxMoreSets)}));
        } else if (s.more == 0) {
            line(out, say(language, Message::SetsNeededMet, {target, significant(s.width, 3)}));
        } else {
            line(out, say(language, Message::SetsNeededLine, {target, std::to_string(s.more), significant(s.width, 3)}));
        }
    }
    if (!a.warnings.empty()) {
        line(out, say(language, Message::WarningsHeading));
        for (const Note& w : a.warnings) {
            line(out, concat("  - ", say(language, w)));
        }
    }
    return out;
}

std::string textReport(const Analysis& a, Language language) {
    std::string out;
    if (a.kind == InputKind::WindowSets) {
        line(out, say(language, Message::SummarySets,
                      {std::to_string(a.sets), std::to_string(a.levels.size()), std::to_string(a.trials),
                       std::to_string(a.skipped)}));
    } else {
        line(out, say(language, Message::SummaryTable, {std::to_string(a.levels.size()), std::to_string(a.trials)}));
    }
    out += concat("\n", levelTable(a, language), "\n", estimatesText(a, language));
    return out;
}

} // namespace analysis
