// The end-to-end tests read the screen of the X server they run in. They set the locale they
// need themselves, whatever the caller's: a UTF-8 one, for xdotool's matching of the Japanese
// title and for reading the title properties.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("LC_ALL", "C.UTF-8");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
