#pragma once
// Times one change of stimulus inside the window's process, around the real window and its real
// display, without touching either: an application-wide event filter, installed after the
// window's own keyboard routing so that it sees every event first.
//
// The clock starts when Qt first hands the key (its shortcut check or the press) or the click's
// release to the window, and stops at the end of the display's paint that shows a different
// picture; a second reading at the end of the update that painted it and handed the frame to
// the X server.

#include <QObject>
#include <functional>
#include <optional>

class QWidget;

namespace bench {

class StimulusProbe final : public QObject {
public:
    // Seconds from the key or click; the first two say where the time goes.
    struct Times {
        double toUpdate;     // the window's update begins
        double toPaintBegin; // the display's paint begins
        double toPainted;
        double toFlushed;
    };
    // Which picture the display holds, as the address of its pixels.
    using ShownPicture = std::function<const void*()>;

    StimulusProbe(QWidget& window, QWidget& display, ShownPicture shown);
    ~StimulusProbe() override;

    // Runs the event loop until the window is active and its display has painted once.
    bool waitUntilReady(int timeoutMs);
    // Arms the clock, calls `send` (which makes the key or click), and runs the event loop until
    // the new picture is painted; nothing if it is not within timeoutMs.
    std::optional<Times> time(const std::function<void()>& send, int timeoutMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToWindow(QObject* watched) const;
    // Delivers the event now, with this filter out of the way, so the time after it is known.
    void deliver(QObject* watched, QEvent* event, bool& delivering);
    void finish(double flushed);

    QWidget& window_;
    QWidget& display_;
    ShownPicture shown_;
    int paints_ = 0;
    bool paintDelivering_ = false;
    bool updateDelivering_ = false;

    bool armed_ = false;
    const void* before_ = nullptr;
    std::optional<double> start_;
    std::optional<double> updateBegan_;
    std::optional<double> paintBegan_;
    std::optional<double> painted_;
    std::optional<Times> result_;
    std::function<void()> stopWaiting_;
};

// Runs the event loop for that long.
void pause(int ms);

} // namespace bench
