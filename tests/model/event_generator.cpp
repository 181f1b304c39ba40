#include "event_generator.h"

#include <array>
#include <string_view>

namespace model {
namespace {

// Characters that answer nothing: letters other than c, n and y in both cases, digits,
// punctuation, the full-width forms of the answer and close letters, and a few Japanese ones.
constexpr std::u16string_view kOtherCharacters =
    u"abdefghijklmopqrstuvwxzABDEFGHIJKLMOPQRSTUVWXZ0123456789,./;'[]-=`\\"
    u"ｙＹｎＮｃＣあんイ。、　ー";
constexpr std::u16string_view kAnswers = u"yYnN";
using window::Key;
constexpr std::array<Key, 4> kArrows{Key::Left, Key::Right, Key::Up, Key::Down};
constexpr std::array<Key, 6> kAltLetters{Key::Y, Key::N, Key::X, Key::A, Key::Q, Key::Z};
constexpr std::array<int, 14> kColumnLeft{0, 41, 82, 123, 164, 205, 240, 281, 322, 363, 404, 445, 486, 527};
constexpr std::array<int, 14> kColumnWidth{40, 40, 40, 40, 40, 34, 40, 40, 40, 40, 40, 40, 40, 40};

enum class Pick { Answer, Other, Tab, ShiftTab, Arrow, HomeEnd, Enter, EnterModified, Space, Escape, Alt,
                  ClickStart, ClickNextSetEdge, ClickCell, ClickElsewhere };

struct Weighted {
    Pick pick;
    int weight;
};

constexpr std::array<Weighted, 15> kWeights{{
    {Pick::Answer, 30}, {Pick::Other, 8}, {Pick::Tab, 5}, {Pick::ShiftTab, 4}, {Pick::Arrow, 8},
    {Pick::HomeEnd, 3}, {Pick::Enter, 10}, {Pick::EnterModified, 1}, {Pick::Space, 7}, {Pick::Escape, 1},
    {Pick::Alt, 3}, {Pick::ClickStart, 8}, {Pick::ClickNextSetEdge, 1}, {Pick::ClickCell, 6},
    {Pick::ClickElsewhere, 2},
}};

constexpr int totalWeight() {
    int sum = 0;
    for (const Weighted& w : kWeights) {
        sum += w.weight;
    }
    return sum;
}

} // namespace

int EventGenerator::below(int n) { return int(engine_() % std::uint32_t(n)); }

Point EventGenerator::pointIn(int left, int top, int width, int height) {
    return {left + below(width), top + below(height)};
}

UserEvent EventGenerator::any(const WindowModel& model) {
    int roll = below(totalWeight());
    Pick pick = kWeights.front().pick;
    for (const Weighted& w : kWeights) {
        if (roll < w.weight) {
            pick = w.pick;
            break;
        }
        roll -= w.weight;
    }
    // Shift with arrows, Home and End only where it means something: in the table.
    const window::Modifiers tableShift =
        model.focus() == Control::StringGrid1 && below(3) == 0 ? window::Shift : window::NoModifier;
    switch (pick) {
    case Pick::Answer: return typed(kAnswers[std::size_t(below(int(kAnswers.size())))]);
    case Pick::Other: return typed(kOtherCharacters[std::size_t(below(int(kOtherCharacters.size())))]);
    case Pick::Tab: return pressed(Key::Tab);
    case Pick::ShiftTab: return pressed(Key::Tab, window::Shift);
    case Pick::Arrow: return pressed(kArrows[std::size_t(below(4))], tableShift);
    case Pick::HomeEnd: return pressed(below(2) ? Key::Home : Key::End, tableShift);
    case Pick::Enter: return below(5) == 0 ? enterRepeat() : pressed(Key::Enter);
    case Pick::EnterModified: return pressed(Key::Enter, below(2) ? window::Shift : window::Ctrl);
    case Pick::Space:
        if (!model.spaceHeld()) {
            return spaceDown();
        }
        // Repeats only while the button that took the press still has the focus.
        return model.pushed() == model.focus() && model.pushed() != Control::None && below(3) == 0 ? spaceRepeat()
                                                                                                   : spaceUp();
    case Pick::Escape: return pressed(Key::Escape);
    case Pick::Alt: return pressed(kAltLetters[std::size_t(below(int(kAltLetters.size())))], window::Alt);
    case Pick::ClickStart: return clickAt(pointIn(38, 945, 91, 41));
    case Pick::ClickNextSetEdge: return clickAt(pointIn(38, 942, 91, 3)); // the next-set button alone
    case Pick::ClickCell: {
        const std::size_t column = std::size_t(below(14));
        const int row = below(2);
        const Point inCell = pointIn(kColumnLeft[column], row * 21, kColumnWidth[column], 20);
        return clickAt({330 + inCell.x, 937 + inCell.y}, below(4) == 0 ? window::Shift : window::NoModifier);
    }
    case Pick::ClickElsewhere: {
        static constexpr std::array<std::array<int, 4>, 6> kPassive{{
            {211, 51, 857, 857}, // the display
            {212, 915, 4, 10},   // the status label
            {10, 10, 200, 9},    // the first instruction line
            {572, 994, 80, 8},   // the notice that nothing is saved
            {38, 896, 91, 25},   // where the hidden reset button lies
            {1100, 100, 150, 700}, // bare surface
        }};
        const auto& r = kPassive[std::size_t(below(int(kPassive.size())))];
        return clickAt(pointIn(r[0], r[1], r[2], r[3]));
    }
    }
    return pressed(Key::Escape);
}

UserEvent EventGenerator::next(const WindowModel& model) {
    for (;;) {
        const UserEvent e = any(model);
        if (!model.closes(e)) {
            return e;
        }
    }
}

UserEvent EventGenerator::closing() {
    switch (below(10)) {
    case 0: return clickAt(pointIn(1168, 951, 75, 35));
    case 1: case 2: case 3: return typed(u'c');
    case 4: case 5: case 6: return typed(u'C');
    default: return pressed(Key::C, window::Alt);
    }
}

std::vector<UserEvent> generateRun(std::uint32_t seed, int length) {
    WindowModel model(seed);
    EventGenerator generator(seed ^ 0x9e3779b9u);
    std::vector<UserEvent> events;
    events.reserve(std::size_t(length) + 1);
    for (int i = 0; i < length; ++i) {
        events.push_back(generator.next(model));
        model.apply(events.back());
    }
    events.push_back(generator.closing());
    return events;
}

} // namespace model
