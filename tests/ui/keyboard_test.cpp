// The keyboard rules on the real window: key x focused control -> what happens.

#include <QClipboard>
#include <QScrollArea>
#include <QScrollBar>

#include "form_fixture.h"

namespace ui::testing {
namespace {

// Before is the freshly built window with the counter at 0; Finished runs finishSet first, after
// which the rows expect the counter at 14 unless the key itself changes it.
enum class SetState { Before, Finished };

// One row of kKeyCases: the starting state and focus, the key with its modifiers, and the expected
// focus, counter, visibility and table column afterwards.
struct KeyCase {
    const char* what;
    SetState state;
    const char* focus; // control focused before the key
    int key;
    Qt::KeyboardModifiers modifiers;
    // Compared only while the window stays visible, so the closing rows leave it nullptr.
    const char* focusAfter;
    int counterAfter;
    bool closed = false;
    // The test always expects the current cell in row 1, so this column is the only part of the
    // cell a row can move.
    int gridColumnAfter = 1; // the table's current column
};

// Short aliases keep each row of kKeyCases on one line.
constexpr auto None = Qt::NoModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto B = SetState::Before;
constexpr auto F = SetState::Finished;

// Worked rows: "Right in the table" starts at column 1 and ends at column 2. "End in the table"
// ends at column 13, the last of the answer columns. "Enter on BitBtn1 closes" expects a hidden
// window, so its focusAfter is never read.
const KeyCase kKeyCases[] = {
    // Tab order BitBtn1, BitBtn2, StringGrid1, BitBtn3 while shown; Button1 never.
    {"Tab from BitBtn1", B, "BitBtn1", Qt::Key_Tab, None, "BitBtn2", 0},
    {"Tab from BitBtn2", B, "BitBtn2", Qt::Key_Tab, None, "StringGrid1", 0},
    {"Tab from the table wraps, BitBtn3 hidden", B, "StringGrid1", Qt::Key_Tab, None, "BitBtn1", 0},
    {"Tab from the table reaches BitBtn3", F, "StringGrid1", Qt::Key_Tab, None, "BitBtn3", 14},
    {"Tab from BitBtn3 wraps", F, "BitBtn3", Qt::Key_Tab, None, "BitBtn1", 14},
    {"Tab from BitBtn1 reaches the covered BitBtn2", F, "BitBtn1", Qt::Key_Tab, None, "BitBtn2", 14},
    {"Shift+Tab from BitBtn1 wraps", B, "BitBtn1", Qt::Key_Backtab, Shift, "StringGrid1", 0},
    {"Shift+Tab from BitBtn1 wraps to BitBtn3", F, "BitBtn1", Qt::Key_Backtab, Shift, "BitBtn3", 14},
    {"Shift+Tab from the table", B, "StringGrid1", Qt::Key_Backtab, Shift, "BitBtn2", 0},
    {"Ctrl+Tab does nothing", B, "BitBtn2", Qt::Key_Tab, Ctrl, "BitBtn2", 0},
    // Arrows on a button move the focus; in the table they move its current cell.
    {"Right on BitBtn1", B, "BitBtn1", Qt::Key_Right, None, "BitBtn2", 0},
    {"Down on BitBtn2", B, "BitBtn2", Qt::Key_Down, None, "StringGrid1", 0},
    {"Left on BitBtn2", B, "BitBtn2", Qt::Key_Left, None, "BitBtn1", 0},
    {"Up on BitBtn1 wraps", B, "BitBtn1", Qt::Key_Up, None, "StringGrid1", 0},
    {"Right on BitBtn3 wraps", F, "BitBtn3", Qt::Key_Right, None, "BitBtn1", 14},
    {"Right in the table", B, "StringGrid1", Qt::Key_Right, None, "StringGrid1", 0, false, 2},
    {"Left in the table stops at column 1", B, "StringGrid1", Qt::Key_Left, None, "StringGrid1", 0, false, 1},
    {"Down in the table has nowhere to go", B, "StringGrid1", Qt::Key_Down, None, "StringGrid1", 0, false, 1},
    {"End in the table", B, "StringGrid1", Qt::Key_End, None, "StringGrid1", 0, false, 13},
    {"Home on a button does nothing", B, "BitBtn2", Qt::Key_Home, None, "BitBtn2", 0},
    {"Page Down does nothing", B, "BitBtn2", Qt::Key_PageDown, None, "BitBtn2", 0},
    // Enter alone clicks the focused button; the table and modifiers make it nothing.
    {"Enter on BitBtn2 starts the set", B, "BitBtn2", Qt::Key_Return, None, "BitBtn2", 1},
    {"keypad Enter on BitBtn2", B, "BitBtn2", Qt::Key_Enter, Qt::KeypadModifier, "BitBtn2", 1},
    {"Shift+Enter does nothing", B, "BitBtn2", Qt::Key_Return, Shift, "BitBtn2", 0},
    {"Ctrl+Enter does nothing", B, "BitBtn2", Qt::Key_Return, Ctrl, "BitBtn2", 0},
    {"Enter in the table does nothing", B, "StringGrid1", Qt::Key_Return, None, "StringGrid1", 0},
    {"Enter on the covered BitBtn2 restores the finish", F, "BitBtn2", Qt::Key_Return, None, "BitBtn3", 15},
    {"Enter on BitBtn3 starts the next set", F, "BitBtn3", Qt::Key_Return, None, "BitBtn2", 1},
    {"Enter on BitBtn1 closes", B, "BitBtn1", Qt::Key_Return, None, nullptr, 0, true},
    // Space pushes the focused button and clicks it on release.
    {"Space on BitBtn2", B, "BitBtn2", Qt::Key_Space, None, "BitBtn2", 1},
    {"Space on BitBtn3", F, "BitBtn3", Qt::Key_Space, None, "BitBtn2", 1},
    {"Space on BitBtn1 closes", B, "BitBtn1", Qt::Key_Space, None, nullptr, 0, true},
    {"Space in the table does nothing", B, "StringGrid1", Qt::Key_Space, None, "StringGrid1", 0},
    // Escape: nothing anywhere.
    {"Escape on BitBtn2", B, "BitBtn2", Qt::Key_Escape, None, "BitBtn2", 0},
    {"Escape on BitBtn3", F, "BitBtn3", Qt::Key_Escape, None, "BitBtn3", 14},
    {"Escape in the table", B, "StringGrid1", Qt::Key_Escape, None, "StringGrid1", 0},
    // The access key closes from any focus; Alt with anything else does nothing.
    {"c on BitBtn2", B, "BitBtn2", Qt::Key_C, None, nullptr, 0, true},
    {"C in the table", B, "StringGrid1", Qt::Key_C, Shift, nullptr, 0, true},
    {"Alt+C on BitBtn3", F, "BitBtn3", Qt::Key_C, Alt, nullptr, 14, true},
    {"Alt+Y does nothing", B, "BitBtn2", Qt::Key_Y, Alt, "BitBtn2", 0},
    {"Alt+N does nothing", B, "StringGrid1", Qt::Key_N, Alt, "StringGrid1", 0},
    {"Ctrl+Y is no answer", B, "BitBtn2", Qt::Key_Y, Ctrl, "BitBtn2", 0},
    {"Ctrl+C copies and does not close", B, "BitBtn2", Qt::Key_C, Ctrl, "BitBtn2", 0},
    // Answers reach the key handler whatever has the focus.
    {"y on BitBtn1", B, "BitBtn1", Qt::Key_Y, None, "BitBtn1", 1},
    {"N in the table", B, "StringGrid1", Qt::Key_N, Shift, "StringGrid1", 1, false, 1},
    {"y after the finish does nothing", F, "BitBtn3", Qt::Key_Y, None, "BitBtn3", 14},
    {"x does nothing", B, "BitBtn2", Qt::Key_X, None, "BitBtn2", 0},
};

class KeyboardRules : public FormTest {};

// Every row gets a window of its own: gtest runs SetUp and TearDown once around this whole test,
// so they are called here by hand. Without that, focus, counter and table cell would carry over
// from the row before.
TEST_F(KeyboardRules, EachKeyOnEachControl) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.what);
        // Discards the window the fixture or the previous row built; the fixture's own TearDown
        // still runs once after the last row.
        TearDown();
        SetUp();
        if (c.state == SetState::Finished) {
            finishSet();
        }
        control(c.focus)->setFocus();
        // If the control cannot take the focus, this ASSERT returns from the whole test, so the
        // rows after it are not run either.
        ASSERT_EQ(focusName(), c.focus);
        key(c.key, c.modifiers);
        // A closing row checks only that the window is hidden; the counter and the table cell are
        // still compared below.
        EXPECT_EQ(form->isVisible(), !c.closed);
        if (!c.closed) {
            EXPECT_EQ(focusName(), c.focusAfter);
        }
        EXPECT_EQ(form->counter(), c.counterAfter);
        EXPECT_EQ(form->StringGrid1()->currentCell(), QPoint(c.gridColumnAfter, 1));
    }
}

