// The form core both windows derive from, against a window that records what it is asked to do:
// dead keys, the button handlers by id, the picture by level index, the table's keys and the
// copy, the focus cycle, and the guard that takes an error to the error box.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "window/form.h"

namespace window {
namespace {

// A generator that places the level indices in ascending order, one candidate each; it can fail.
class AscendingRandom final : public trial::RandomSource {
public:
    void Randomize() override {}
    std::int32_t Random(std::int32_t n) override {
        if (failing) {
            throw std::runtime_error("generator failed");
        }
        return next_++ % n;
    }
    bool failing = false;

private:
    std::int32_t next_ = 0;
};

class RecordingForm final : public Form {
public:
    explicit RecordingForm(AscendingRandom* random) : Form(std::unique_ptr<trial::RandomSource>(random)) {
        for (Control c : {Control::BitBtn1, Control::BitBtn2, Control::StringGrid1}) {
            shown.insert(c);
        }
    }

    std::vector<std::string> log;
    std::map<Control, std::string> captions;
    std::set<Control> shown;
    std::optional<Control> focused = Control::BitBtn2;
    std::u16string clipboard;
    PictureSlot picture = -1;
    bool closed = false;

protected:
    void setCaption(Control c, std::string_view text) override { captions[c] = std::string(text); }
    void setShown(Control c, bool visible) override {
        if (visible) {
            shown.insert(c);
        } else {
            shown.erase(c);
        }
    }
    void makeActive(Control c) override { focused = c; }
    void closeWindow() override { closed = true; }
    std::optional<Control> focusedControl() const override { return focused; }
    bool canTakeFocus(Control c) const override { return shown.count(c) != 0; }
    void focusByKey(Control c, bool) override { focused = c; }
    void pressButton(Control button) override {
        log.push_back("press " + std::string(trial::nameOf(button)));
        buttonClicked(button);
    }
    void showPicture(PictureSlot slot) override { picture = slot; }
    void cellChanged(int column, int row) override {
        log.push_back("cell " + std::to_string(column) + "," + std::to_string(row));
    }
    void selectionChanged() override { log.push_back("selection"); }
    void putOnClipboard(const std::u16string& text) override { clipboard = text; }
    std::u16string_view lineEnd() const override { return u"\r\n"; }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override { form.FormCreate(&form); }
    KeyAction type(const std::u16string& text, Key key = Key::Other) {
        KeyStroke stroke;
        stroke.key = key;
        stroke.text = text;
        stroke.focus = form.focusKind();
        return form.keyPressed(stroke);
    }
    KeyAction deadKey() {
        KeyStroke stroke;
        stroke.dead = true;
        stroke.focus = form.focusKind();
        return form.keyPressed(stroke);
    }

