// The Tab cycle over the shown tab stops.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "window/tab_cycle.h"

namespace window {
namespace {

TEST(TabCycle, TabStopsInTabOrder) {
    const std::vector<std::string_view> stops(tabStops().begin(), tabStops().end());
    EXPECT_EQ(stops, (std::vector<std::string_view>{"BitBtn1", "BitBtn2", "Button1", "StringGrid1", "BitBtn3"}));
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
        const auto available = [&](std::string_view name) { return c.shown->count(std::string(name)) > 0; };
        EXPECT_EQ(nextInTabOrder(c.focused, c.forward, available), c.next) << c.what;
    }
}

TEST(TabCycle, NothingAvailableGoesNowhere) {
    EXPECT_TRUE(nextInTabOrder("BitBtn2", true, [](std::string_view) { return false; }).empty());
}

} // namespace
} // namespace window
