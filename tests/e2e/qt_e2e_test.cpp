// The built program in a real X server: a participant's whole set by keyboard, the next set,
// closing; a damaged picture record; no display at all; a window manager's frame.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "desktop.h"
#include "stimuli/picture_set.h"
#include "qt_shell/qt_startup.h"

namespace e2e {
namespace {

const QString kProgram = QStringLiteral(MEASURE_EXECUTABLE);
const QString kMainWindow = QStringLiteral("^イチゴの色の恒常性");

void key(const QString& window, const QString& keys) {
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

class EndToEnd : public ::testing::Test {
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

    static stimuli::PictureSet* pictures_;
    static qt::StimulusImages* images_;
};

stimuli::PictureSet* EndToEnd::pictures_ = nullptr;
qt::StimulusImages* EndToEnd::images_ = nullptr;

TEST_F(EndToEnd, AWholeSetByKeyboardThenTheNextSetThenCloseWithC) {
    Program measure(kProgram);
    const QStringList windows = waitForWindows(kMainWindow, 20'000);
    ASSERT_EQ(windows.size(), 1);
    const QString window = windows.front();
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    const QRect client = clientGeometry(window);
    ASSERT_EQ(client.size(), QSize(1280, 1048)) << "no window manager, no frame: the client area is the window";
    const QRect display(client.topLeft() + QPoint(211, 51), QSize(857, 857));

    // The first frame already shows the unfiltered picture, pixel for pixel.
    int shown = -2;
    ASSERT_TRUE(waitUntil([&] { return (shown = identify(grabScreen(display))) == 0; }, 10'000)) << shown;

    // Each answer brings the next level at once; a set shows each level exactly once.
    std::set<int> levels;
    int previous = 0;
    for (int trial = 1; trial <= 13; ++trial) {
        key(window, trial % 2 ? QStringLiteral("y") : QStringLiteral("N"));
        const bool changed = waitUntil([&] {
            shown = identify(grabScreen(display));
            return shown != previous && shown != -1;
        }, 5'000);
        ASSERT_TRUE(changed) << "trial " << trial << ": the display shows no stimulus picture exactly";
        ASSERT_GE(shown, 1) << "trial " << trial;
        EXPECT_TRUE(levels.insert(shown).second) << "level index " << shown << " shown twice";
        previous = shown;
    }
    key(window, QStringLiteral("y"));
    ASSERT_TRUE(waitUntil([&] { return identify(grabScreen(display)) == 0; }, 5'000))
        << "the unfiltered picture returns after the 13th answer";
    EXPECT_EQ(levels.size(), 13u);

    // The focus is on the next-set button: Enter shows trial 1 of a new set at once.
    key(window, QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return identify(grabScreen(display)) >= 1; }, 5'000));

    key(window, QStringLiteral("c"));
    ASSERT_TRUE(measure.waitForExit(5'000)) << "c closes the window and ends the program";
    EXPECT_EQ(measure.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(measure.exitCode(), 0);
}

TEST_F(EndToEnd, ADamagedPictureRecordShowsNoWindowAndEndsWithStatusOne) {
    QFile original(kProgram);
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
    // Named so that the title rule shows: "MEASURE" gives error boxes the caption "Measure".
    const QString damagedPath = folder.filePath(QStringLiteral("MEASURE"));
    QFile damaged(damagedPath);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes);
    damaged.close();
    damaged.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    Program measure(damagedPath);
    const QStringList boxes = waitForWindows(QStringLiteral("^Measure$"), 20'000);
    ASSERT_EQ(boxes.size(), 1) << "a fatal box titled after the file";
    EXPECT_TRUE(waitForWindows(kMainWindow, 0).isEmpty()) << "no main window";
    key(boxes.front(), QStringLiteral("Return"));
    ASSERT_TRUE(measure.waitForExit(5'000));
    EXPECT_EQ(measure.exitCode(), 1);
}

TEST_F(EndToEnd, WithoutADisplayItSaysSoAndEndsWithStatusOne) {
    Program measure(kProgram, {QStringLiteral("-DISPLAY"), QStringLiteral("-WAYLAND_DISPLAY")});
    ASSERT_TRUE(measure.waitForExit(10'000));
    EXPECT_EQ(measure.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(measure.exitCode(), 1);
    EXPECT_TRUE(measure.standardError().contains("no display could be opened"));
}

// Last: the window manager stays for the rest of the server's life.
TEST_F(EndToEnd, UnderAWindowManagerTheWholeFrameIs1280By1048AndAltF4Closes) {
    QProcess openbox;
    openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(openbox.waitForStarted());
    ASSERT_TRUE(waitUntil([] {
        return !run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QLatin1String("not found"));
    }, 10'000));

    Program measure(kProgram);
    const QStringList windows = waitForWindows(kMainWindow, 20'000);
    ASSERT_EQ(windows.size(), 1);
    QRect client;
    QList<int> extents;
    const bool fitted = waitUntil([&] {
        client = clientGeometry(windows.front());
        const QString frame = run(QStringLiteral("xprop"), {QStringLiteral("-id"), windows.front(), QStringLiteral("_NET_FRAME_EXTENTS")});
        extents.clear();
        for (const QString& n : frame.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            extents << n.trimmed().toInt();
        }
        return extents.size() == 4 &&
               client.size() + QSize(extents[0] + extents[1], extents[2] + extents[3]) == QSize(1280, 1048);
    }, 10'000);
    EXPECT_TRUE(fitted) << "client " << client.width() << " x " << client.height() << ", frame extents "
                        << extents.size();

    key(windows.front(), QStringLiteral("alt+F4"));
    ASSERT_TRUE(measure.waitForExit(5'000));
    EXPECT_EQ(measure.exitCode(), 0);
    openbox.kill();
    openbox.waitForFinished();
}

} // namespace
} // namespace e2e
