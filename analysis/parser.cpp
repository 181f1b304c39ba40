#include "analysis/parser.h"

#include "text_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace analysis {
namespace {

// The answer row's label as the window writes it, and as a Shift_JIS editor would save it.
constexpr std::string_view kAnswerLabel = "反応";
constexpr std::string_view kAnswerLabelShiftJis = "\x94\xBD\x89\x9E";

std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) {
            return cells;
        }
        start = tab + 1;
    }
}

// Fields of a table row: runs of spaces, tabs and commas separate them.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        i = line.find_first_not_of(" \t,", i);
        if (i == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t,", i), line.size());
        fields.push_back(line.substr(i, end - i));
        i = end;
    }
    return fields;
}

std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

bool blank(std::string_view line) { return trim(line).empty(); }
bool isHeadingRow(std::string_view line) { return !line.empty() && line[0] == '\t' && !blank(line); }
bool isAnswerRow(std::string_view line) {
    const std::string_view label = trim(line.substr(0, line.find('\t')));
    return label == kAnswerLabel || label == kAnswerLabelShiftJis;
}

class Parser {
public:
    bool feed(const Source& source);
    Parsed finish();

private:
    bool feedSets(const std::vector<std::string>& lines);
    bool feedTable(const std::vector<std::string>& lines);
    bool heading(std::string_view line, int lineNumber);
    bool answers(std::string_view line, int lineNumber, std::string note);
    bool addCount(double level, std::string_view label, int yes, int trials); // false: too many trials
    bool refuse(int line, int column, Message id, std::vector<std::string> args = {}) {
        error_ = ParseError{source_, line, column, Note{id, std::move(args)}};
        return false;
    }

    Dataset data_;
    std::optional<InputKind> kind_;
    std::string firstSource_;
    std::string source_;
    int firstHeadingLine_ = 0;
    std::optional<ParseError> error_;
};

bool Parser::feed(const Source& source) {
    source_ = source.name;
    const std::vector<std::string> lines = splitLines(source.bytes);
    const bool sets = std::any_of(lines.begin(), lines.end(),
                                  [](const std::string& l) { return isHeadingRow(l) || isAnswerRow(l); });
    const bool table = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return !blank(l); });
    if (!sets && !table) {
        return true;
    }
    const InputKind kind = sets ? InputKind::WindowSets : InputKind::PlainTable;
    if (kind_ && *kind_ != kind) {
        return refuse(0, 0, Message::ErrorMixedFormats, {firstSource_});
    }
    if (!kind_) {
        kind_ = kind;
        firstSource_ = source.name;
        data_.kind = kind;
    }
    return sets ? feedSets(lines) : feedTable(lines);
}

bool Parser::feedSets(const std::vector<std::string>& lines) {
    std::string note;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = int(i) + 1;
        if (blank(line)) {
            continue;
        }
        if (isAnswerRow(line)) {
            return refuse(number, 1, Message::ErrorMissingHeading);
        }
        if (!isHeadingRow(line)) {
            note = std::string(trim(line)); // a participant code, a date: it names the next set
            continue;
        }
        if (!heading(line, number)) {
            return false;
        }
        if (i + 1 >= lines.size() || !isAnswerRow(lines[i + 1])) {
            const std::string found = i + 1 >= lines.size() ? phrase(Message::FoundEndOfInput)
                                      : blank(lines[i + 1]) ? phrase(Message::FoundEmptyLine)
                                                            : quoted(lines[i + 1]);
            return refuse(number + 1, 0, Message::ErrorMissingAnswers, {std::to_string(number), found});
        }
        ++i;
        if (!answers(lines[i], int(i) + 1, std::move(note))) {
            return false;
        }
        note.clear();
    }
    return true;
}

bool Parser::heading(std::string_view line, int lineNumber) {
    const std::vector<std::string_view> cells = splitTabs(line);
    const std::size_t levels = cells.size() - 1;
    if (firstHeadingLine_ != 0) {
        if (levels != data_.counts.size()) {
            return refuse(lineNumber, 0, Message::ErrorMixedLevelCount,
                          {std::to_string(data_.counts.size()), std::to_string(firstHeadingLine_), std::to_string(levels)});
        }
        for (std::size_t k = 0; k < levels; ++k) {
            const std::optional<double> value = number(trim(cells[k + 1]));
            if (!value) {
                return refuse(lineNumber, int(k) + 2, Message::ErrorLevelNumber, {quoted(cells[k + 1])});
            }
            if (*value != data_.counts[k].level) {
                return refuse(lineNumber, int(k) + 2, Message::ErrorMixedLevels,
                              {std::to_string(firstHeadingLine_), data_.labels[k], quoted(cells[k + 1])});
            }
        }
        return true;
    }
    if (levels < 2) {
        return refuse(lineNumber, 0, Message::ErrorTooFewLevels, {std::to_string(levels)});
    }
    for (std::size_t k = 0; k < levels; ++k) {
        const std::string_view label = trim(cells[k + 1]);
        const std::optional<double> value = number(label);
        if (!value) {
            return refuse(lineNumber, int(k) + 2, Message::ErrorLevelNumber, {quoted(cells[k + 1])});
        }
        if (k > 0 && *value <= data_.counts.back().level) {
            return refuse(lineNumber, int(k) + 2, Message::ErrorLevelOrder, {quoted(label), data_.labels.back()});
        }
        data_.labels.emplace_back(label);
        data_.counts.push_back({*value, 0, 0});
    }
    firstHeadingLine_ = lineNumber;
    return true;
}

