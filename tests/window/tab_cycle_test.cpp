// The Tab cycle over the shown tab stops.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "window/tab_cycle.h"

namespace window {
namespace {

std::string name(std::optional<Control> control) { return control ? std::string(trial::nameOf(*control)) : ""; }

std::optional<Control> named(std::string_view wanted) {
    for (const ControlEntry& entry : kControls) {
        if (entry.name() == wanted) {
            return entry.id;
        }
    }
    return std::nullopt;
}

TEST(TabCycle, TabStopsInTabOrder) {
    std::vector<std::string> stops;
    for (Control stop : tabStops()) {
        stops.push_back(name(stop));
    }
    EXPECT_EQ(stops, (std::vector<std::string>{"BitBtn1", "BitBtn2", "Button1", "StringGrid1", "BitBtn3"}));
}

TEST(TabCycle, NextAmongTheAvailableOnesWrapping) {
    const std::set<std::string> duringSet{"BitBtn1", "BitBtn2", "StringGrid1"};
    const std::set<std::string> finished{"BitBtn1", "BitBtn2", "StringGrid1", "BitBtn3"};
    const struct {
        const char* what;
        const std::set<std::string>* shown;
        const char* focused;
        bool forward;
        const char* next;
    } cases[] = {
        {"BitBtn1 to BitBtn2", &duringSet, "BitBtn1", true, "BitBtn2"},
        {"BitBtn2 skips the hidden Button1", &duringSet, "BitBtn2", true, "StringGrid1"},
        {"the table wraps while BitBtn3 is hidden", &duringSet, "StringGrid1", true, "BitBtn1"},
        {"the table reaches BitBtn3 once shown", &finished, "StringGrid1", true, "BitBtn3"},
        {"BitBtn3 wraps", &finished, "BitBtn3", true, "BitBtn1"},
        {"back from BitBtn1 wraps", &duringSet, "BitBtn1", false, "StringGrid1"},
        {"back from BitBtn1 wraps to BitBtn3", &finished, "BitBtn1", false, "BitBtn3"},
        {"back from the table", &finished, "StringGrid1", false, "BitBtn2"},
        {"from no focus forward: the first", &duringSet, "", true, "BitBtn1"},
        {"from no focus back: the last", &finished, "", false, "BitBtn3"},
        {"from a control outside the cycle", &duringSet, "Label14", true, "BitBtn1"},
        {"from a control that just went hidden", &duringSet, "BitBtn3", false, "StringGrid1"},
    };
    for (const auto& c : cases) {
        const auto available = [&](Control control) { return c.shown->count(name(control)) > 0; };
        EXPECT_EQ(name(nextInTabOrder(named(c.focused), c.forward, available)), c.next) << c.what;
    }
}

TEST(TabCycle, NothingAvailableGoesNowhere) {
    EXPECT_FALSE(nextInTabOrder(Control::BitBtn2, true, [](Control) { return false; }).has_value());
}

} // namespace
} // namespace window
