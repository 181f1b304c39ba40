// The Win32 window's tests: a console program that opens real windows. COM for the screen-reader
// tests; the same resolution awareness as the program.

#include <gtest/gtest.h>
#include <objbase.h>

#include "win32/dpi.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    win32::declareDpiAwareness();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int status = RUN_ALL_TESTS();
    CoUninitialize();
    return status;
}
