// The model check against the Win32 window: a console program that opens real windows.

#include <gtest/gtest.h>

#include "win32/dpi.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    win32::declareDpiAwareness();
    return RUN_ALL_TESTS();
}
