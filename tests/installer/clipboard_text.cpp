// clipboard-text: the clipboard's Unicode text in UTF-8 on standard output, exactly (CR LF kept);
// status 1 when it holds no text. The installer test reads what the installed program copied.

#include <windows.h>

#include <cstdio>
#include <string>

#include "win32/wide.h"

int wmain() {
    if (!OpenClipboard(nullptr)) {
        std::fputs("clipboard-text: the clipboard cannot be opened\n", stderr);
        return 1;
    }
    int status = 1;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            const std::string out = win32::utf8(text);
            std::fwrite(out.data(), 1, out.size(), stdout);
            GlobalUnlock(data);
            status = 0;
        }
    }
    CloseClipboard();
    return status;
}
