// The Windows program, measure.exe, under Wine in a real X server with a window manager: a
// participant's whole set by keyboard, the next set, closing; two instances at once; a damaged
// picture record. scripts/windows-test runs it with MEASURE_WINDOWS_EXE naming the program and
// the Wine prefix in its environment.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <set>

#include "desktop.h"
#include "stimuli/picture_set.h"
#include "qt_shell/qt_startup.h"

namespace e2e {
namespace {

const QString kMainWindow = QStringLiteral("^イチゴの色の恒常性");

QString windowsProgram() { return QString::fromLocal8Bit(qgetenv("MEASURE_WINDOWS_EXE")); }

// Keys through the X server's keyboard (XTEST) to the active window, as a participant types them.
void key(const QString& window, const QString& keys) {
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

class UnderWine : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto set = stimuli::loadEmbeddedPictureSet();
        ASSERT_TRUE(set.ok()) << set.error();
        pictures_ = new stimuli::PictureSet(std::move(set).value());
        images_ = new qt::StimulusImages(app::wrapPictureSet(*pictures_));
    }
    static void TearDownTestSuite() {
        delete images_;
        delete pictures_;
    }
    void SetUp() override {
        if (windowsProgram().isEmpty()) {
            GTEST_SKIP() << "MEASURE_WINDOWS_EXE names no Windows program";
        }
    }

    // Which of the fourteen pictures the display shows: 0 for the unfiltered one, the level
    // index otherwise, -1 for anything else.
    static int identify(const QImage& shown) {
        if (shown == images_->unfiltered) {
            return 0;
        }
        for (int index = 1; index <= 13; ++index) {
            if (shown == images_->levels[std::size_t(index - 1)]) {
                return index;
            }
        }
        return -1;
    }
    static QRect displayOf(const QString& window) {
        return {clientGeometry(window).topLeft() + QPoint(211, 51), QSize(857, 857)};
    }

    static stimuli::PictureSet* pictures_;
    static qt::StimulusImages* images_;
};

stimuli::PictureSet* UnderWine::pictures_ = nullptr;
qt::StimulusImages* UnderWine::images_ = nullptr;

TEST_F(UnderWine, AWholeSetByKeyboardThenTheNextSetThenCloseWithC) {
    Program measure(QStringLiteral("wine"), {}, {windowsProgram()});
    const QStringList windows = waitForWindows(kMainWindow, 60'000);
    ASSERT_EQ(windows.size(), 1);
    const QString window = windows.front();
    const QRect display = displayOf(window);

    // The first frame already shows the unfiltered picture, pixel for pixel.
    int shown = -2;
    ASSERT_TRUE(waitUntil([&] { return (shown = identify(grabScreen(display))) == 0; }, 20'000)) << shown;

    // Each answer brings the next level at once; a set shows each level exactly once.
    std::set<int> levels;
    int previous = 0;
    for (int trial = 1; trial <= 13; ++trial) {
        key(window, trial % 2 ? QStringLiteral("y") : QStringLiteral("N"));
        const bool changed = waitUntil([&] {
            shown = identify(grabScreen(display));
            return shown != previous && shown != -1;
        }, 10'000);
        ASSERT_TRUE(changed) << "trial " << trial << ": the display shows no stimulus picture exactly";
        ASSERT_GE(shown, 1) << "trial " << trial;
        EXPECT_TRUE(levels.insert(shown).second) << "level index " << shown << " shown twice";
        previous = shown;
    }
    key(window, QStringLiteral("y"));
    ASSERT_TRUE(waitUntil([&] { return identify(grabScreen(display)) == 0; }, 10'000))
        << "the unfiltered picture returns after the 13th answer";
    EXPECT_EQ(levels.size(), 13u);

    // The focus is on the next-set button: Enter shows trial 1 of a new set at once.
    key(window, QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return identify(grabScreen(display)) >= 1; }, 10'000));

    key(window, QStringLiteral("c"));
    ASSERT_TRUE(measure.waitForExit(20'000)) << "c closes the window and ends the program";
    EXPECT_EQ(measure.exitCode(), 0);
}

TEST_F(UnderWine, TwoInstancesRunSideBySideEachWithItsOwnWindow) {
    Program first(QStringLiteral("wine"), {}, {windowsProgram()});
    ASSERT_EQ(waitForWindows(kMainWindow, 60'000).size(), 1);
    Program second(QStringLiteral("wine"), {}, {windowsProgram()});
    QStringList windows;
    ASSERT_TRUE(waitUntil([&] { return (windows = waitForWindows(kMainWindow, 1'000)).size() == 2; }, 60'000));
    // One at a time: c to a window until it is gone. On a loaded machine the activation of a
    // window may come late and the key go to the other one, which then closes first; the loop
    // goes on with the window that is still there.
    for (const QString& window : windows) {
        const bool closed = waitUntil([&] {
            if (!windowShown(window)) {
                return true;
            }
            key(window, QStringLiteral("c"));
            return waitUntil([&] { return !windowShown(window); }, 3'000);
        }, 30'000);
        ASSERT_TRUE(closed) << "window " << window.toStdString() << " still open";
    }
    ASSERT_TRUE(first.waitForExit(20'000));
    ASSERT_TRUE(second.waitForExit(20'000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);
}

TEST_F(UnderWine, ADamagedPictureRecordShowsNoWindowAndEndsWithStatusOne) {
    QFile original(windowsProgram());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    const QByteArray record("\x07TBitmap", 8);
    qsizetype at = -1;
    int records = 0;
    for (qsizetype i = bytes.indexOf(record); i >= 0; i = bytes.indexOf(record, i + 1)) {
        if (bytes.mid(i + 12, 2) == "BM") {
            at = i;
            ++records;
        }
    }
    ASSERT_EQ(records, 1) << "the executable carries one picture record";
    bytes[at + 12] = 'X';
    bytes[at + 13] = 'X';

    QTemporaryDir folder;
    // Named so that the title rule shows: "MEASURE.EXE" gives error boxes the caption "Measure".
    const QString damagedPath = folder.filePath(QStringLiteral("MEASURE.EXE"));
    QFile damaged(damagedPath);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes);
    damaged.close();

    Program measure(QStringLiteral("wine"), {}, {damagedPath});
    const QStringList boxes = waitForWindows(QStringLiteral("^Measure$"), 60'000);
    ASSERT_EQ(boxes.size(), 1) << "a fatal box titled after the file";
    EXPECT_TRUE(waitForWindows(kMainWindow, 0).isEmpty()) << "no main window";
    key(boxes.front(), QStringLiteral("Return"));
    ASSERT_TRUE(measure.waitForExit(20'000));
    EXPECT_EQ(measure.exitCode(), 1);
}

} // namespace
} // namespace e2e
