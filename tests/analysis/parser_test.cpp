#include "reference_data.h"

#include "analysis/concat.h"
#include "analysis/parser.h"

#include <gtest/gtest.h>

#include <numeric>

namespace analysis {
namespace {

using namespace analysis::testing;

std::string utf16le(const std::string& ascii8) {
    // Enough for these texts: ASCII and the two kanji of the answer label.
    std::string out = "\xFF\xFE";
    for (std::size_t i = 0; i < ascii8.size(); ++i) {
        if (ascii8.compare(i, 6, "反応") == 0) {
            out += std::string("\xCD\x53\xDC\x5F", 4); // U+53CD U+5FDC
            i += 5;
        } else {
            out += ascii8[i];
            out += '\0';
        }
    }
    return out;
}

std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

std::string shiftJisLabel(std::string text) {
    for (std::size_t i; (i = text.find("反応")) != std::string::npos;) {
        text.replace(i, 6, "\x94\xBD\x89\x9E");
    }
    return text;
}

const std::string kSetA = "NNNNNYYYYYYYY";  // Y from 25
const std::string kSetB = "NNNNYNNYYYYYY";  // one early Y at 20, then from 35
const std::string kSkips = "NN NNNYYY YYY"; // 10 and 45 skipped

struct Accepted {
    const char* proves;
    std::string text;
    InputKind kind;
    int sets;
    int trials;
    int yes;
    int skipped;
};

const Accepted kAccepted[] = {
    {"one set exactly as copied", copiedSet(kSetA), InputKind::WindowSets, 1, 13, 8, 0},
    {"sets with blank lines and a free text line before each",
     concat("P07 2024-05-01\n", copiedSet(kSetA), "\n\n2024-05-02 午後\n", copiedSet(kSetB), "\n"), InputKind::WindowSets, 2,
     26, 15, 0},
    {"CR LF line endings of the Windows build", crlf(concat(copiedSet(kSetA), copiedSet(kSetB))), InputKind::WindowSets, 2,
     26, 15, 0},
    {"a UTF-8 byte-order mark", concat("\xEF\xBB\xBF", copiedSet(kSetA)), InputKind::WindowSets, 1, 13, 8, 0},
    {"UTF-16 with its byte-order mark", utf16le(concat(copiedSet(kSetA), copiedSet(kSetB))), InputKind::WindowSets, 2, 26,
     15, 0},
    {"an empty cell is a skipped trial, not an N", copiedSet(kSkips), InputKind::WindowSets, 1, 11, 6, 2},
    {"no line feed after the last row", concat(kHeadingRow, answerRow(kSetA).substr(0, answerRow(kSetA).size() - 1)),
     InputKind::WindowSets, 1, 13, 8, 0},
    {"the answer label saved as Shift_JIS", shiftJisLabel(copiedSet(kSetA)), InputKind::WindowSets, 1, 13, 8, 0},
    {"a set with no answers at all still counts as a set", concat(copiedSet("             "), copiedSet(kSetA)),
     InputKind::WindowSets, 2, 13, 8, 13},
    {"a table separated by white space", "0 0 10\n5\t3\t10\n10   9 10\n", InputKind::PlainTable, 0, 30, 12, 0},
    {"a table with commas, a heading line and comments", "level,yes,total\n# session 1\n0, 1, 20\n60,20,20\n",
     InputKind::PlainTable, 0, 40, 21, 0},
    {"a level given twice adds up", "10 2 10\n20 5 10\n10 3 10\n", InputKind::PlainTable, 0, 30, 10, 0},
};

class ParserAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(ParserAccepts, CountsEveryAnswer) {
    const Accepted& c = GetParam();
    const Parsed p = parseText(c.text);
    ASSERT_TRUE(p.ok()) << c.proves << ": " << describe(*p.error, Language::English);
    EXPECT_EQ(p.data.kind, c.kind) << c.proves;
    EXPECT_EQ(int(p.data.sets.size()), c.sets) << c.proves;
    EXPECT_EQ(p.data.totalTrials(), c.trials) << c.proves;
    EXPECT_EQ(p.data.totalYes(), c.yes) << c.proves;
    EXPECT_EQ(p.data.skipped, c.skipped) << c.proves;
    for (std::size_t i = 1; i < p.data.counts.size(); ++i) {
        EXPECT_LT(p.data.counts[i - 1].level, p.data.counts[i].level) << c.proves << ": levels rise";
    }
}

void PrintTo(const Accepted& c, std::ostream* out) { *out << c.proves; }
INSTANTIATE_TEST_SUITE_P(Inputs, ParserAccepts, ::testing::ValuesIn(kAccepted));

TEST(Parser, KeepsEachSetInOrderWithItsNoteAndTheLevelsAsWritten) {
    const Parsed p = parseText(concat("P07\n", copiedSet(kSkips), "\n", copiedSet(kSetB)));
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.data.sets.size(), 2u);
    EXPECT_EQ(p.data.sets[0].note, "P07");
    EXPECT_EQ(p.data.sets[0].line, 3);
    EXPECT_EQ(p.data.sets[0].answers[2], Answer::Skipped);
    EXPECT_EQ(p.data.sets[1].answers[4], Answer::Yes);
    EXPECT_EQ(p.data.sets[1].answers[5], Answer::No);
    EXPECT_EQ(p.data.labels.front(), "00");
    EXPECT_EQ(p.data.counts.back().level, 60);
    EXPECT_EQ(p.data.counts[4].yes, 1);    // level 20: the early Y of the second set
    EXPECT_EQ(p.data.counts[2].trials, 1); // level 10: skipped in the first set
}

TEST(Parser, SourcesFollowOneAnother) {
    const std::vector<Source> sources{{"a.txt", copiedSet(kSetA)}, {"b.txt", concat("\n", copiedSet(kSetB))}};
    const Parsed p = parseSources(sources);
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.data.sets.size(), 2u);
    EXPECT_EQ(p.data.sets[1].answers[4], Answer::Yes);
}

