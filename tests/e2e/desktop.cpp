#include "desktop.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QThread>

namespace e2e {

QString run(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool waitUntil(const std::function<bool()>& predicate, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

QStringList waitForWindows(const QString& titlePattern, int timeoutMs) {
    QStringList ids;
    waitUntil([&] {
        ids = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), titlePattern})
                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return !ids.isEmpty();
    }, timeoutMs);
    return ids;
}

bool windowShown(const QString& windowId) {
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId})
        .contains(QLatin1String("Map State: IsViewable"));
}

// From xwininfo: xdotool's position of a window that a window manager has framed counts the
// frame's offset twice.
QRect clientGeometry(const QString& windowId) {
    QRect r;
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed();
        const int value = line.section(QLatin1Char(':'), 1).trimmed().toInt();
        if (key == QLatin1String("Absolute upper-left X")) r.moveLeft(value);
        if (key == QLatin1String("Absolute upper-left Y")) r.moveTop(value);
        if (key == QLatin1String("Width")) r.setWidth(value);
        if (key == QLatin1String("Height")) r.setHeight(value);
    }
    return r;
}

QImage grabScreen(const QRect& area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

namespace {

// This process's environment without QT_QPA_PLATFORM, with the changes: NAME=VALUE sets, -NAME removes.
QProcessEnvironment changedEnvironment(const QStringList& environmentChanges) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const QString& change : environmentChanges) {
        if (change.startsWith(QLatin1Char('-'))) {
            environment.remove(change.mid(1));
        } else {
            environment.insert(change.section(QLatin1Char('='), 0, 0), change.section(QLatin1Char('='), 1));
        }
    }
    return environment;
}

} // namespace

Program::Program(const QString& path, const QStringList& environmentChanges, const QStringList& arguments)
    : Program(changedEnvironment(environmentChanges), path, arguments) {}

Program::Program(const QProcessEnvironment& environment, const QString& path, const QStringList& arguments) {
    process_.setProcessEnvironment(environment);
    process_.start(path, arguments);
    process_.waitForStarted();
}

Program::~Program() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool Program::waitForExit(int timeoutMs) { return process_.waitForFinished(timeoutMs); }

} // namespace e2e
