#pragma once
#include <QTimer>
#include <QWidget>

namespace orv {

// A timer that a form stores like a control: it is never shown, takes no focus and sits in
// no layout. While Enabled it emits Timer() every Interval milliseconds, from its creation on.
class TTimer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Interval READ Interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledTimer)

public:
    explicit TTimer(QWidget* parent = nullptr);

    int Interval() const { return timer_.interval(); }
    void setInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void setEnabledTimer(bool enabled);

signals:
    void Timer();

private:
    void Restart();

    QTimer timer_;
    bool enabled_ = true;
};

}  // namespace orv
