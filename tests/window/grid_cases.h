#pragma once
// What keys and clicks do to the response table's current cell and selection: one table of cases
// that the grid model and each window's table are run against.

#include <array>
#include <ostream>
#include <vector>

#include "window/key_stroke.h"
#include "window/response_grid.h"

namespace window::cases {

struct Stroke {
    Key key;
    Modifiers modifiers = NoModifier;
    bool keypad = false; // the same key on the numeric keypad
};

struct GridKeyCase {
    const char* name;
    std::vector<Stroke> strokes;
    int current;
    int first; // selected columns in row 1
    int last;
};
inline void PrintTo(const GridKeyCase& c, std::ostream* out) { *out << c.name; }

inline const std::vector<GridKeyCase>& gridKeyCases() {
    static const std::vector<GridKeyCase> cases{
        {"RightMovesOneColumn", {{Key::Right}}, 2, 2, 2},
        {"LeftStopsAtColumnOne", {{Key::Left}}, 1, 1, 1},
        {"EndGoesToColumnThirteen", {{Key::End}}, 13, 13, 13},
        {"HomeGoesBackToColumnOne", {{Key::End}, {Key::Home}}, 1, 1, 1},
        {"RightStopsAtColumnThirteen", {{Key::End}, {Key::Right}}, 13, 13, 13},
        {"LeftFromTheEnd", {{Key::End}, {Key::Left}}, 12, 12, 12},
        {"UpDownAndPagesGoNowhere", {{Key::Right}, {Key::Up}, {Key::Down}, {Key::PageUp}, {Key::PageDown}}, 2, 2, 2},
        {"ShiftRightGrowsTheSelection", {{Key::Right, Shift}, {Key::Right, Shift}, {Key::Right, Shift}}, 4, 1, 4},
        {"ShiftLeftGrowsItTheOtherWay",
         {{Key::Right}, {Key::Right}, {Key::Right}, {Key::Right}, {Key::Left, Shift}, {Key::Left, Shift}}, 3, 3, 5},
        {"ShiftEndSelectsToTheLastColumn", {{Key::End, Shift}}, 13, 1, 13},
        {"ShiftHomeFromTheEnd", {{Key::End}, {Key::Home, Shift}}, 1, 1, 13},
        {"PlainMoveCollapsesTheSelection", {{Key::Right, Shift}, {Key::Right, Shift}, {Key::Left}}, 2, 2, 2},
        {"UpKeepsAGrownSelection", {{Key::Right, Shift}, {Key::Right, Shift}, {Key::Up}, {Key::Down}}, 3, 1, 3},
        {"RightAtTheEndKeepsAGrownSelection", {{Key::End, Shift}, {Key::Right}}, 13, 1, 13},
        {"CtrlRightJumpsToTheEnd", {{Key::Right, Ctrl}}, 13, 13, 13},
        {"CtrlLeftJumpsToTheStart", {{Key::End}, {Key::Left, Ctrl}}, 1, 1, 1},
        {"CtrlEndAndCtrlHome", {{Key::End, Ctrl}, {Key::Left}, {Key::Home, Ctrl}}, 1, 1, 1},
        {"ShiftCtrlRightSelectsToTheEnd", {{Key::Right, Shift | Ctrl}}, 13, 1, 13},
        {"KeypadArrowsMoveToo", {{Key::Right, NoModifier, true}, {Key::Right, Shift, true}}, 3, 2, 3},
        {"AltArrowsDoNothing", {{Key::Right, Alt}}, 1, 1, 1},
    };
    return cases;
}

// A point of the cell area (inside the border).
struct Point {
    int x;
    int y;
};

constexpr Point centreOf(int column, int row) {
    return {grid::columnLeft(column) + grid::kColumnWidths[std::size_t(column)] / 2, grid::rowTop(row) + grid::kRowHeight / 2};
}

enum class Act { Click, ShiftClick, CtrlClick, RightClick, DoubleClick, Press, ShiftPress, Move, Release, ShiftRight };
struct Step {
    Act act;
    Point at;
};
struct GridMouseCase {
    const char* name;
    std::vector<Step> steps;
    int current;
    int first;
    int last;
};
inline void PrintTo(const GridMouseCase& c, std::ostream* out) { *out << c.name; }

// Places that are not normal cells.
inline constexpr Point kRightStrip{580, 30};
inline constexpr Point kBelowRows{100, 44};
inline constexpr Point kFarRight{700, 30}; // outside the table
inline constexpr Point kFarLeft{-60, 30};  // outside the table
inline constexpr Point kRowHeading{20, 30}; // cell (0, 1)
inline constexpr Point kLineAfterColumnFive{239, 30};

inline const std::vector<GridMouseCase>& gridMouseCases() {
    static const std::vector<GridMouseCase> cases{
        {"ClickSelectsOneCell", {{Act::Click, centreOf(6, 1)}}, 6, 6, 6},
        {"ClickOnTheNarrowColumn", {{Act::Click, Point{205, 21}}}, 5, 5, 5},
        {"ClickOnACellsLastPixel", {{Act::Click, Point{238, 40}}}, 5, 5, 5},
        {"ShiftClickFromTheStartCell", {{Act::ShiftClick, centreOf(6, 1)}}, 6, 1, 6},
        {"ShiftClickFromAClickedCell", {{Act::Click, centreOf(9, 1)}, {Act::ShiftClick, centreOf(4, 1)}}, 4, 4, 9},
        {"CtrlClickIsAPlainClick", {{Act::Click, centreOf(4, 1)}, {Act::CtrlClick, centreOf(8, 1)}}, 8, 8, 8},
        {"DragSelectsARange",
         {{Act::Press, centreOf(3, 1)}, {Act::Move, centreOf(5, 1)}, {Act::Move, centreOf(7, 1)}, {Act::Release, centreOf(7, 1)}},
         7, 3, 7},
        {"DragBackwards", {{Act::Press, centreOf(7, 1)}, {Act::Move, centreOf(2, 1)}, {Act::Release, centreOf(2, 1)}}, 2, 2, 7},
        {"DragOntoTheHeadingsHoldsColumnOne",
         {{Act::Press, centreOf(5, 1)}, {Act::Move, kRowHeading}, {Act::Release, kRowHeading}}, 1, 1, 5},
        {"DragOutOnTheLeft", {{Act::Press, centreOf(5, 1)}, {Act::Move, kFarLeft}, {Act::Release, kFarLeft}}, 1, 1, 5},
        {"DragIntoTheRightStrip", {{Act::Press, centreOf(5, 1)}, {Act::Move, kRightStrip}, {Act::Release, kRightStrip}}, 13, 5, 13},
        {"DragOutOnTheRight", {{Act::Press, centreOf(5, 1)}, {Act::Move, kFarRight}, {Act::Release, kFarRight}}, 13, 5, 13},
        {"DragOntoARowAbove", {{Act::Press, centreOf(5, 1)}, {Act::Move, centreOf(8, 0)}, {Act::Release, centreOf(8, 0)}}, 8, 5, 8},
        {"MovingAfterReleaseChangesNothing",
         {{Act::Press, centreOf(3, 1)}, {Act::Release, centreOf(3, 1)}, {Act::Move, centreOf(9, 1)}}, 3, 3, 3},
        {"PlainClickAfterShiftClickStartsAfresh",
         {{Act::Click, centreOf(4, 1)}, {Act::ShiftClick, centreOf(6, 1)}, {Act::Click, centreOf(10, 1)}}, 10, 10, 10},
        {"ShiftDragKeepsTheAnchor",
         {{Act::Click, centreOf(4, 1)}, {Act::ShiftPress, centreOf(6, 1)}, {Act::Move, centreOf(8, 1)}, {Act::Release, centreOf(8, 1)}},
         8, 4, 8},
        {"DoubleClickSelectsWithoutEditing", {{Act::DoubleClick, centreOf(7, 1)}}, 7, 7, 7},
        {"RightClickOnlyFocuses", {{Act::RightClick, centreOf(6, 1)}}, 1, 1, 1},
        {"ClickOnAColumnHeadingOnlyFocuses", {{Act::Click, centreOf(5, 0)}}, 1, 1, 1},
        {"ClickOnTheRowHeadingOnlyFocuses", {{Act::Click, kRowHeading}}, 1, 1, 1},
        {"ClickOnTheCornerOnlyFocuses", {{Act::Click, centreOf(0, 0)}}, 1, 1, 1},
        {"ClickOnTheRightStripOnlyFocuses", {{Act::Click, kRightStrip}}, 1, 1, 1},
        {"ClickBelowTheRowsOnlyFocuses", {{Act::Click, kBelowRows}}, 1, 1, 1},
        {"ClickOnAGridLineTakesTheCellBeforeIt", {{Act::Click, kLineAfterColumnFive}}, 5, 5, 5},
        {"ShiftArrowAfterAClick", {{Act::Click, centreOf(4, 1)}, {Act::ShiftRight, {}}}, 5, 4, 5},
    };
    return cases;
}

} // namespace window::cases
