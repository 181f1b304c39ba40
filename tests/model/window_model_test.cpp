// The real window against the model: random runs over fixed seeds, a table of sequences that
// reach the corners of the procedure on purpose, and closing in the middle of a set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "event_generator.h"
#include "model_check.h"
#include "window_model.h"
#include "window_under_test.h"

namespace model {
namespace {

constexpr int kEventsPerSeed = 10'000;
constexpr int kLongestRun = 600; // events before the closing one

// How many seeds of random runs: the build's default, or MEASURE_MODEL_SEEDS for a longer run.
std::uint32_t seedCount() {
    const char* chosen = std::getenv("MEASURE_MODEL_SEEDS");
    const int n = chosen != nullptr ? std::atoi(chosen) : MEASURE_MODEL_SEEDS;
    return std::uint32_t(n > 0 ? n : 1);
}

std::vector<UserEvent> events(const char* text) {
    std::optional<std::vector<UserEvent>> parsed = eventsFromText(text);
    EXPECT_TRUE(parsed.has_value()) << "not an event list: " << text;
    return parsed.value_or(std::vector<UserEvent>{});
}

// What a run went through, so that the summary shows the states were reached.
struct RunFigures {
    int events = 0;
    int setsFinished = 0;
    int closedDuringTrial = 0;
    int closedOutsideTrial = 0;
};

void addFigures(RunFigures& figures, std::uint32_t seed, std::span<const UserEvent> run) {
    WindowModel m(seed);
    for (const UserEvent& e : run) {
        const int before = m.counter();
        m.apply(e);
        figures.setsFinished += before <= 13 && m.counter() > 13 ? 1 : 0;
        if (!m.open()) {
            (before >= 1 && before <= 13 ? figures.closedDuringTrial : figures.closedOutsideTrial) += 1;
        }
    }
    figures.events += int(run.size());
}

// --- random runs ---------------------------------------------------------------------------

class RandomRuns : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomRuns, TheWindowShowsWhatTheModelSaysAfterEveryEvent) {
    std::mt19937 lengths(GetParam());
    RunFigures figures;
    int runs = 0;
    for (std::uint32_t run = 0; figures.events < kEventsPerSeed; ++run, ++runs) {
        const std::uint32_t seed = GetParam() * 100'003u + run;
        const int length = std::min(int(lengths() % std::uint32_t(kLongestRun + 1)), kEventsPerSeed - figures.events - 1);
        const std::vector<UserEvent> list = generateRun(seed, std::max(length, 0));
        if (const std::optional<std::string> failure = check(seed, list)) {
            FAIL() << *failure;
        }
        addFigures(figures, seed, list);
    }
    std::cout << "seed " << GetParam() << ": " << figures.events << " events checked in " << runs << " runs, "
              << figures.setsFinished << " sets finished, closed " << figures.closedDuringTrial
              << " times during a trial and " << figures.closedOutsideTrial << " times outside one\n";
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, RandomRuns, ::testing::Range<std::uint32_t>(1, 1 + seedCount()));

// --- chosen sequences ------------------------------------------------------------------------

#define FINISH "y y y y y y y y y y y y y y" // from start-up: the first y starts the set

struct Case {
    const char* what;
    const char* events;
    std::uint32_t seed = 2017; // of the generator both draw their orders from
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

// Table cells in window coordinates: (1, 1) at 376,963, (3, 1) at 458,963, (13, 0) at 862,942.
const Case kCases[] = {
    {"start-up: unfiltered picture, headings, focus on the start button", ""},
    {"y before the first start records nothing and shows trial 1", "y"},
    {"a whole set by y and N, then the next set clears it", "y y N Y n y N y N y n Y N y Enter"},
    {"the start button 14 times: every trial skipped, the set finished empty", "Enter Enter Enter Enter Enter Enter "
                                                                              "Enter Enter Enter Enter Enter Enter Enter Enter"},
    {"after the finish the answer keys change nothing", FINISH " y Y n N"},
    {"the covered start button reached by Tab restores the finished screen", FINISH " Tab Tab Enter"},
    {"the covered start button pressed by Space", FINISH " Tab Tab Space-down Space-up"},
    {"arrows from the next-set button wrap to the close button", FINISH " Right Right Left Down Up"},
    {"Space held over an answer: one more click on release", "Space-down y Space-up"},
    {"Space held while the focus moves away lets the button up unclicked", "y Space-down Tab Space-up"},
    {"Enter while Space is held clicks once", "Space-down Enter Space-up"},
    {"held Enter clicks at every repeat", "Enter-repeat Enter-repeat Enter-repeat Enter"},
    {"held Space clicks once, on release, however long it repeats", "Space-down Space-repeat Space-repeat Space-up"},
    {"Space held when the set finishes: the focus moves, no click on release", "Enter y y y y y y y y y y y Space-down y Space-up"},
    {"Space on the next-set button starts the next set on release", FINISH " Space-down Space-up"},
    {"Shift+Enter, Ctrl+Enter and Escape do nothing", "Shift+Enter Ctrl+Enter Escape y Escape"},
    {"full-width letters and Japanese characters answer nothing", "ｙ Ｙ ｎ Ｎ ｃ Ｃ あ U+3000 y ｙ"},
    {"Alt with a letter does nothing", "Alt+Y Alt+N y Alt+Y Alt+X"},
    {"a click into the table moves only its selection; answers still arrive", "y click@458,963 y n"},
    {"the arrows in the table move its current cell, stopping at both ends", "Tab End Right Left Home Left Up Down"},
    {"Shift extends the selection from the anchor", "Tab Right Right Shift+Right Shift+End Shift+Home click@458,963 "
                                                    "Shift+click@862,963"},
    {"a click on a heading only gives the table the focus", "Tab End click@862,942 click@340,963"},
    {"clicks on the display, the labels and the hidden reset button do nothing", "y click@600,400 click@213,918 "
                                                                                  "click@20,12 click@60,905 click@1150,500"},
    {"the next-set button takes the clicks over the start button", FINISH " click@80,960"},
    {"above the start button only the shown next-set button takes a click", "click@80,943 " FINISH " click@80,943"},
    {"Tab leaves the table for the next control, whatever the set", "Tab Tab Tab Tab " FINISH " Tab Tab Tab Tab Tab"},
    {"c during a trial closes at once and records nothing", "y y c"},
    {"C with the table focused during a trial", "y N Tab C"},
    {"Alt+C on the next-set button", FINISH " Alt+C"},
    {"Enter on the close button", "y Shift+Tab Enter"},
    {"Space on the close button closes on release", "y Shift+Tab Space-down Space-up"},
    {"the close button clicked during a trial", "y y click@1200,968"},
    // A key that cannot move the current cell still brings the anchor to it when Shift is up.
    {"a plain End on the last column keeps a selection made with Shift", "Tab Shift+End End"},
    {"a plain Left on the first column keeps a selection made with Shift", "Tab End Shift+Home Left"},
    // The click gives the next-set button the focus on the way, so the start button under it,
    // held down by Space, comes up unclicked: releasing Space must not skip trial 1.
    {"a click on the next-set button lets a Space-held start button up", FINISH " Tab Tab Space-down click@80,960 Space-up"},
};

class ChosenSequences : public ::testing::TestWithParam<Case> {};

TEST_P(ChosenSequences, TheWindowShowsWhatTheModelSays) {
    const std::vector<UserEvent> list = events(GetParam().events);
    if (const std::optional<std::string> failure = check(GetParam().seed, list)) {
        FAIL() << *failure;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChosenSequences, ::testing::ValuesIn(kCases));

// --- closing ---------------------------------------------------------------------------------

struct CloseCase {
    const char* what;
    const char* before;
    const char* closing;
};
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.what; }

const CloseCase kCloseCases[] = {
    {"c during trial 3", "y n", "c"},
    {"C during trial 13, the table focused", "y y y y y y y y y y y y Tab", "C"},
    {"Alt+C during trial 1 of the second set", FINISH " Enter", "Alt+C"},
    {"a click on the close button during trial 7", "y y y y y y", "click@1200,968"},
};

class Closing : public ::testing::TestWithParam<CloseCase> {};

// Closing the window in the middle of a set ends the event loop with status 0 straight away,
// and the closing key records no answer.
TEST_P(Closing, InTheMiddleOfASetEndsTheEventLoopWithStatusZero) {
    constexpr std::uint32_t seed = 7;
    const std::unique_ptr<WindowUnderTest> window = openWindowUnderTest(seed);
    ASSERT_TRUE(window->active());
    WindowModel expected(seed);
    for (const UserEvent& e : events(GetParam().before)) {
        expected.apply(e);
        window->send(e);
    }
    ASSERT_GE(expected.counter(), 1);
    ASSERT_LE(expected.counter(), 13) << "the case must close during a trial";
    const UserEvent closing = events(GetParam().closing).at(0);

    bool closedAtOnce = false;
    const int status = window->closeFromInsideTheLoop(closing, closedAtOnce);

    EXPECT_EQ(status, 0) << "99: the loop went on after the window closed";
    EXPECT_TRUE(closedAtOnce) << "hidden when the closing key or click returns";
    expected.apply(closing);
    for (const Difference& d : differences(expected.screen(), window->screen())) {
        ADD_FAILURE() << d.field << ": model " << d.expected << ", window " << d.actual;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Closing, ::testing::ValuesIn(kCloseCases));

// --- the event text itself -------------------------------------------------------------------

TEST(EventText, EveryGeneratedEventReadsBackAsItself) {
    const std::vector<UserEvent> run = generateRun(99, 2000);
    const std::string text = toText(run);
    const std::optional<std::vector<UserEvent>> back = eventsFromText(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(toText(*back), text);
}

} // namespace
} // namespace model
