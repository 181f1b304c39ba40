#pragma once
// Reads the answers: sets as the experiment window copies them (a heading row of levels, then an
// answer row, tab-separated, one set after another, blank lines and a free text line allowed
// before a set), or rows of "level yes total" separated by white space or commas. Bad input is
// refused with the line, the column (the cell, counted from 1) and what was expected there.

#include "analysis/dataset.h"
#include "analysis/messages.h"

#include <optional>
#include <span>
#include <string>

namespace analysis {

// Trials at one level of a table, at most: beyond it the bootstrap would run for minutes.
inline constexpr int kMaxTrialsPerLevel = 100000;

struct Source {
    std::string name; // as messages name it: a file name, or "standard input"
    std::string bytes;
};

struct ParseError {
    std::string source;
    int line = 0;   // 0: the input as a whole
    int column = 0; // 0: the line as a whole
    Note note;
};

// "line 3, column 5: expected ...", without the source.
std::string describe(const ParseError& error, Language language);

struct Parsed {
    Dataset data;
    std::optional<ParseError> error;
    bool ok() const { return !error.has_value(); }
};

// All sources together: their sets follow one another, their counts add up.
Parsed parseSources(std::span<const Source> sources);
Parsed parseText(std::string_view text, std::string name = {});

} // namespace analysis
