// The application object: its title, its error box, and a handler that throws.

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "app/application.h"
#include "ui/form1.h"

namespace app {
namespace {

TEST(ApplicationTitle, FollowsTheFileName) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"MEASURE.EXE", "Measure"},
        {"C:/Program Files/Lab/MEASURE.EXE", "Measure"},
        {"/usr/bin/measure", "measure"},       // the first character stays as it is
        {"measure.tar.gz", "measure"},
        {"mEaSuRe", "measure"},
        {"MEASURE", "Measure"},
        {"x", "x"},
        {"ÉCRAN.EXE", "Écran"},
        {".hidden", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(applicationTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
    }
}

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Out of memory", "Out of memory."},
        {"Done.", "Done."},
        {"Range -", "Range -"},       // '-' (U+002D) lies below '.'
        {"Path /", "Path /."},        // '/' (U+002F) lies above
        {"12", "12."},
        {"", ""},
        {"メモリが不足しています", "メモリが不足しています."},
        {"終わり。", "終わり。."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
    }
}

// A generator that fails on demand, so a handler throws from inside the event loop.
class FailingRandom final : public trial::RandomSource {
public:
    void Randomize() override {}
    std::int32_t Random(std::int32_t n) override {
        if (failing) {
            throw std::runtime_error("generator failed");
        }
        return next++ % n;
    }
    bool failing = false;
    std::int32_t next = 0;
};

TEST(HandlerError, IsReportedInTheBoxAndTheLoopGoesOn) {
    auto* application = static_cast<Application*>(QCoreApplication::instance());
    QStringList reports;
    application->setErrorReporter([&](const QString& caption, const QString& text) {
        reports << caption + " | " + text;
    });

    ui::StimulusImages pictures;
    pictures.unfiltered = QImage(857, 857, QImage::Format_RGB32);
    pictures.unfiltered.fill(Qt::white);
    for (QImage& level : pictures.levels) {
        level = pictures.unfiltered;
    }
    auto random = std::make_unique<FailingRandom>();
    FailingRandom* generator = random.get();
    ui::TForm1 form(pictures, std::move(random));
    form.setErrorReporter([application](const QString& message) { application->reportError(message); });
    form.FormCreate(&form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (int i = 0; i < 14; ++i) {
        QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    }
    ASSERT_EQ(form.counter(), 14);
    ASSERT_TRUE(reports.isEmpty());

    // The next-set handler draws a new order first; the draw throws.
    generator->failing = true;
    auto* next = static_cast<QPushButton*>(form.control("BitBtn3"));
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.front(), application->title() + " | generator failed.");
    EXPECT_EQ(form.counter(), 14) << "nothing after the failure ran, nothing is undone";
    EXPECT_TRUE(form.isVisible());
    // The same through the keyboard: Enter on the focused next-set button.
    QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.back(), application->title() + " | generator failed.");

    // The loop went on: the window still answers.
    generator->failing = false;
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(form.counter(), 1);
    EXPECT_EQ(reports.size(), 2);
}

} // namespace
} // namespace app
