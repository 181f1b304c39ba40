#include "window_model.h"

#include <algorithm>
#include <optional>

namespace model {
namespace {

const std::string kBeforeSet = "元の画像";
const std::string kSetFinished = "１試行終わり";
const std::string kStartIdle = "試行スタート";
const std::string kStartRunning = "試行中";
const std::string kResponse = "反応";
const std::array<const char*, 13> kHeadings{"00", "05", "10", "15", "20", "25", "30",
                                            "35", "40", "45", "50", "55", "60"};

struct Rect {
    int left, top, width, height;
    bool contains(Point p) const { return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height; }
};

// Where the controls that take clicks lie in the window.
constexpr Rect kCloseButton{1168, 951, 75, 35};
constexpr Rect kStartButton{38, 945, 91, 41};
constexpr Rect kNextSetButton{38, 942, 91, 44};
constexpr Rect kTable{328, 935, 597, 51};
constexpr int kTableEdge = 2; // sunken border inside the table's rectangle
constexpr std::array<int, 14> kColumnWidths{40, 40, 40, 40, 40, 34, 40, 40, 40, 40, 40, 40, 40, 40};
constexpr int kRowHeight = 20;
constexpr int kGridLine = 1;

struct TableCell {
    int column;
    int row;
};

// The cell under a point of the table's cell area; the lines after a cell belong to it, nothing
// past the last cell does.
std::optional<TableCell> cellAt(Point inCells) {
    int row = -1;
    for (int r = 0, top = 0; r < 2; ++r, top += kRowHeight + kGridLine) {
        if (inCells.y >= top && inCells.y < top + kRowHeight + kGridLine) {
            row = r;
        }
    }
    for (int c = 0, left = 0; c < 14; left += kColumnWidths[std::size_t(c)] + kGridLine, ++c) {
        if (row >= 0 && inCells.x >= left && inCells.x < left + kColumnWidths[std::size_t(c)] + kGridLine) {
            return TableCell{c, row};
        }
    }
    return std::nullopt;
}

bool isButton(Control c) { return c == Control::BitBtn1 || c == Control::BitBtn2 || c == Control::BitBtn3; }

} // namespace

const char* nameOf(Control control) {
    switch (control) {
    case Control::None: return "(none)";
    case Control::BitBtn1: return "BitBtn1";
    case Control::BitBtn2: return "BitBtn2";
    case Control::StringGrid1: return "StringGrid1";
    case Control::BitBtn3: return "BitBtn3";
    }
    return "?";
}

WindowModel::WindowModel(std::uint32_t seed) : random_(seed) {
    for (std::size_t k = 0; k < readOut_.size(); ++k) {
        readOut_[k] = "Label" + std::to_string(k + 1);
    }
    status_ = "0";
    startCaption_ = kStartIdle;
    FormCreate();
}

// --- the procedure ---------------------------------------------------------------------------

// Draw and reject over the whole table: a candidate already placed anywhere is drawn again.
void WindowModel::drawOrder() {
    order_.fill(-1);
    for (int i = 1; i <= 13; ++i) {
        for (;;) {
            const std::int32_t a = random_.Random(13) + 1;
            bool placed = false;
            for (int j = 1; j <= 13; ++j) {
                placed = placed || order_[std::size_t(j)] == a;
            }
            if (!placed) {
                order_[std::size_t(i)] = a;
                break;
            }
        }
    }
}

void WindowModel::FormCreate() {
    random_.Randomize();
    Button1Click();
    cells_[1][0] = kResponse;
    for (std::size_t k = 1; k <= 13; ++k) {
        cells_[0][k] = kHeadings[k - 1];
    }
    makeActive(Control::BitBtn2);
}

void WindowModel::Button1Click() {
    drawOrder();
    for (std::size_t k = 1; k <= 13; ++k) {
        readOut_[k - 1] = std::to_string(order_[k]);
    }
    nn_ = 0;
    status_ = kBeforeSet;
    picture_ = 0;
}

void WindowModel::BitBtn2Click() {
    startCaption_ = kStartRunning;
    ++nn_;
    hideNextSetButton();
    status_ = std::to_string(nn_);
    if (nn_ >= 1 && nn_ <= 13) {
        picture_ = order_[std::size_t(nn_)];
    }
    if (nn_ > 13) {
        picture_ = 0;
        status_ = kSetFinished;
        startCaption_ = kStartIdle;
        nextSetShown_ = true;
        makeActive(Control::BitBtn3);
    }
}

void WindowModel::BitBtn3Click() {
    Button1Click();
    cells_[1][0] = kResponse;
    for (std::size_t k = 1; k <= 13; ++k) {
        cells_[1][k].clear();
    }
    hideNextSetButton();
    makeActive(Control::BitBtn2);
    BitBtn2Click();
}

void WindowModel::answer(const std::string& text) {
    if (nn_ >= 1 && nn_ <= 13) {
        cells_[1][std::size_t(order_[std::size_t(nn_)])] = text;
    }
    BitBtn2Click();
}

void WindowModel::FormKeyPress(char16_t key) {
    if (nn_ > 13) {
        return;
    }
    if (key == u'y' || key == u'Y') {
        answer("Y");
    } else if (key == u'n' || key == u'N') {
        answer("N");
    }
}

// --- the window ------------------------------------------------------------------------------

// Focus leaving a button held down by Space lets it up without a click.
void WindowModel::makeActive(Control control) {
    if (pushed_ != control) {
        pushed_ = Control::None;
    }
    focus_ = control;
}

void WindowModel::hideNextSetButton() {
    nextSetShown_ = false;
    if (focus_ == Control::BitBtn3) {
        makeActive(Control::None);
    }
}

// However a button is clicked, it is up afterwards.
void WindowModel::click(Control button) {
    if (pushed_ == button) {
        pushed_ = Control::None;
    }
    switch (button) {
    case Control::BitBtn1: open_ = false; break;
    case Control::BitBtn2: BitBtn2Click(); break;
    case Control::BitBtn3: BitBtn3Click(); break;
    default: break;
    }
}

std::vector<Control> WindowModel::tabCycle() const {
    std::vector<Control> cycle{Control::BitBtn1, Control::BitBtn2, Control::StringGrid1};
    if (nextSetShown_) {
        cycle.push_back(Control::BitBtn3);
    }
    return cycle;
}

bool WindowModel::buttonFocused() const { return isButton(focus_); }

void WindowModel::moveFocus(bool forward) {
    const std::vector<Control> cycle = tabCycle();
    const auto at = std::find(cycle.begin(), cycle.end(), focus_);
    if (at == cycle.end()) {
        makeActive(forward ? cycle.front() : cycle.back());
        return;
    }
    const std::size_t i = std::size_t(at - cycle.begin());
    makeActive(cycle[forward ? (i + 1) % cycle.size() : (i + cycle.size() - 1) % cycle.size()]);
}

void WindowModel::moveCurrentCell(int column, bool extend) {
    current_ = std::clamp(column, 1, 13);
    if (!extend) {
        anchor_ = current_;
    }
}

// A key that cannot move the current cell (Left on column 1, End on column 13, Up and Down in
// the one normal row) changes nothing, not even a selection made with Shift.
void WindowModel::stepCurrentCell(int column, bool extend) {
    if (std::clamp(column, 1, 13) != current_) {
        moveCurrentCell(column, extend);
    }
}

void WindowModel::typeCharacter(char16_t unit) {
    if (unit == u'c' || unit == u'C') {
        click(Control::BitBtn1); // the close button's access key, before the key handler
        return;
    }
    FormKeyPress(unit);
}

void WindowModel::pressKey(window::Key key, window::Modifiers modifiers) {
    using window::Key;
    const bool shift = modifiers & window::Shift;
    const bool ctrlOrAlt = modifiers & (window::Ctrl | window::Alt);
    if (modifiers & window::Alt) {
        if (key == Key::C) {
            click(Control::BitBtn1);
        }
        return; // Alt with anything else does nothing
    }
    const bool grid = focus_ == Control::StringGrid1;
    switch (key) {
    case Key::Tab:
        if (!ctrlOrAlt) {
            moveFocus(!shift);
        }
        break;
    case Key::Right:
    case Key::Down:
    case Key::Left:
    case Key::Up: {
        const bool onward = key == Key::Right || key == Key::Down;
        if (buttonFocused()) {
            moveFocus(onward);
        } else if (grid && (key == Key::Left || key == Key::Right)) {
            stepCurrentCell(current_ + (onward ? 1 : -1), shift);
        }
        break;
    }
    case Key::Home:
    case Key::End:
        if (grid) {
            stepCurrentCell(key == Key::Home ? 1 : 13, shift);
        }
        break;
    case Key::Enter:
        if (!shift && !ctrlOrAlt && buttonFocused()) {
            click(focus_);
        }
        break; // with a modifier it types a character the key handler ignores
    default: break; // Escape and the rest: nothing
    }
}

void WindowModel::clickMouse(Point at, window::Modifiers modifiers) {
    Control button = Control::None;
    if (nextSetShown_ && kNextSetButton.contains(at)) {
        button = Control::BitBtn3; // created after the start button, so it lies on top
    } else if (kStartButton.contains(at)) {
        button = Control::BitBtn2;
    } else if (kCloseButton.contains(at)) {
        button = Control::BitBtn1;
    }
    if (button != Control::None) {
        makeActive(button);
        click(button);
        return;
    }
    if (!kTable.contains(at)) {
        return; // labels, the display and the surface take no clicks
    }
    makeActive(Control::StringGrid1);
    const Point inCells{at.x - kTable.left - kTableEdge, at.y - kTable.top - kTableEdge};
    if (const std::optional<TableCell> cell = cellAt(inCells); cell && cell->column >= 1 && cell->row == 1) {
        moveCurrentCell(cell->column, modifiers & window::Shift);
    }
}

void WindowModel::apply(const UserEvent& event) {
    if (!open_) {
        return;
    }
    switch (event.kind) {
    case EventKind::Type: typeCharacter(event.unit); break;
    case EventKind::Key: pressKey(event.key, event.modifiers); break;
    case EventKind::SpaceDown:
        if (event.repeat) {
            break; // a held Space clicks once, on release
        }
        spaceHeld_ = true;
        pushed_ = buttonFocused() ? focus_ : Control::None;
        FormKeyPress(u' ');
        break;
    case EventKind::SpaceUp:
        spaceHeld_ = false;
        if (pushed_ != Control::None && pushed_ == focus_) {
            click(pushed_);
        }
        pushed_ = Control::None;
        break;
    case EventKind::Click: clickMouse(event.at, event.modifiers); break;
    }
}

bool WindowModel::closes(const UserEvent& event) const {
    WindowModel after = *this;
    after.apply(event);
    return open_ && !after.open_;
}

Screen WindowModel::screen() const {
    Screen s;
    s.open = open_;
    s.readOut = readOut_;
    s.status = status_;
    s.startCaption = startCaption_;
    s.nextSetShown = nextSetShown_;
    s.focus = nameOf(focus_);
    s.pushed = pushed_ == Control::None ? std::string() : nameOf(pushed_);
    s.cells = cells_;
    s.current = {current_, 1};
    s.selection = {{std::min(anchor_, current_), 1}, {std::max(anchor_, current_), 1}};
    s.picture = picture_;
    s.counter = nn_;
    return s;
}

} // namespace model
