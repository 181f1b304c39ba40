#pragma once
// What the window shows, read the same way from the model and from a real window, and the fields
// in which two readings differ. Texts in UTF-8.

#include <array>
#include <string>
#include <vector>

namespace model {

struct GridCell {
    int column = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};

struct GridRange {
    GridCell first;
    GridCell last;
    bool operator==(const GridRange&) const = default;
};

struct Screen {
    bool open = true;
    std::array<std::string, 13> readOut; // Label1 .. Label13
    std::string status;                  // Label14
    std::string startCaption;            // BitBtn2
    bool nextSetShown = false;           // BitBtn3
    std::string focus;                   // name of the focused control, "(none)"
    std::string pushed;                  // the button drawn pushed, empty when none is
    std::array<std::array<std::string, 14>, 2> cells; // [row][column] of StringGrid1
    GridCell current;                    // the table's current cell
    GridRange selection;                 // the table's selected cells
    int picture = -1;                    // on ImageV: 0 unfiltered, 1..13 level index, -1 neither
    int counter = 0;                     // compared only once the window is closed
};

struct Difference {
    std::string field;
    std::string expected;
    std::string actual;
};

// Everything while the window is open; once it is closed only that it is, the counter and the
// answers, since a closing key must leave both as they were.
std::vector<Difference> differences(const Screen& expected, const Screen& actual);

} // namespace model
