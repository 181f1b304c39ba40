#pragma once
// The real program in an X server, driven as a participant would: xdotool for keys and windows,
// the screen's own pixels for what is shown.

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <QProcessEnvironment>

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

// The program under test, started with the given environment changes ("NAME=value", "-NAME"), or
// with exactly the given environment.
class Program {
public:
    explicit Program(const QString& path, const QStringList& environmentChanges = {}, const QStringList& arguments = {});
    static std::unique_ptr<Program> withOnly(const QString& path, const QStringList& environment);
    ~Program();
    bool waitForExit(int timeoutMs);
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    qint64 pid() const { return process_.processId(); }
    int exitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    QByteArray standardError() { return process_.readAllStandardError(); }

private:
    Program() = default;
    void start(const QString& path, const QProcessEnvironment& environment, const QStringList& arguments);

    QProcess process_;
};

} // namespace e2e
