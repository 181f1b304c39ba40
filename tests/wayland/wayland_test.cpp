// The built program under weston: the stimulus read back from the compositor's own screen at
// output scales 1 and 2, natively and through Xwayland; keys and closing through weston's x11 backend.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>

#include "compositor.h"
#include "desktop.h"

// Readable failures: Qt's types print as bytes otherwise.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }

namespace wayland {
namespace {

const QString kProgram = QStringLiteral(MEASURE_EXECUTABLE);
const QString kStimuliExport = QStringLiteral(MEASURE_STIMULI_EXECUTABLE);
const QString kMainWindow = QStringLiteral("^イチゴの色の恒常性");
// Room for the whole window with weston's frame round an X11 one.
const QSize kOutput(1300, 1100);
const QPoint kDisplayInClient(211, 51);
constexpr int kSide = 857;

// The platform plugins the process has loaded, from its memory map: "qwayland-generic", "qxcb".
QStringList platformPlugins(qint64 processId) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(processId));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {};
    }
    static const QRegularExpression plugin(QStringLiteral("/platforms/lib([\\w-]+)\\.so"));
    QStringList plugins;
    for (auto it = plugin.globalMatch(QString::fromUtf8(maps.readAll())); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!plugins.contains(name)) {
            plugins << name;
        }
    }
    return plugins;
}

// How far apart two pictures of one size are: the share of pixels that differ, the largest
// difference of one colour channel, the mean of each pixel's largest.
struct Difference {
    double share = 0;
    int largest = 0;
    double mean = 0;
};

Difference difference(const QImage& a, const QImage& b) {
    Difference d;
    qint64 differing = 0;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channel = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q))});
            differing += channel > 0;
            sum += channel;
            d.largest = std::max(d.largest, channel);
        }
    }
    const double pixels = double(qint64(a.width()) * a.height());
    d.share = double(differing) / pixels;
    d.mean = double(sum) / pixels;
    return d;
}

// Each picture pixel as a 2 x 2 block: an enlargement that changes no value.
QImage doubled(const QImage& picture) {
    QImage big(picture.size() * 2, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            big.setPixel(x, y, picture.pixel(x / 2, y / 2));
        }
    }
    return big;
}

// Each 2 x 2 block averaged: a picture enlarged twice, back at its own size.
QImage halved(const QImage& big) {
    QImage small(big.size() / 2, QImage::Format_RGB32);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (const QRgb p : {big.pixel(2 * x, 2 * y), big.pixel(2 * x + 1, 2 * y), big.pixel(2 * x, 2 * y + 1),
                                 big.pixel(2 * x + 1, 2 * y + 1)}) {
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
            small.setPixel(x, y, qRgb((r + 2) / 4, (g + 2) / 4, (b + 2) / 4));
        }
    }
    return small;
}

// Whether every pixel of the area outside its top-left side x side square has one colour.
bool uniformOutsideSquare(const QImage& area, int side) {
    const QRgb colour = area.pixel(area.width() - 1, area.height() - 1);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = y < side ? side : 0; x < area.width(); ++x) {
            if (area.pixel(x, y) != colour) {
                return false;
            }
        }
    }
    return true;
}

// DISPLAY for the helpers that ask an X server, while it lives.
class ScopedDisplay {
public:
    explicit ScopedDisplay(const QString& display) : previous_(qgetenv("DISPLAY")) {
        qputenv("DISPLAY", display.toUtf8());
    }
    ~ScopedDisplay() { qputenv("DISPLAY", previous_); }
    ScopedDisplay(const ScopedDisplay&) = delete;
    ScopedDisplay& operator=(const ScopedDisplay&) = delete;

private:
    QByteArray previous_;
};

