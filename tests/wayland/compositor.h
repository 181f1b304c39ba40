#pragma once
// A weston compositor of the test's own, read from outside: its scene graph and screenshots through
// its debug interface, the X server it starts for X11 clients.

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace wayland {

// One surface on screen as weston's scene graph lists it, in the compositor's logical coordinates.
struct View {
    QString role;   // "xdg_toplevel" for a Wayland window, "(null)" for an X11 one
    qint64 processId = 0;
    QRect position; // the surface
    QRect opaque;   // the part its client declared opaque; empty if none
};

class Compositor {
public:
    enum class Backend { Headless, X11 };

    // Starts weston with the pixman renderer and one output of logicalSize at the scale; the X11
    // backend opens its window on this process's DISPLAY. xwayland: an X server for X11 clients.
    Compositor(Backend backend, int scale, QSize logicalSize, bool xwayland = false);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // Empty once it runs with its desktop shell; what went wrong otherwise.
    const QString& error() const { return error_; }
    int scale() const { return scale_; }

    // All that a client of it needs and nothing else: its socket and runtime folder, a locale.
    QProcessEnvironment clientEnvironment() const;
    // Xwayland's display (":1"); empty unless started with it.
    QString xDisplay() const;

    std::vector<View> views() const;
    // The toplevel surface of that process, waiting up to timeoutMs for it.
    std::optional<View> waitForView(qint64 processId, int timeoutMs) const;
    // The whole output in device pixels, RGB32; null when the screenshot failed.
    QImage screenshot() const;

private:
    QString runClient(const QString& program, const QStringList& arguments, const QString& folder = {}) const;

    int scale_;
    QTemporaryDir folder_;
    QProcess weston_;
    QString error_;
};

} // namespace wayland
