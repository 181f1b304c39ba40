// The five handlers: every effect on the window, in order, for each handler in each state.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "recording_window.h"

namespace trial {
namespace {

using testing::kAscending;
using testing::kMixed;
using testing::RecordingWindow;
using Effects = std::vector<std::string>;

Effects operator+(Effects a, const Effects& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The effects each handler must produce, written out from the procedure's rules.
Effects reset(const std::vector<std::int32_t>& order) {
    Effects e;
    for (int k = 1; k <= 13; ++k) {
        e.push_back("Label" + std::to_string(k) + " = " + std::to_string(order[std::size_t(k - 1)]));
    }
    return e + Effects{"Label14 = 元の画像", "picture Image100"};
}

Effects advanceTo(int nn, const std::vector<std::int32_t>& order) {
    Effects e{"BitBtn2 = 試行中", "hide BitBtn3", "Label14 = " + std::to_string(nn)};
    if (nn <= 13) {
        return e + Effects{"picture level " + std::to_string(order[std::size_t(nn - 1)])};
    }
    return e + Effects{"picture Image100", "Label14 = １試行終わり", "BitBtn2 = 試行スタート", "show BitBtn3",
                       "focus BitBtn3"};
}

Effects answer(int nn, const std::vector<std::int32_t>& order, const char* text) {
    return {"cell " + std::to_string(order[std::size_t(nn - 1)]) + ",1 = " + text};
}

Effects headings() {
    Effects e{"cell 0,1 = 反応"};
    const char* texts[] = {"00", "05", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60"};
    for (int k = 1; k <= 13; ++k) {
        e.push_back("cell " + std::to_string(k) + ",0 = " + texts[k - 1]);
    }
    return e;
}

Effects nextSet(const std::vector<std::int32_t>& order) {
    Effects e = reset(order) + Effects{"cell 0,1 = 反応"};
    for (int k = 1; k <= 13; ++k) {
        e.push_back("cell " + std::to_string(k) + ",1 = ");
    }
    return e + Effects{"hide BitBtn3", "focus BitBtn2"} + advanceTo(1, order);
}

// A window after FormCreate with the order kMixed, then `starts` presses of the start button.
class Procedure : public ::testing::Test {
protected:
    void startUp(int starts = 0) {
        window().draws(kMixed);
        window().FormCreate(nullptr);
        for (int i = 0; i < starts; ++i) {
            window().BitBtn2Click(nullptr);
        }
        window().log.clear();
    }
    void press(char16_t c) { window().FormKeyPress(nullptr, c); }

    void fresh() { owned = std::make_unique<RecordingWindow>(); }

    std::unique_ptr<RecordingWindow> owned = std::make_unique<RecordingWindow>();
    RecordingWindow& window() { return *owned; }
};

TEST_F(Procedure, FormCreateSeedsDrawsAndPreparesTheFirstSet) {
    window().draws(kMixed);
    window().FormCreate(nullptr);
    EXPECT_EQ(window().log, Effects{"Randomize"} + reset(kMixed) + headings() + Effects{"focus BitBtn2"});
    EXPECT_EQ(window().counter(), 0);
    EXPECT_EQ(window().random().randomizeCalls, 1);
}

enum class Event { Start, NextSet, Key };

struct StateCase {
    const char* what;
    int starts; // presses of the start button after start-up: the counter they leave
    Event event;
    char16_t key;
    std::function<Effects()> expected;
    std::int32_t counterAfter;
};

const StateCase kStateCases[] = {
    {"before a set, start", 0, Event::Start, 0, [] { return advanceTo(1, kMixed); }, 1},
    {"before a set, y records nothing", 0, Event::Key, u'y', [] { return advanceTo(1, kMixed); }, 1},
    {"before a set, N records nothing", 0, Event::Key, u'N', [] { return advanceTo(1, kMixed); }, 1},
    {"trial 1, y", 1, Event::Key, u'y', [] { return answer(1, kMixed, "Y") + advanceTo(2, kMixed); }, 2},
    {"trial 1, Y", 1, Event::Key, u'Y', [] { return answer(1, kMixed, "Y") + advanceTo(2, kMixed); }, 2},
    {"trial 5, n", 5, Event::Key, u'n', [] { return answer(5, kMixed, "N") + advanceTo(6, kMixed); }, 6},
    {"trial 12, N", 12, Event::Key, u'N', [] { return answer(12, kMixed, "N") + advanceTo(13, kMixed); }, 13},
    {"trial 7, start skips", 7, Event::Start, 0, [] { return advanceTo(8, kMixed); }, 8},
    {"trial 13, y finishes", 13, Event::Key, u'y', [] { return answer(13, kMixed, "Y") + advanceTo(14, kMixed); }, 14},
    {"trial 13, start finishes", 13, Event::Start, 0, [] { return advanceTo(14, kMixed); }, 14},
    {"finished, y", 14, Event::Key, u'y', [] { return Effects{}; }, 14},
    {"finished, Y", 14, Event::Key, u'Y', [] { return Effects{}; }, 14},
    {"finished, n", 14, Event::Key, u'n', [] { return Effects{}; }, 14},
    {"finished, N", 20, Event::Key, u'N', [] { return Effects{}; }, 20},
    {"finished, start restores the finish", 14, Event::Start, 0, [] { return advanceTo(15, kMixed); }, 15},
    {"finished again, start counts on", 15, Event::Start, 0, [] { return advanceTo(16, kMixed); }, 16},
    {"finished, next set", 14, Event::NextSet, 0, [] { return nextSet(kAscending); }, 1},
    {"finished late, next set", 17, Event::NextSet, 0, [] { return nextSet(kAscending); }, 1},
    {"before a set, other character", 0, Event::Key, u'x', [] { return Effects{}; }, 0},
    {"trial 3, other character", 3, Event::Key, u'q', [] { return Effects{}; }, 3},
};

TEST_F(Procedure, StateTable) {
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.what);
        fresh();
        startUp(c.starts);
        switch (c.event) {
        case Event::Start: window().BitBtn2Click(nullptr); break;
        case Event::NextSet:
            window().draws(kAscending);
            window().BitBtn3Click(nullptr);
            break;
        case Event::Key: press(c.key); break;
        }
        EXPECT_EQ(window().log, c.expected());
        EXPECT_EQ(window().counter(), c.counterAfter);
    }
}

TEST_F(Procedure, OnlyTheFourAsciiLettersAnswer) {
    const struct {
        char16_t key;
        const char* answer; // nullptr: not an answer
    } cases[] = {
        {u'y', "Y"},      {u'Y', "Y"},      {u'n', "N"},      {u'N', "N"},
        {u'\uFF59', nullptr}, {u'\uFF39', nullptr}, {u'\uFF4E', nullptr}, {u'\uFF2E', nullptr}, // full-width
        {u'\xD83D', nullptr}, {u'\xDE00', nullptr}, // lone surrogates
        {u'x', nullptr},  {u' ', nullptr},  {u'\r', nullptr}, {u'\x1B', nullptr}, {u'\0', nullptr},
        {u'0', nullptr},  {u'1', nullptr},  {u'\u3093', nullptr}, {u'\u0178', nullptr}, // ん, Ÿ
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        fresh();
        startUp(4);
        char16_t key = c.key;
        window().FormKeyPress(nullptr, key);
        EXPECT_EQ(key, c.key) << "the character goes on unchanged";
        EXPECT_EQ(window().log, c.answer ? answer(4, kMixed, c.answer) + advanceTo(5, kMixed) : Effects{});
    }
}

TEST_F(Procedure, FourteenStartsRunTheWholeSetWithoutAnswers) {
    startUp();
    for (int i = 0; i < 14; ++i) {
        window().BitBtn2Click(nullptr);
    }
    Effects expected;
    for (int nn = 1; nn <= 14; ++nn) {
        expected = expected + advanceTo(nn, kMixed);
    }
    EXPECT_EQ(window().log, expected);
    for (const std::string& effect : window().log) {
        EXPECT_EQ(effect.find(",1 = "), std::string::npos) << effect;
    }
}

TEST_F(Procedure, AnswersEndUpOrderedByLevel) {
    startUp();
    window().BitBtn2Click(nullptr);
    std::map<int, std::string> row1; // column -> last text written
    for (int trial = 1; trial <= 13; ++trial) {
        window().log.clear();
        press(trial % 2 ? u'y' : u'n');
        ASSERT_FALSE(window().log.empty());
        const std::string& cell = window().log.front();
        const int column = std::stoi(cell.substr(5));
        row1[column] = cell.substr(cell.find(" = ") + 3);
    }
    std::map<int, std::string> expected;
    for (int trial = 1; trial <= 13; ++trial) {
        expected[kMixed[std::size_t(trial - 1)]] = trial % 2 ? "Y" : "N";
    }
    EXPECT_EQ(row1, expected);
    EXPECT_EQ(window().log.back(), "focus BitBtn3");
    EXPECT_EQ(window().counter(), 14);
}

TEST_F(Procedure, NextSetStartsFreshEveryTime) {
    startUp(14);
    for (int set = 0; set < 3; ++set) {
        window().log.clear();
        window().draws(kAscending);
        window().BitBtn3Click(nullptr);
        EXPECT_EQ(window().log, nextSet(kAscending));
        for (int i = 0; i < 13; ++i) {
            press(u'Y');
        }
        EXPECT_EQ(window().counter(), 14);
    }
    EXPECT_EQ(window().random().randomizeCalls, 1) << "seeded once per run, never again";
}

} // namespace
} // namespace trial