class UnderWeston : public ::testing::Test {
protected:
    // The 14 exact pictures as the stimulus export writes them; [0] the unfiltered one.
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir;
        ASSERT_FALSE(e2e::run(kStimuliExport, {folder_->path()}, 30'000).isNull());
        pictures_ = new std::vector<QImage>;
        QStringList names{QStringLiteral("Image100")};
        for (int level = 0; level <= 60; level += 5) {
            names << QStringLiteral("Image%1").arg(level, 2, 10, QLatin1Char('0'));
        }
        for (const QString& name : names) {
            pictures_->push_back(QImage(folder_->filePath(name + QStringLiteral(".bmp"))).convertToFormat(QImage::Format_RGB32));
            ASSERT_EQ(pictures_->back().size(), QSize(kSide, kSide)) << name.toStdString();
        }
    }
    static void TearDownTestSuite() {
        delete pictures_;
        delete folder_;
    }

    static const QImage& unfiltered() { return pictures_->front(); }

    // Which of the 14 the square shows exactly: 0 for the unfiltered one, the level index
    // otherwise, -1 for none.
    static int identify(const QImage& shown) {
        for (std::size_t index = 0; index < pictures_->size(); ++index) {
            if (shown == (*pictures_)[index]) {
                return int(index);
            }
        }
        return -1;
    }

    // The display's top-left in the compositor's device pixels, from the window's client area
    // in its logical coordinates.
    static QPoint displayOrigin(QPoint client, int scale) { return (client + kDisplayInClient) * scale; }

    static QTemporaryDir* folder_;
    static std::vector<QImage>* pictures_;
};

QTemporaryDir* UnderWeston::folder_ = nullptr;
std::vector<QImage>* UnderWeston::pictures_ = nullptr;

std::string scaleName(const ::testing::TestParamInfo<int>& scale) { return "Scale" + std::to_string(scale.param); }

class NativeWayland : public UnderWeston, public ::testing::WithParamInterface<int> {};

TEST_P(NativeWayland, TheWaylandPluginDrawsThePictureOneToOneInDevicePixels) {
    const int scale = GetParam();
    Compositor weston(Compositor::Backend::Headless, scale, kOutput);
    ASSERT_TRUE(weston.error().isEmpty()) << weston.error().toStdString();
    // Nothing but the compositor's socket, its runtime folder and a locale: no DISPLAY, no platform named.
    e2e::Program measure(weston.clientEnvironment(), kProgram);
    const auto view = weston.waitForView(measure.processId(), 20'000);
    ASSERT_TRUE(view) << "no window: " << measure.standardError().toStdString();
    EXPECT_EQ(platformPlugins(measure.processId()), QStringList{QStringLiteral("qwayland-generic")});
    // The whole window, Qt's own decoration included, is 1280 x 1048; Qt declares only the
    // client area under it opaque.
    EXPECT_EQ(view->position.size(), QSize(1280, 1048));
    ASSERT_FALSE(view->opaque.isEmpty());
    const QPoint origin = displayOrigin(view->opaque.topLeft(), scale);

    QImage screen;
    int shown = -2;
    const bool exact = e2e::waitUntil([&] {
        screen = weston.screenshot();
        return (shown = identify(screen.copy(QRect(origin, QSize(kSide, kSide))))) == 0;
    }, 20'000);
    ASSERT_EQ(screen.size(), kOutput * scale) << "the screenshot is in device pixels";
    const Difference d = difference(screen.copy(QRect(origin, QSize(kSide, kSide))), unfiltered());
    ASSERT_TRUE(exact) << "at scale " << scale << " the display shows picture " << shown << "; "
                       << d.share * 100 << " % of its pixels differ from Image100, by up to " << d.largest;
    // At scale 2 the display is 1714 device pixels wide: the picture in its top-left quarter,
    // the window's colour round it, no enlarged copy under it.
    EXPECT_TRUE(uniformOutsideSquare(screen.copy(QRect(origin, QSize(kSide, kSide) * scale)), kSide));
    std::cout << "native Wayland (" << platformPlugins(measure.processId()).join(QLatin1Char(' ')).toStdString()
              << "), scale " << scale << ": exact, 857 x 857 device pixels equal Image100\n";
}

INSTANTIATE_TEST_SUITE_P(Output, NativeWayland, ::testing::Values(1, 2), scaleName);

class ThroughXwayland : public UnderWeston, public ::testing::WithParamInterface<int> {};

// An X11 program on a Wayland desktop: the compositor scales its window as a whole.
TEST_P(ThroughXwayland, TheCompositorShowsTheX11WindowAsItScalesIt) {
    const int scale = GetParam();
    Compositor weston(Compositor::Backend::Headless, scale, kOutput, true);
    ASSERT_TRUE(weston.error().isEmpty()) << weston.error().toStdString();
    ASSERT_FALSE(weston.xDisplay().isEmpty());
    QProcessEnvironment environment = weston.clientEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), weston.xDisplay());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    e2e::Program measure(environment, kProgram);

    const ScopedDisplay display(weston.xDisplay());
    const QStringList windows = e2e::waitForWindows(kMainWindow, 20'000);
    ASSERT_EQ(windows.size(), 1) << measure.standardError().toStdString();
    EXPECT_EQ(platformPlugins(measure.processId()), QStringList{QStringLiteral("qxcb")});
    // Xwayland's root is the compositor's logical space; weston's frame round the window sets
    // no frame extents, so the client area stays 1280 x 1048.
    const QRect client = e2e::clientGeometry(windows.front());
    ASSERT_EQ(client.size(), QSize(1280, 1048));
    const QPoint origin = displayOrigin(client.topLeft(), scale);
    const QRect enlarged(origin, QSize(kSide, kSide) * scale);

    if (scale == 1) {
        int shown = -2;
        ASSERT_TRUE(e2e::waitUntil([&] {
            return (shown = identify(weston.screenshot().copy(enlarged))) == 0;
        }, 20'000)) << "through Xwayland at scale 1 the display shows picture " << shown;
        std::cout << "through Xwayland (qxcb), scale 1: exact\n";
        return;
    }

    // Settled: two screenshots in a row alike, and the display's area, taken back to the
    // picture's size, close to the picture.
    QImage previous;
    QImage area;
    ASSERT_TRUE(e2e::waitUntil([&] {
        area = weston.screenshot().copy(enlarged);
        const bool settled = area == previous && difference(halved(area), unfiltered()).mean < 4;
        previous = area;
        return settled;
    }, 20'000)) << "the X11 window's picture never settled on the screen";
    const Difference asPicture = difference(area.copy(0, 0, kSide, kSide), unfiltered());
    const Difference asBlocks = difference(area, doubled(unfiltered()));
    // Can fail: a compositor that drew X11 windows 1:1, or enlarged them without filtering.
    EXPECT_GT(asPicture.share, 0.5) << "through Xwayland at scale 2 the picture reached the screen 1:1";
    EXPECT_GT(asBlocks.share, 0.5) << "through Xwayland at scale 2 the picture is a 2 x 2 copy, unfiltered";
    EXPECT_GT(asBlocks.largest, 16);
    std::cout << "through Xwayland (qxcb), scale 2: resampled: the compositor enlarges the X11 window "
              << scale << "x with filtering; " << asBlocks.share * 100
              << " % of the device pixels differ from a 2 x 2 copy of Image100, by up to " << asBlocks.largest
              << ". This is why the package depends on qt6-wayland: with the native plugin Qt draws "
                 "the picture 1:1 in device pixels itself.\n";
}

INSTANTIATE_TEST_SUITE_P(Output, ThroughXwayland, ::testing::Values(1, 2), scaleName);

// Weston's x11 backend in this process's X server: keys typed there reach the program through
// the compositor, as a keyboard's do.
TEST_F(UnderWeston, KeysThroughTheCompositorAtScale2AndCClosesWithStatus0) {
    constexpr int scale = 2;
    Compositor weston(Compositor::Backend::X11, scale, kOutput);
    ASSERT_TRUE(weston.error().isEmpty()) << weston.error().toStdString();
    QString output;
    ASSERT_TRUE(e2e::waitUntil([&] {
        output = e2e::run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("weston")});
        return !output.isEmpty();
    }, 10'000));
    const QString westonWindow = output.section(QLatin1Char('\n'), 0, 0);
    const QRect westonArea = e2e::clientGeometry(westonWindow);
    ASSERT_EQ(westonArea.size(), kOutput * scale);

    // Weston holds the X server's focus before the window comes, so the window it activates
    // keeps the keyboard. The compositor draws its pointer: out of the way, in the output's
    // bottom-right corner.
    const QPoint corner = westonArea.bottomRight();
    e2e::run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(corner.x()), QString::number(corner.y())});
    e2e::run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), westonWindow});

    e2e::Program measure(weston.clientEnvironment(), kProgram);
    const auto view = weston.waitForView(measure.processId(), 20'000);
    ASSERT_TRUE(view) << "no window: " << measure.standardError().toStdString();
    EXPECT_EQ(platformPlugins(measure.processId()), QStringList{QStringLiteral("qwayland-generic")});
    ASSERT_FALSE(view->opaque.isEmpty());
    const QRect display(westonArea.topLeft() + displayOrigin(view->opaque.topLeft(), scale), QSize(kSide, kSide));
    const auto shown = [&] { return identify(e2e::grabScreen(display)); };
    const auto key = [](const QString& name) { e2e::run(QStringLiteral("xdotool"), {QStringLiteral("key"), name}); };

    int now = -2;
    ASSERT_TRUE(e2e::waitUntil([&] { return (now = shown()) == 0; }, 20'000)) << now;
    std::set<int> levels;
    int previous = 0;
    for (int trial = 1; trial <= 13; ++trial) {
        key(trial % 2 ? QStringLiteral("y") : QStringLiteral("n"));
        ASSERT_TRUE(e2e::waitUntil([&] { return (now = shown()) != previous && now != -1; }, 5'000))
            << "trial " << trial << ": the display shows no stimulus picture exactly";
        ASSERT_GE(now, 1) << "trial " << trial;
        EXPECT_TRUE(levels.insert(now).second) << "level index " << now << " shown twice";
        previous = now;
    }
    EXPECT_EQ(levels.size(), 13u);
    key(QStringLiteral("y"));
    ASSERT_TRUE(e2e::waitUntil([&] { return shown() == 0; }, 5'000)) << "the unfiltered picture after the 13th answer";

    key(QStringLiteral("c"));
    ASSERT_TRUE(measure.waitForExit(5'000)) << "c closes the window and ends the program";
    EXPECT_EQ(measure.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(measure.exitCode(), 0) << measure.standardError().toStdString();
}

} // namespace
} // namespace wayland
