#pragma once
// Registering one of the program's own window classes.

#include <windows.h>

namespace win32 {

inline void registerWindowClass(const wchar_t* name, WNDPROC procedure, UINT style = 0, HBRUSH background = nullptr,
                                HICON icon = nullptr, HICON smallIcon = nullptr) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.style = style;
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hIcon = icon;
    type.hIconSm = smallIcon;
    type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    type.hbrBackground = background;
    type.lpszClassName = name;
    RegisterClassExW(&type);
}

} // namespace win32
