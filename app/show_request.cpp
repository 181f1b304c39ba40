#include "app/show_request.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace app {

ShowRequest requestedShow() {
#ifdef _WIN32
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0) {
        switch (startup.wShowWindow) {
        case SW_MAXIMIZE: return ShowRequest::Maximized; // also SW_SHOWMAXIMIZED
        case SW_SHOWMINNOACTIVE:
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED: return ShowRequest::MinimizedWithoutActivation;
        default: break;
        }
    }
#endif
    return ShowRequest::Normal;
}

} // namespace app
