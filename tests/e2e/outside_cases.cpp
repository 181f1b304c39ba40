#include "outside_cases.h"

#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

namespace e2e::cases {
namespace {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

// The program started, its one main window found and showing the unfiltered picture.
struct Started {
    std::unique_ptr<Program> program;
    QString window;
};

AssertionResult start(const Launcher& launcher, const Stimuli& stimuli, Started& out) {
    out.program = launcher.start(launcher.program());
    const QStringList windows = waitForWindows(kMainWindowTitle, launcher.startSeconds() * 1000);
    if (windows.size() != 1) {
        return AssertionFailure() << windows.size() << " main windows";
    }
    out.window = windows.front();
    const QRect display = displayOf(out.window);
    if (!waitUntil([&] { return stimuli.identify(grabScreen(display)) == 0; }, 20'000)) {
        return AssertionFailure() << "the display never showed the unfiltered picture";
    }
    return AssertionSuccess();
}

AssertionResult closeWithC(const Launcher& launcher, Started& started) {
    launcher.key(started.window, QStringLiteral("c"));
    if (!started.program->waitForExit(20'000)) {
        return AssertionFailure() << "c did not close the window";
    }
    return started.program->exitCode() == 0 ? AssertionSuccess()
                                            : AssertionFailure() << "exit status " << started.program->exitCode();
}

void xdotool(const QStringList& arguments) { run(QStringLiteral("xdotool"), arguments); }

} // namespace

// Held past the X server's repeat delay, Space clicks the start button once, when it is let go:
// the set then needs exactly 13 answers to finish.
AssertionResult heldSpaceClicksOnce(const Launcher& launcher, const Stimuli& stimuli) {
    Started s;
    if (AssertionResult ok = start(launcher, stimuli, s); !ok) {
        return ok;
    }
    launcher.key(s.window, QStringLiteral("shift")); // focus the window the launcher's way
    xdotool({QStringLiteral("keydown"), QStringLiteral("space")});
    QThread::msleep(2'000); // three times the repeat delay: about 35 repeats
    xdotool({QStringLiteral("keyup"), QStringLiteral("space")});
    const QRect display = displayOf(s.window);
    if (!waitUntil([&] { return stimuli.identify(grabScreen(display)) >= 1; }, 10'000)) {
        return AssertionFailure() << "Space let go showed no stimulus";
    }
    QThread::msleep(300); // any late click would show by now
    const int answers = answersToFinishTheSet(launcher, stimuli, s.window);
    if (answers != 13) {
        return AssertionFailure() << "the set finished after " << answers << " answers, so the held Space clicked "
                                  << 14 - answers << " times";
    }
    return closeWithC(launcher, s);
}

// The status label reads "元の画像" only before the first set: the next-set button goes straight
// from the finished screen to trial 1, and no frame in between shows the state before a set.
AssertionResult statusShowsNoStateBetweenSets(const Launcher& launcher, const Stimuli& stimuli) {
    Started s;
    if (AssertionResult ok = start(launcher, stimuli, s); !ok) {
        return ok;
    }
    const QRect status = statusLabelOf(s.window);
    const QImage beforeASet = grabScreen(status);
    for (int set = 1; set <= 3; ++set) {
        if (answersToFinishTheSet(launcher, stimuli, s.window) != 14 - (set == 1 ? 0 : 1)) {
            return AssertionFailure() << "set " << set << " did not run through";
        }
        // Enter presses the focused next-set button while the label is grabbed frame by frame.
        launcher.key(s.window, QStringLiteral("shift"));
        QProcess enter;
        enter.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        QElapsedTimer watched;
        watched.start();
        int frames = 0;
        bool trialOne = false;
        while (watched.elapsed() < 1'500 && !(trialOne && watched.elapsed() > 500)) {
            const QImage frame = grabScreen(status);
            ++frames;
            if (frame == beforeASet) {
                return AssertionFailure() << "set " << set << ": frame " << frames << " shows the state before a set";
            }
            trialOne = trialOne || stimuli.identify(grabScreen(displayOf(s.window))) >= 1;
        }
        enter.waitForFinished();
        if (!trialOne) {
            return AssertionFailure() << "set " << set << ": Enter did not start the next set";
        }
    }
    return closeWithC(launcher, s);
}

// With a US international layout, a dead key then y types ý, and a dead key then c types a
// composed c: neither answers nor closes. The next y answers.
AssertionResult deadKeysComposeAndAnswerNothing(const Launcher& launcher, const Stimuli& stimuli) {
    run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us"), QStringLiteral("-variant"),
                                      QStringLiteral("intl")});
    struct Restore {
        ~Restore() { run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")}); }
    } restore;
    Started s;
    if (AssertionResult ok = start(launcher, stimuli, s); !ok) {
        return ok;
    }
    const QRect display = displayOf(s.window);
    for (const char* letter : {"y", "c", "n", "Y"}) {
        launcher.key(s.window, QStringLiteral("dead_acute"));
        launcher.key(s.window, QString::fromLatin1(letter));
        QThread::msleep(400);
        if (!s.program->isRunning()) {
            return AssertionFailure() << "dead key then " << letter << " closed the window";
        }
        if (stimuli.identify(grabScreen(display)) != 0) {
            return AssertionFailure() << "dead key then " << letter << " answered";
        }
    }
    launcher.key(s.window, QStringLiteral("y"));
    if (!waitUntil([&] { return stimuli.identify(grabScreen(display)) >= 1; }, 10'000)) {
        return AssertionFailure() << "y after the composed characters did not answer";
    }
    return closeWithC(launcher, s);
}

// Narrowed to 900 x 700 the window shows scroll bars, and the wheel over it scrolls it, down and
// back up.
AssertionResult wheelScrollsANarrowedWindow(const Launcher& launcher, const Stimuli& stimuli) {
    Started s;
    if (AssertionResult ok = start(launcher, stimuli, s); !ok) {
        return ok;
    }
    xdotool({QStringLiteral("windowsize"), s.window, QStringLiteral("900"), QStringLiteral("700")});
    if (!waitUntil([&] { return clientGeometry(s.window).height() < 720; }, 10'000)) {
        return AssertionFailure() << "the window was not narrowed";
    }
    const std::optional<int> before = scrolledBy(stimuli, s.window);
    if (before != 0) {
        return AssertionFailure() << "scrolled before the wheel turned";
    }
    const QRect client = clientGeometry(s.window);
    QCursor::setPos(client.topLeft() + QPoint(600, 400)); // over the display
    launcher.key(s.window, QStringLiteral("shift"));
    const auto turn = [&](const char* button) {
        xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("--delay"),
                 QStringLiteral("50"), QString::fromLatin1(button)});
    };
    turn("5");
    std::optional<int> down;
    if (!waitUntil([&] { return (down = scrolledBy(stimuli, s.window)).value_or(0) > 0; }, 5'000)) {
        return AssertionFailure() << "the wheel turned down did not scroll the window";
    }
    turn("4");
    if (!waitUntil([&] { return scrolledBy(stimuli, s.window) == 0; }, 5'000)) {
        return AssertionFailure() << "the wheel turned back did not scroll back from " << *down;
    }
    return closeWithC(launcher, s);
}

// The fatal box of a start-up with a damaged picture record, copied with Ctrl+C as a user would:
// its message is Japanese and says why.
AssertionResult fatalBoxSaysWhyInJapanese(const Launcher& launcher, const QString& damagedProgram) {
    std::unique_ptr<Program> measure = launcher.start(damagedProgram);
    const QStringList boxes = waitForWindows(QStringLiteral("^Measure$"), launcher.startSeconds() * 1000);
    if (boxes.size() != 1) {
        return AssertionFailure() << "no fatal box titled after the file";
    }
    QString copied;
    const bool gotText = waitUntil([&] {
        copied = launcher.boxText(boxes.front(), QStringLiteral("Measure"));
        return copied.contains(QStringLiteral("メインウィンドウを作成できませんでした。"));
    }, 15'000);
    if (!gotText) {
        return AssertionFailure() << "the box's text, copied: \"" << copied.toStdString() << '"';
    }
    if (!copied.contains(QStringLiteral("埋め込まれた刺激画像が壊れているため、読み込めません。"))) {
        return AssertionFailure() << "the box does not say why: " << copied.toStdString();
    }
    for (const char* english : {"offset", "bitmap", "expected", "cannot"}) {
        if (copied.contains(QLatin1String(english), Qt::CaseInsensitive)) {
            return AssertionFailure() << "English in the box: " << copied.toStdString();
        }
    }
    launcher.key(boxes.front(), QStringLiteral("Return"));
    if (!measure->waitForExit(20'000)) {
        return AssertionFailure() << "the program did not end after the box";
    }
    return measure->exitCode() == 1 ? AssertionSuccess() : AssertionFailure() << "exit status " << measure->exitCode();
}

} // namespace e2e::cases
