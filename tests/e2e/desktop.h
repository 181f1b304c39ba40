#pragma once
// The real program in an X server, driven as a participant would: xdotool for keys and windows,
// the screen's own pixels for what is shown.

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <chrono>
#include <functional>

namespace e2e {

// Runs a command to its end and returns what it printed; empty when it failed.
QString run(const QString& program, const QStringList& arguments, int timeoutMs = 10'000);

// Window ids whose title matches the regular expression, waiting up to timeoutMs for one.
QStringList waitForWindows(const QString& titlePattern, int timeoutMs);

// Whether the window still exists and is mapped. A search by title cannot tell this: a window
// destroyed while xdotool walks the tree fails the whole search, which then looks like no window.
bool windowShown(const QString& windowId);

// The window's client area on the screen.
QRect clientGeometry(const QString& windowId);

// The root window's pixels in that rectangle, 0xFFRRGGBB.
QImage grabScreen(const QRect& area);

// Polls until the predicate holds; false on timeout.
bool waitUntil(const std::function<bool()>& predicate, int timeoutMs);

// The program under test, started with the given environment changes.
class Program {
public:
    explicit Program(const QString& path, const QStringList& environmentChanges = {}, const QStringList& arguments = {});
    // Started with exactly this environment, nothing inherited.
    Program(const QProcessEnvironment& environment, const QString& path, const QStringList& arguments = {});
    ~Program();
    qint64 processId() const { return process_.processId(); }
    bool waitForExit(int timeoutMs);
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    int exitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    QByteArray standardError() { return process_.readAllStandardError(); }

private:
    QProcess process_;
};

} // namespace e2e
