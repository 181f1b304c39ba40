#pragma once
// What the window shows, read the same way from the model and from the real window, and the
// fields in which two readings differ.

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <string>
#include <vector>

namespace model {

struct Screen {
    bool open = true;
    std::array<QString, 13> readOut; // Label1 .. Label13
    QString status;                  // Label14
    QString startCaption;            // BitBtn2
    bool nextSetShown = false;       // BitBtn3
    QString focus;                   // name of the focused control, "(none)"
    QString pushed;                  // the button drawn pushed, empty when none is
    std::array<std::array<QString, 14>, 2> cells; // [row][column] of StringGrid1
    QPoint current;                  // the table's current cell
    QRect selection;                 // the table's selected cells
    int picture = -1;                // on ImageV: 0 unfiltered, 1..13 level index, -1 neither
    int counter = 0;                 // compared only once the window is closed
};

struct Difference {
    std::string field;
    QString expected;
    QString actual;
};

// Everything while the window is open; once it is closed only that it is, the counter and the
// answers, since a closing key must leave both as they were.
std::vector<Difference> differences(const Screen& expected, const Screen& actual);

} // namespace model