    AscendingRandom* random = new AscendingRandom;
    RecordingForm form{random};
};

// Whatever a dead key composes with is no answer and no access key; the character after that is
// itself again.
TEST_F(FormTest, ADeadKeyTakesTheNextCharacterAndOnlyThat) {
    const struct {
        const char* what;
        std::vector<const char16_t*> strokes; // nullptr: a dead key
        int counter;
        bool closed;
    } cases[] = {
        {"y after a dead key", {nullptr, u"y"}, 0, false},
        {"a composed ý", {nullptr, u"ý"}, 0, false},
        {"c after a dead key does not close", {nullptr, u"c"}, 0, false},
        {"the next y answers", {nullptr, u"y", u"y"}, 1, false},
        {"two dead keys type both accents; y then answers", {nullptr, nullptr, u"y"}, 1, false},
        {"an accent and the letter from one key, as Windows types them", {nullptr, u"\u00b4n", u"n"}, 1, false},
        {"c after the composed one closes", {nullptr, u"y", u"c"}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingForm fresh(new AscendingRandom);
        fresh.FormCreate(&fresh);
        for (const char16_t* text : c.strokes) {
            KeyStroke stroke;
            stroke.dead = text == nullptr;
            stroke.text = text != nullptr ? text : u"";
            stroke.focus = fresh.focusKind();
            fresh.keyPressed(stroke);
        }
        EXPECT_EQ(fresh.counter(), c.counter);
        EXPECT_EQ(fresh.log.size() == 0 ? false : fresh.log.back() == "press BitBtn1", c.closed);
    }
}

TEST_F(FormTest, ButtonsRunTheirHandlersByIdAndTheCloseKindClosesTheWindow) {
    form.buttonClicked(Control::BitBtn2);
    EXPECT_EQ(form.counter(), 1);
    EXPECT_EQ(form.captions[Control::BitBtn2], "試行中");
    form.buttonClicked(Control::Button1);
    EXPECT_EQ(form.counter(), 0) << "the reset";
    EXPECT_EQ(form.captions[Control::Label14], "元の画像");
    form.buttonClicked(Control::StringGrid1);
    EXPECT_EQ(form.counter(), 0) << "no handler of its own";
    EXPECT_FALSE(form.closed);
    form.buttonClicked(Control::BitBtn1);
    EXPECT_TRUE(form.closed);
}

TEST_F(FormTest, TheDisplayTakesThePictureOfTheLevelIndexOnDisplay) {
    EXPECT_EQ(form.picture, kUnfilteredSlot);
    for (int position = 1; position <= 13; ++position) {
        form.buttonClicked(Control::BitBtn2);
        EXPECT_EQ(form.picture, form.currentOrder().at(position)) << "position " << position;
    }
    form.buttonClicked(Control::BitBtn2);
    EXPECT_EQ(form.picture, kUnfilteredSlot) << "the set is finished";
}

TEST_F(FormTest, AnswersGoToTheGridTheCopyTakesItWithThePlatformsLineEnds) {
    form.buttonClicked(Control::BitBtn2); // trial 1
    type(u"y");
    type(u"N");
    EXPECT_EQ(form.grid().cell(form.currentOrder().at(1), 1), u"Y");
    EXPECT_EQ(form.grid().cell(form.currentOrder().at(2), 1), u"N");
    form.log.clear();
    form.focused = Control::BitBtn2;
    KeyStroke copy{Key::C, Ctrl, u"\x03", FocusKind::Button};
    EXPECT_EQ(form.keyPressed(copy), KeyAction::CopyAnswers);
    EXPECT_EQ(form.clipboard, form.grid().tabSeparatedText(u"\r\n"));
    EXPECT_TRUE(form.clipboard.starts_with(u"\t00\t05"));
    EXPECT_NE(form.clipboard.find(u"\r\n反応\t"), std::u16string::npos);
}

TEST_F(FormTest, KeysInTheFocusedTableMoveItsSelectionThroughTheRules) {
    form.focused = Control::StringGrid1;
    KeyStroke right{Key::Right, Shift, u"", FocusKind::Grid};
    EXPECT_EQ(form.keyPressed(right), KeyAction::MoveInTable);
    EXPECT_EQ(form.grid().currentColumn(), 2);
    EXPECT_EQ(form.grid().anchorColumn(), 1);
    EXPECT_EQ(form.log.back(), "selection");
    form.log.clear();
    KeyStroke left{Key::Home, NoModifier, u"", FocusKind::Grid};
    form.keyPressed(left);
    form.keyPressed(left); // already there: nothing to redraw
    EXPECT_EQ(form.log, std::vector<std::string>{"selection"});
}

TEST_F(FormTest, TabWalksTheShownTabStopsAndEnterPressesTheFocusedButton) {
    KeyStroke tab{Key::Tab, NoModifier, u"\t", FocusKind::Button};
    form.keyPressed(tab);
    EXPECT_EQ(form.focused, Control::StringGrid1);
    tab.focus = FocusKind::Grid;
    form.keyPressed(tab);
    EXPECT_EQ(form.focused, Control::BitBtn1) << "BitBtn3 is hidden, Button1 always";
    form.focused = Control::BitBtn2;
    KeyStroke enter{Key::Enter, NoModifier, u"\r", FocusKind::Button};
    form.keyPressed(enter);
    EXPECT_EQ(form.log.back(), "press BitBtn2");
    EXPECT_EQ(form.counter(), 1);
}

TEST_F(FormTest, AnErrorInAHandlerGoesToTheReporterAndTheNextEventRuns) {
    std::vector<std::string> reports;
    form.setErrorReporter([&](const std::string& message) { reports.push_back(message); });
    for (int i = 0; i < 14; ++i) {
        type(u"y");
    }
    ASSERT_EQ(form.counter(), 14);
    random->failing = true;
    form.buttonClicked(Control::BitBtn3);
    EXPECT_EQ(reports, std::vector<std::string>{"generator failed"});
    random->failing = false;
    form.buttonClicked(Control::BitBtn3);
    EXPECT_EQ(form.counter(), 1) << "the next event runs as ever";
}

} // namespace
} // namespace window