// Enter counts every press, so five presses give 5. Space is pressed once and then sent five
// auto-repeat events: the button is drawn down and the counter stays at 5, and the release brings
// it to 6.
TEST_F(KeyboardRules, HeldEnterClicksAtEveryRepeatAndHeldSpaceOnce) {
    for (int i = 0; i < 5; ++i) {
        QTest::keyPress(form->windowHandle(), Qt::Key_Return);
    }
    EXPECT_EQ(form->counter(), 5) << "Enter: one click per press and per repeat";
    QTest::keyPress(form->windowHandle(), Qt::Key_Space);
    for (int i = 0; i < 5; ++i) {
        // The last argument marks the event as an auto-repeat, as a held key produces.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(button("BitBtn2"), &repeat);
    }
    EXPECT_TRUE(button("BitBtn2")->isDown()) << "drawn pushed while Space is held";
    EXPECT_EQ(form->counter(), 5);
    QTest::keyRelease(form->windowHandle(), Qt::Key_Space);
    EXPECT_EQ(form->counter(), 6) << "Space: one click, on release";
}

// With trial 1 on display, c must hide the window, leave the counter at 1 and leave all 13 answer
// cells of row 1 empty, so it is never taken as an answer.
TEST_F(KeyboardRules, ClosingKeysNeverReachTheKeyHandler) {
    key(Qt::Key_Return); // trial 1 on display
    ASSERT_EQ(form->counter(), 1);
    key(Qt::Key_C);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->counter(), 1);
    for (int column = 1; column <= 13; ++column) {
        EXPECT_EQ(cell(column, 1), QString()) << "no answer recorded by c";
    }
}

