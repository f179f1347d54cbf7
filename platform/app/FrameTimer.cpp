/*
 * Folds repeated requests into one timed run, which the timer event or a direct RunNow() carries
 * out.
 */
#include "platform/app/FrameTimer.h"

#include <QTimerEvent>

#include <algorithm>

namespace orv {

TFrameTimer::TFrameTimer(QObject* owner, std::function<void()> work) : QObject(owner), work_(std::move(work)) {}

void TFrameTimer::Schedule() {
    if (pending_) return;
    pending_ = true;
    // A request 5 ms after the last run began waits 11 ms; the very first waits 0.
    const qint64 since = last_.isValid() ? last_.elapsed() : kFrameMs;
    timer_.start(static_cast<int>(std::max<qint64>(0, kFrameMs - since)), this);
}

void TFrameTimer::RunNow() {
    if (!pending_) return;
    // Cleared before the work runs, so that work_ may itself call Schedule().
    pending_ = false;
    timer_.stop();
    last_.start();
    work_();
}

void TFrameTimer::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_.timerId())
        RunNow();
    else
        QObject::timerEvent(event);
}

}  // namespace orv
