#include "window/titles.h"

namespace window {

std::u16string applicationTitle(std::u16string_view executablePath, char16_t (*lower)(char16_t)) {
    const std::size_t slash = executablePath.find_last_of(u"/\\");
    std::u16string_view name = slash == std::u16string_view::npos ? executablePath : executablePath.substr(slash + 1);
    name = name.substr(0, name.find(u'.'));
    std::u16string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        title[i] = lower(title[i]);
    }
    return title;
}

std::u16string errorBoxText(std::u16string_view message) {
    std::u16string text(message);
    if (!text.empty() && text.back() > u'.') {
        text += u'.';
    }
    return text;
}

} // namespace window
