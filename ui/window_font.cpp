#include "window_font.h"

#include <QStringList>

namespace ui {

QFont windowFont() {
    QStringList families{QStringLiteral("Tahoma")};
#if defined(Q_OS_WIN)
    families << QStringLiteral("Meiryo UI") << QStringLiteral("Yu Gothic UI") << QStringLiteral("MS UI Gothic");
#elif defined(Q_OS_MACOS)
    families << QStringLiteral("Hiragino Sans");
#else
    families << QStringLiteral("IPAPGothic"); // Debian's fonts-ipafont-gothic
#endif
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

} // namespace ui
