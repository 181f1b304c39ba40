#include "x_window_watch.h"

#include <QElapsedTimer>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <map>
#include <poll.h>

namespace e2e {
namespace {

std::optional<long> cardinal(Display* d, Window w, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) != Success || data == nullptr || items == 0) {
        if (data != nullptr) {
            XFree(data);
        }
        return std::nullopt;
    }
    const long value = reinterpret_cast<long*>(data)[0];
    XFree(data);
    return value;
}

std::vector<long> cardinals(Display* d, Window w, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 16, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success && data != nullptr) {
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + items);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

// Every descendant of the root with the process's id and a viewable map state.
std::optional<Window> windowOfProcess(Display* d, Window under, qint64 pid) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d, under, &root, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (cardinal(d, children[i], "_NET_WM_PID") == pid && XGetWindowAttributes(d, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
            found = children[i];
        } else {
            found = windowOfProcess(d, children[i], pid);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

} // namespace

std::optional<Titles> titlesOfProcess(qint64 pid) {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        return std::nullopt;
    }
    std::optional<Titles> titles;
    if (const std::optional<Window> w = windowOfProcess(d, DefaultRootWindow(d), pid)) {
        Titles t;
        XTextProperty name{};
        if (XGetWMName(d, *w, &name) != 0 && name.value != nullptr) {
            char* typeName = XGetAtomName(d, name.encoding);
            t.oldStyleType = typeName;
            XFree(typeName);
            char** list = nullptr;
            int count = 0;
            if (XmbTextPropertyToTextList(d, &name, &list, &count) >= Success && count > 0) {
                t.oldStyle = QString::fromLocal8Bit(list[0]);
            }
            if (list != nullptr) {
                XFreeStringList(list);
            }
            XFree(name.value);
        }
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, *w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                               XInternAtom(d, "UTF8_STRING", False), &type, &format, &items, &after, &data) == Success &&
            data != nullptr) {
            t.modern = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(items));
            XFree(data);
        }
        titles = t;
    }
    XCloseDisplay(d);
    return titles;
}

struct MapWatch::Connection {
    Display* display = nullptr;
};

MapWatch::MapWatch() : x_(new Connection) {
    x_->display = XOpenDisplay(nullptr);
    if (x_->display != nullptr) {
        XSelectInput(x_->display, DefaultRootWindow(x_->display), SubstructureNotifyMask);
        XSync(x_->display, False);
    }
}

MapWatch::~MapWatch() {
    if (x_->display != nullptr) {
        XCloseDisplay(x_->display);
    }
    delete x_;
}

std::optional<MapWatch::Seen> MapWatch::follow(qint64 pid, int timeoutMs, int milliseconds) {
    Display* d = x_->display;
    if (d == nullptr) {
        return std::nullopt;
    }
    std::map<Window, QSize> sizes; // every top-level window created since, with its size now
    std::optional<Window> ours;
    Seen seen;
    QElapsedTimer clock;
    clock.start();
    qint64 mappedAt = -1;
    for (;;) {
        const qint64 now = clock.elapsed();
        if ((mappedAt < 0 && now > timeoutMs) || (mappedAt >= 0 && now > mappedAt + milliseconds)) {
            break;
        }
        if (XPending(d) == 0) {
            pollfd wait{ConnectionNumber(d), POLLIN, 0};
            poll(&wait, 1, 10);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        switch (e.type) {
        case CreateNotify:
            if (e.xcreatewindow.parent == DefaultRootWindow(d)) {
                // From now on its own changes come to this connection too.
                XSelectInput(d, e.xcreatewindow.window, StructureNotifyMask);
                sizes[e.xcreatewindow.window] = QSize(e.xcreatewindow.width, e.xcreatewindow.height);
            }
            break;
        case ConfigureNotify:
            if (sizes.count(e.xconfigure.window) != 0) {
                const QSize size(e.xconfigure.width, e.xconfigure.height);
                if (ours == e.xconfigure.window && mappedAt >= 0 && size != sizes[e.xconfigure.window]) {
                    seen.later.push_back(size);
                }
                sizes[e.xconfigure.window] = size;
            }
            break;
        case MapNotify:
            if (!ours && sizes.count(e.xmap.window) != 0 && cardinal(d, e.xmap.window, "_NET_WM_PID") == pid) {
                ours = e.xmap.window;
                seen.atFirstMap = sizes[e.xmap.window];
                mappedAt = clock.elapsed();
            }
            break;
        default: break;
        }
    }
    if (!ours) {
        return std::nullopt;
    }
    const std::vector<long> frame = cardinals(d, *ours, "_NET_FRAME_EXTENTS");
    if (frame.size() == 4) {
        seen.frame = QSize(int(frame[0] + frame[1]), int(frame[2] + frame[3]));
    }
    return seen;
}

} // namespace e2e
