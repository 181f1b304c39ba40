#include "show_request.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace app {

void showAsRequested(QWidget& window) {
#ifdef _WIN32
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0) {
        switch (startup.wShowWindow) {
        case SW_MAXIMIZE: // also SW_SHOWMAXIMIZED
            window.showMaximized();
            return;
        case SW_SHOWMINNOACTIVE:
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            window.setAttribute(Qt::WA_ShowWithoutActivating);
            window.showMinimized();
            return;
        default: break;
        }
    }
#endif
    window.show();
}

} // namespace app
