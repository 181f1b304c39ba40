#include "win32/dpi.h"

namespace win32 {
namespace {

template <class Function>
Function lookUp(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr) {
        module = LoadLibraryW(library);
    }
    return module != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                             : nullptr;
}

} // namespace

void declareDpiAwareness() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    if (auto setContext = lookUp<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        if (setContext(reinterpret_cast<HANDLE>(-4)) || setContext(reinterpret_cast<HANDLE>(-3))) {
            return; // per-monitor v2, or v1
        }
    }
    using SetAwareness = HRESULT(WINAPI*)(int);
    if (auto setAwareness = lookUp<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness")) {
        if (SUCCEEDED(setAwareness(2))) {
            return; // per monitor
        }
    }
    using SetAware = BOOL(WINAPI*)();
    if (auto setAware = lookUp<SetAware>(L"user32.dll", "SetProcessDPIAware")) {
        setAware();
    }
}

int dpiOf(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    static const auto getDpi = lookUp<GetDpi>(L"user32.dll", "GetDpiForWindow");
    if (getDpi != nullptr) {
        if (const UINT dpi = getDpi(window); dpi != 0) {
            return int(dpi);
        }
    }
    HDC dc = GetDC(window);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(window, dc);
    return dpi > 0 ? dpi : 96;
}

} // namespace win32
