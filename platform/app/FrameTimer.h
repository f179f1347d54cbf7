#pragma once
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

#include <functional>

namespace orv {

// Runs a control's layout or repaint work at most once a frame, however often its data
// changes: Schedule() asks for a run within a frame of the last one, RunNow() does pending
// work at once (for input handlers that must see it up to date).
class TFrameTimer : public QObject {
public:
    static constexpr qint64 kFrameMs = 16;

    TFrameTimer(QObject* owner, std::function<void()> work);

    void Schedule();
    void RunNow();
    bool Pending() const { return pending_; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::function<void()> work_;
    QBasicTimer timer_;
    QElapsedTimer last_;
    bool pending_ = false;
};

}  // namespace orv