struct Refused {
    const char* proves;
    std::string text;
    int line;
    int column;
    Message what;
};

const Refused kRefused[] = {
    {"answers without a heading row", answerRow(kSetA), 1, 1, Message::ErrorMissingHeading},
    {"a free text line does not stand for the heading", concat("P07\n", answerRow(kSetA)), 2, 1, Message::ErrorMissingHeading},
    {"a blank line between heading and answers", concat(kHeadingRow, "\n", answerRow(kSetA)), 2, 0,
     Message::ErrorMissingAnswers},
    {"a heading row at the end", concat(copiedSet(kSetA), kHeadingRow), 4, 0, Message::ErrorMissingAnswers},
    {"a heading row right after a heading row", concat(kHeadingRow, copiedSet(kSetA)), 2, 0, Message::ErrorMissingAnswers},
    {"an answer that is neither Y nor N", copiedSet("NNXNNYYYYYYYY"), 2, 4, Message::ErrorUnknownAnswer},
    {"a lower-case answer", copiedSet("NNNNNYYYYYYYy"), 2, 14, Message::ErrorUnknownAnswer},
    {"an answer row with a cell too few", copiedSet("NNNNNYYYYYYY"), 2, 14, Message::ErrorRowLength},
    {"an answer row with a cell too many", copiedSet("NNNNNYYYYYYYYY"), 2, 15, Message::ErrorRowLength},
    {"a heading that is not a number", concat("\t00\t0x\t10\n", answerRow("NNY")), 1, 3, Message::ErrorLevelNumber},
    {"headings that fall", concat("\t00\t10\t05\n", answerRow("NNY")), 1, 4, Message::ErrorLevelOrder},
    {"a heading row of one level", concat("\t00\n", answerRow("N")), 1, 0, Message::ErrorTooFewLevels},
    {"a later set with another level", concat(copiedSet(kSetA), "\t00\t05\t10\t15\t20\t25\t30\t35\t40\t45\t50\t55\t65\n",
                                                   answerRow(kSetA)),
     3, 14, Message::ErrorMixedLevels},
    {"a later set with fewer levels", concat(copiedSet(kSetA), "\t00\t05\t10\n", answerRow("NNY")), 3, 0,
     Message::ErrorMixedLevelCount},
    {"a table row of two fields", "0 0 10\n5 3\n", 2, 0, Message::ErrorFieldCount},
    {"a table level that is not a number", "0 0 10\nfive 3 10\n", 2, 1, Message::ErrorLevelNumber},
    {"a table level that is not finite", "0 0 10\nnan 3 10\n", 2, 1, Message::ErrorLevelNumber},
    {"a fractional yes count", "0 0 10\n5 3.5 10\n", 2, 2, Message::ErrorWholeNumber},
    {"a negative total", "0 0 10\n5 3 -10\n", 2, 3, Message::ErrorWholeNumber},
    {"more yes than trials", "0 0 10\n5 11 10\n", 2, 2, Message::ErrorYesAboveTotal},
    {"more trials at a level than the bootstrap can take", "0 0 10\n5 1 60000\n5 1 60000\n", 3, 3,
     Message::ErrorTooManyTrials},
    {"nothing at all", "\n\n", 0, 0, Message::ErrorNoData},
    {"only a free text line", "P07\n", 0, 0, Message::ErrorNoData},
};

class ParserRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ParserRefuses, NamesTheLineTheColumnAndWhatWasExpected) {
    const Refused& c = GetParam();
    const Parsed p = parseText(c.text, "sets.txt");
    ASSERT_FALSE(p.ok()) << c.proves;
    EXPECT_EQ(p.error->line, c.line) << c.proves;
    EXPECT_EQ(p.error->column, c.column) << c.proves;
    EXPECT_EQ(p.error->note.id, c.what) << c.proves << ": " << describe(*p.error, Language::English);
    EXPECT_EQ(p.error->source, "sets.txt");
    EXPECT_TRUE(p.data.counts.empty()) << c.proves << ": nothing of a refused input is kept";
}

void PrintTo(const Refused& c, std::ostream* out) { *out << c.proves; }
INSTANTIATE_TEST_SUITE_P(Inputs, ParserRefuses, ::testing::ValuesIn(kRefused));

TEST(Parser, RefusesMixedKindsOfInput) {
    const std::vector<Source> sources{{"sets.txt", copiedSet(kSetA)}, {"table.txt", "0 0 10\n"}};
    const Parsed p = parseSources(sources);
    ASSERT_FALSE(p.ok());
    EXPECT_EQ(p.error->note.id, Message::ErrorMixedFormats);
    EXPECT_EQ(p.error->source, "table.txt");
}

TEST(Parser, WordsTheErrorInEitherLanguage) {
    const Parsed p = parseText(copiedSet("NNXNNYYYYYYYY"));
    ASSERT_FALSE(p.ok());
    EXPECT_EQ(describe(*p.error, Language::English), "line 2, column 4: expected Y, N or an empty cell under level 10, found “X”");
    EXPECT_EQ(describe(*p.error, Language::Japanese), "2 行 4 列: 水準 10 の下には Y、N または空のセルが必要だが、“X” がある");
    const Parsed end = parseText(kHeadingRow);
    EXPECT_EQ(describe(*end.error, Language::English),
              "line 2: expected the answer row (反応, then one cell per level) after the heading row of line 1, found the end of the input");
    const Parsed bytes = parseText(copiedSet("NN\xFF" "NNYYYYYYYY"));
    EXPECT_NE(describe(*bytes.error, Language::English).find("“\xEF\xBF\xBD”"), std::string::npos)
        << "a byte that is no UTF-8 is quoted as U+FFFD";
}

} // namespace
} // namespace analysis