// After three answers, Ctrl+C and Ctrl+Insert must each put the table's tab-separated text on the
// clipboard without counting or closing anything.
TEST_F(KeyboardRules, CopyPutsBothRowsOnTheClipboardAndChangesNothing) {
    type(QStringLiteral("yyn"));
    const int counter = form->counter();
    // Clearing the clipboard before each key makes sure the text compared afterwards came from
    // that key.
    QApplication::clipboard()->clear();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), form->StringGrid1()->tabSeparatedText());
    // Pins the first row's opening: an empty corner cell, then 00 and 05.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("\t00\t05")));
    QApplication::clipboard()->clear();
    key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), form->StringGrid1()->tabSeparatedText());
    EXPECT_EQ(form->counter(), counter);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(KeyboardRules, PageKeysNeverScrollTheWindow) {
    // At 900 x 600 the scroll area needs a vertical bar, which the ASSERT below checks; qWait(0)
    // first lets the pending resize and layout events run.
    form->resize(900, 600);
    QTest::qWait(0);
    QScrollBar* vertical = form->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(vertical->isVisible());
    // Each key is pressed with BitBtn2 focused and must leave the bar at 0.
    for (int k : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Down, Qt::Key_Space}) {
        button("BitBtn2")->setFocus();
        key(k);
        EXPECT_EQ(vertical->value(), 0) << "key " << k;
    }
}

} // namespace
} // namespace ui::testing
