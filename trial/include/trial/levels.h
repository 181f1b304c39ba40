#pragma once
// The one mapping that binds a level index to everything that depends on it.

#include <array>
#include <string_view>

#include "trial/control_ids.h"

namespace trial {

inline constexpr int kLevelCount = 13;

struct Level {
    int index;                // level index 1..13
    int stimulusLevel;        // percentage of the photograph's light that passes the green layer
    Control holder;           // picture holder control
    int column;               // response table column of the answer
    std::string_view heading; // response table heading, row 0 of that column
};

inline constexpr std::array<Level, kLevelCount> kLevels{{
    {1, 0, Control::Image00, 1, "00"},
    {2, 5, Control::Image05, 2, "05"},
    {3, 10, Control::Image10, 3, "10"},
    {4, 15, Control::Image15, 4, "15"},
    {5, 20, Control::Image20, 5, "20"},
    {6, 25, Control::Image25, 6, "25"},
    {7, 30, Control::Image30, 7, "30"},
    {8, 35, Control::Image35, 8, "35"},
    {9, 40, Control::Image40, 9, "40"},
    {10, 45, Control::Image45, 10, "45"},
    {11, 50, Control::Image50, 11, "50"},
    {12, 55, Control::Image55, 12, "55"},
    {13, 60, Control::Image60, 13, "60"},
}};

// The unfiltered picture has no level index and no column.
inline constexpr Control kUnfilteredHolder = Control::Image100;

// nullptr for anything outside 1..13: callers never look a level up by a bad index.
constexpr const Level* levelFor(int index) {
    return index >= 1 && index <= kLevelCount ? &kLevels[static_cast<std::size_t>(index - 1)] : nullptr;
}

} // namespace trial
