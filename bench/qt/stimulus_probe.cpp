#include "stimulus_probe.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "x_display.h"

namespace bench {

StimulusProbe::StimulusProbe(QWidget& window, QWidget& display, ShownPicture shown)
    : window_(window), display_(display), shown_(std::move(shown)) {
    QCoreApplication::instance()->installEventFilter(this);
}

StimulusProbe::~StimulusProbe() { QCoreApplication::instance()->removeEventFilter(this); }

void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool StimulusProbe::waitUntilReady(int timeoutMs) {
    const double deadline = now() + timeoutMs / 1000.0;
    while (paints_ == 0 || QApplication::activeWindow() != &window_) {
        if (now() > deadline) {
            return false;
        }
        pause(10);
    }
    return true;
}

std::optional<StimulusProbe::Times> StimulusProbe::time(const std::function<void()>& send, int timeoutMs) {
    before_ = shown_();
    start_.reset();
    updateBegan_.reset();
    paintBegan_.reset();
    painted_.reset();
    result_.reset();
    armed_ = true;
    QEventLoop loop;
    stopWaiting_ = [&loop] { loop.quit(); };
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    send();
    loop.exec();
    stopWaiting_ = nullptr;
    armed_ = false;
    return result_;
}

bool StimulusProbe::belongsToWindow(QObject* watched) const {
    if (watched->isWidgetType()) {
        return static_cast<QWidget*>(watched)->window() == &window_;
    }
    return watched == window_.windowHandle();
}

void StimulusProbe::deliver(QObject* watched, QEvent* event, bool& delivering) {
    delivering = true;
    QCoreApplication::sendEvent(watched, event);
    delivering = false;
}

void StimulusProbe::finish(double flushed) {
    const double update = updateBegan_.value_or(*paintBegan_);
    result_ = Times{update - *start_, *paintBegan_ - *start_, *painted_ - *start_, flushed - *start_};
    armed_ = false;
    if (stopWaiting_) {
        stopWaiting_();
    }
}

bool StimulusProbe::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
        if (armed_ && !start_ && belongsToWindow(watched)) {
            start_ = now();
        }
        return false;
    case QEvent::Paint: {
        if (&display_ != watched || paintDelivering_) {
            return false;
        }
        const double began = now();
        deliver(watched, event, paintDelivering_);
        ++paints_;
        if (armed_ && start_ && !painted_ && shown_() != before_) {
            painted_ = now();
            paintBegan_ = began;
            if (!updateDelivering_) {
                finish(*painted_); // painted outside a window update: nothing more to wait for
            }
        }
        return true;
    }
    case QEvent::UpdateRequest: {
        if (&window_ != watched || updateDelivering_) {
            return false;
        }
        if (armed_ && start_ && !painted_) {
            updateBegan_ = now();
        }
        deliver(watched, event, updateDelivering_);
        if (armed_ && painted_) {
            finish(now());
        }
        return true;
    }
    default: return false;
    }
}

} // namespace bench
