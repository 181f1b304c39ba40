#pragma once
// A program's window as other X clients see it: its two title properties, and the sizes it took
// from its creation to its first map and after. Its own connection to the X server, apart from
// Qt's, so it sees the server's events itself.

#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace e2e {

struct Titles {
    QString oldStyle;  // WM_NAME, decoded as its type says
    QByteArray oldStyleType;
    QString modern;    // _NET_WM_NAME, UTF-8
};

// The titles of the visible top-level window of the process; nullopt while it has none.
std::optional<Titles> titlesOfProcess(qint64 pid);

// Watches every top-level window from now on.
class MapWatch {
public:
    MapWatch();
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    struct Seen {
        QSize atFirstMap;            // the client's size when it was first mapped
        std::vector<QSize> later;    // every size it took after that
        QSize frame;                 // the window manager's frame extents, left + right by top + bottom
    };
    // Follows the windows of process `pid` for `milliseconds` after its first map; nullopt if none
    // was mapped in `timeoutMs`.
    std::optional<Seen> follow(qint64 pid, int timeoutMs, int milliseconds);

private:
    struct Connection;
    Connection* x_;
};

} // namespace e2e
