// Starts weston in a runtime folder of its own and reads its scene graph and screen from outside.
#include "compositor.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "desktop.h"

namespace wayland {
namespace {

// Passed to weston as --socket and to clients as WAYLAND_DISPLAY; it is resolved inside
// XDG_RUNTIME_DIR, which here is this compositor's own run folder.
const QString kSocket = QStringLiteral("wayland-test");

// No panel, so nothing but the background shares the output with the window; no blanking.
const char kConfiguration[] = "[core]\nidle-time=0\n[shell]\npanel-position=none\n";

// Captures 1 to 4 are two corners; the size is their difference, so (10, 20) -> (110, 70) becomes
// a 100 x 50 rectangle at (10, 20).
QRect rectangle(const QRegularExpressionMatch& match) {
    const QPoint from(match.captured(1).toInt(), match.captured(2).toInt());
    const QPoint to(match.captured(3).toInt(), match.captured(4).toInt());
    return {from, QSize(to.x() - from.x(), to.y() - from.y())};
}

} // namespace

Compositor::Compositor(Backend backend, int scale, QSize logicalSize, bool xwayland) : scale_(scale) {
    const QString runtime = folder_.filePath(QStringLiteral("run"));
    QDir().mkdir(runtime);
    // Owner-only access, as XDG_RUNTIME_DIR requires of a runtime folder.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile configuration(folder_.filePath(QStringLiteral("weston.ini")));
    configuration.open(QIODevice::WriteOnly);
    configuration.write(kConfiguration);
    configuration.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Weston does not inherit a connection to an outer Wayland session; the headless backend loses
    // DISPLAY too, while the x11 backend keeps it to open its window there.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_SOCKET"));
    if (backend == Backend::Headless) {
        environment.remove(QStringLiteral("DISPLAY"));
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    weston_.setProcessEnvironment(environment);
    // Both channels go to weston.out in the temporary folder, where they can still be read after a
    // failure.
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    weston_.setStandardOutputFile(folder_.filePath(QStringLiteral("weston.out")));
    QStringList arguments{
        backend == Backend::Headless ? QStringLiteral("--backend=headless-backend.so") : QStringLiteral("--backend=x11-backend.so"),
        QStringLiteral("--use-pixman"),
        QStringLiteral("--width=%1").arg(logicalSize.width()),
        QStringLiteral("--height=%1").arg(logicalSize.height()),
        QStringLiteral("--scale=%1").arg(scale),
        QStringLiteral("--socket=") + kSocket,
        // The screenshot and scene-graph interfaces are only offered with it.
        QStringLiteral("--debug"),
        QStringLiteral("--config=") + configuration.fileName(),
        QStringLiteral("--log=") + folder_.filePath(QStringLiteral("weston.log")),
    };
    if (xwayland) {
        arguments << QStringLiteral("--xwayland");
    }
    weston_.start(QStringLiteral("weston"), arguments);
    // Fails only if the program cannot be launched; error_ then holds Qt's reason and the
    // readiness wait is skipped.
    if (!weston_.waitForStarted()) {
        error_ = QStringLiteral("weston did not start: ") + weston_.errorString();
        return;
    }
    // Ready once the desktop shell has put its background on the output.
    const bool ready = e2e::waitUntil([&] {
        // Ends the wait early when weston has exited; the state check after the wait tells this
        // apart from readiness.
        if (weston_.state() != QProcess::Running) {
            return true;
        }
        for (const View& view : views()) {
            // The background is the view with role "(null)" covering the whole logical size, e.g.
            // 1300 x 1100 even at scale 2, since the scene graph is logical.
            if (view.role == QLatin1String("(null)") && view.position.size() == logicalSize) {
                return true;
            }
        }
        return false;
    }, 20'000);
    // On a timeout or an early exit, error_ carries the whole weston.log.
    if (!ready || weston_.state() != QProcess::Running) {
        QFile log(folder_.filePath(QStringLiteral("weston.log")));
        log.open(QIODevice::ReadOnly);
        error_ = QStringLiteral("weston is not ready:\n") + QString::fromUtf8(log.readAll());
    }
}

Compositor::~Compositor() {
    weston_.terminate();
    // Weston gets 5 s to end after terminate before it is killed.
    if (!weston_.waitForFinished(5'000)) {
        weston_.kill();
        weston_.waitForFinished();
    }
}

QProcessEnvironment Compositor::clientEnvironment() const {
    // Built from an empty environment, not the system one, so a client sees nothing of the outer
    // session.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

// Rereads the whole log on each call; the result is empty until Xwayland has logged its display.
QString Compositor::xDisplay() const {
    QFile log(folder_.filePath(QStringLiteral("weston.log")));
    log.open(QIODevice::ReadOnly);
    const auto match = QRegularExpression(QStringLiteral("xserver listening on display (:\\d+)"))
                           .match(QString::fromUtf8(log.readAll()));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString Compositor::runClient(const QString& program, const QStringList& arguments, const QString& folder) const {
    QProcess client;
    client.setProcessEnvironment(clientEnvironment());
    if (!folder.isEmpty()) {
        client.setWorkingDirectory(folder);
    }
    client.start(program, arguments);
    // A timeout of 10 s, a crash and a nonzero exit all return an empty string; the kill and wait
    // keep the QProcess from being destroyed while its program runs.
    if (!client.waitForFinished(10'000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        client.kill();
        client.waitForFinished();
        return {};
    }
    return QString::fromUtf8(client.readAllStandardOutput());
}

std::vector<View> Compositor::views() const {
    // Each header line starts a View; the position and opaque lines after it fill in the latest
    // one.
    static const QRegularExpression header(QStringLiteral("^\\s*View \\d+ \\(role ([^,]+), PID (\\d+)"));
    static const QRegularExpression position(
        QStringLiteral("^\\s*position: \\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)"));
    static const QRegularExpression opaque(
        QStringLiteral("^\\s*\\[opaque: \\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)\\]"));
    std::vector<View> views;
    for (const QString& line : runClient(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")}).split(QLatin1Char('\n'))) {
        if (const auto view = header.match(line); view.hasMatch()) {
            views.push_back({view.captured(1), view.captured(2).toLongLong(), {}, {}});
        } else if (views.empty()) {
            continue;
        } else if (const auto surface = position.match(line); surface.hasMatch()) {
            views.back().position = rectangle(surface);
        } else if (const auto declared = opaque.match(line); declared.hasMatch()) {
            views.back().opaque = rectangle(declared);
        }
    }
    return views;
}

std::optional<View> Compositor::waitForView(qint64 processId, int timeoutMs) const {
    std::optional<View> found;
    // Polls the scene graph until a toplevel of that process appears; when several match, the last
    // one listed wins.
    e2e::waitUntil([&] {
        for (const View& view : views()) {
            if (view.role == QLatin1String("xdg_toplevel") && view.processId == processId) {
                found = view;
            }
        }
        return found.has_value();
    }, timeoutMs);
    return found;
}

// weston-screenshooter writes one PNG named after the time into its working folder.
QImage Compositor::screenshot() const {
    // A fresh folder for each call inside folder_, so the one PNG counted is this call's; it is
    // removed when shots goes out of scope.
    QTemporaryDir shots(folder_.filePath(QStringLiteral("shot-XXXXXX")));
    runClient(QStringLiteral("weston-screenshooter"), {}, shots.path());
    const QStringList files = QDir(shots.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    // No file or several files give a null image.
    if (files.size() != 1) {
        return {};
    }
    return QImage(QDir(shots.path()).filePath(files.front())).convertToFormat(QImage::Format_RGB32);
}

} // namespace wayland
