/*
 * Forwards the timeouts of an inner QTimer as Timer(); each change of a property goes through
 * Restart(), which begins a full new interval.
 */
#include "platform/controls/TTimer.h"

namespace orv {

TTimer::TTimer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &TTimer::Timer);
    Restart();
}

void TTimer::setInterval(int milliseconds) {
    timer_.setInterval(milliseconds);
    Restart();
}

void TTimer::setEnabledTimer(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void TTimer::Restart() {
    // A QTimer with interval 0 fires on every pass of the event loop; here 0 means stopped.
    if (enabled_ && timer_.interval() > 0)
        timer_.start();
    else
        timer_.stop();
}

}  // namespace orv
