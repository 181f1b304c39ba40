// The frame rule and the scroll bars.

#include <gtest/gtest.h>

#include "window/frame.h"

namespace window {
namespace {

TEST(Frame, TheClientGivesWayByTheFrame) {
    const struct {
        const char* what;
        Size whole, client;
        double scale;
        Size fitted;
    } cases[] = {
        {"no frame", {1280, 1048}, {1280, 1048}, 1.0, {1280, 1048}},
        {"a window manager's frame", {1282, 1074}, {1280, 1048}, 1.0, {1278, 1022}},
        {"a Windows frame", {1296, 1087}, {1280, 1048}, 1.0, {1264, 1009}},
        {"already fitted", {1280, 1048}, {1264, 1009}, 1.0, {1264, 1009}},
        {"at 192 dpi", {2592, 2170}, {2560, 2096}, 2.0, {2528, 2022}},
        {"at 144 dpi", {1920, 1572}, {1920, 1572}, 1.5, {1920, 1572}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clientForWholeWindow(c.whole, c.client, c.scale), c.fitted) << c.what;
    }
}

TEST(Frame, ScrollBarsWhileTheClientIsSmallerThanTheShownControls) {
    const Size extent{1243, 1005};
    const int bar = 17;
    const struct {
        const char* what;
        Size client;
        ScrollBars bars;
    } cases[] = {
        {"room to spare", {1264, 1009}, {false, false}},
        {"exactly the extent", {1243, 1005}, {false, false}},
        {"one pixel narrower", {1242, 1100}, {true, false}},
        {"one pixel lower", {1300, 1004}, {false, true}},
        {"both", {900, 600}, {true, true}},
        {"narrower, and the bar makes it too low", {1200, 1010}, {true, true}},
        {"lower, and the bar makes it too narrow", {1250, 900}, {true, true}},
        {"narrower, room for the bar below", {1200, 1022}, {true, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scrollBarsFor(c.client, extent, bar), c.bars) << c.what;
    }
}

} // namespace
} // namespace window
