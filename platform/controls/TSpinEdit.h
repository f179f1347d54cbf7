#pragma once
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <cstdint>

namespace orv {

// An edit field for a whole number with up and down buttons. The buttons and the up and
// down keys step by 1 and stop at MinValue and MaxValue. The text may hold any typed number:
// Value reads it as a 32-bit integer, and a text that is none reads as MinValue. The value
// setter keeps the value within MinValue..MaxValue (no limit when they are equal), and so
// does the focus leaving for another control of the window; a menu opening or another
// window becoming active leaves the typed text as it is.
class TSpinEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int Value READ Value WRITE setValue)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return minValue_; }
    void setMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    void setMaxValue(int value) { maxValue_ = value; }

    int Value() const;
    void setValue(int value);

    QString Text() const { return edit_->text(); }
    QLineEdit* Edit() const { return edit_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int CheckValue(std::int64_t value) const;
    void Step(int delta);

    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int minValue_ = 0;
    int maxValue_ = 0;
};

// The whole of `text` as a 32-bit integer (leading blanks and one sign allowed); false when
// it is none or out of range.
bool ParseInt32(const QString& text, int& value);

}  // namespace orv