bool Parser::answers(std::string_view line, int lineNumber, std::string note) {
    const std::vector<std::string_view> cells = splitTabs(line);
    const std::size_t expected = data_.counts.size() + 1;
    if (cells.size() != expected) {
        const int column = int(std::min(cells.size(), expected)) + 1;
        return refuse(lineNumber, column, Message::ErrorRowLength, {std::to_string(expected), std::to_string(cells.size())});
    }
    AnswerSet set{lineNumber, std::move(note), {}};
    for (std::size_t k = 0; k + 1 < cells.size(); ++k) {
        const std::string_view cell = trim(cells[k + 1]);
        Answer answer = Answer::Skipped;
        if (cell == "Y") {
            answer = Answer::Yes;
        } else if (cell == "N") {
            answer = Answer::No;
        } else if (!cell.empty()) {
            return refuse(lineNumber, int(k) + 2, Message::ErrorUnknownAnswer, {data_.labels[k], quoted(cells[k + 1])});
        }
        set.answers.push_back(answer);
        LevelCount& count = data_.counts[k];
        count.trials += answer == Answer::Skipped ? 0 : 1;
        count.yes += answer == Answer::Yes ? 1 : 0;
        data_.skipped += answer == Answer::Skipped ? 1 : 0;
    }
    data_.sets.push_back(std::move(set));
    return true;
}

bool Parser::feedTable(const std::vector<std::string>& lines) {
    bool seenRow = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = int(i) + 1;
        const std::string_view line = trim(lines[i]);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string_view> fields = splitFields(line);
        // One line of column names may stand before the first row.
        if (!seenRow && !number(fields[0])) {
            seenRow = true;
            continue;
        }
        seenRow = true;
        if (fields.size() != 3) {
            return refuse(lineNumber, 0, Message::ErrorFieldCount, {std::to_string(fields.size())});
        }
        const std::optional<double> level = number(fields[0]);
        if (!level) {
            return refuse(lineNumber, 1, Message::ErrorLevelNumber, {quoted(fields[0])});
        }
        const std::optional<int> yes = wholeNumber(fields[1]);
        if (!yes) {
            return refuse(lineNumber, 2, Message::ErrorWholeNumber, {phrase(Message::FieldYes), quoted(fields[1])});
        }
        const std::optional<int> total = wholeNumber(fields[2]);
        if (!total) {
            return refuse(lineNumber, 3, Message::ErrorWholeNumber, {phrase(Message::FieldTotal), quoted(fields[2])});
        }
        if (*yes > *total) {
            return refuse(lineNumber, 2, Message::ErrorYesAboveTotal, {std::to_string(*yes), std::to_string(*total)});
        }
        if (!addCount(*level, fields[0], *yes, *total)) {
            return refuse(lineNumber, 3, Message::ErrorTooManyTrials,
                          {std::to_string(kMaxTrialsPerLevel), std::string(fields[0])});
        }
    }
    return true;
}

bool Parser::addCount(double level, std::string_view label, int yes, int trials) {
    const auto at = std::lower_bound(data_.counts.begin(), data_.counts.end(), level,
                                     [](const LevelCount& c, double l) { return c.level < l; });
    const auto index = at - data_.counts.begin();
    const bool known = at != data_.counts.end() && at->level == level;
    if ((known ? at->trials : 0) > kMaxTrialsPerLevel - trials) {
        return false;
    }
    if (known) {
        at->yes += yes;
        at->trials += trials;
        return true;
    }
    data_.counts.insert(at, {level, yes, trials});
    data_.labels.insert(data_.labels.begin() + index, std::string(label));
    return true;
}

Parsed Parser::finish() {
    Parsed parsed;
    if (!error_ && data_.counts.empty()) {
        error_ = ParseError{firstSource_.empty() ? source_ : firstSource_, 0, 0, Note{Message::ErrorNoData, {}}};
    }
    parsed.error = error_;
    if (!error_) {
        parsed.data = std::move(data_);
    }
    return parsed;
}

} // namespace

std::string describe(const ParseError& error, Language language) {
    const std::string what = say(language, error.note);
    if (error.line == 0) {
        return what;
    }
    if (error.column == 0) {
        return say(language, Message::ErrorAtLine, {std::to_string(error.line), what});
    }
    return say(language, Message::ErrorAt, {std::to_string(error.line), std::to_string(error.column), what});
}

Parsed parseSources(std::span<const Source> sources) {
    Parser parser;
    for (const Source& source : sources) {
        if (!parser.feed(source)) {
            break;
        }
    }
    return parser.finish();
}

Parsed parseText(std::string_view text, std::string name) {
    const Source source{std::move(name), std::string(text)};
    return parseSources(std::span<const Source>(&source, 1));
}

} // namespace analysis
