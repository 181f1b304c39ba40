// window-texts TITLE: the texts of the child windows of the top-level window with that title, one
// a line, in UTF-8; status 1 when there is no such window. What a box says, read from outside.

#include <windows.h>

#include <cstdio>
#include <string>

#include "win32/wide.h"

namespace {

BOOL CALLBACK printText(HWND child, LPARAM) {
    const int length = GetWindowTextLengthW(child);
    std::wstring text(std::size_t(length) + 1, L'\0');
    GetWindowTextW(child, text.data(), length + 1);
    text.resize(std::size_t(length));
    if (!text.empty()) {
        const std::string out = win32::utf8(text) + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: window-texts TITLE\n", stderr);
        return 2;
    }
    HWND window = FindWindowW(nullptr, argv[1]);
    if (window == nullptr) {
        return 1;
    }
    EnumChildWindows(window, printText, 0);
    return 0;
}
