/*
 * Wraps a line edit and two buttons around one value whose only store is the edit's text. Value()
 * parses that text on each call and setValue() writes it back within the limits. Buttons and arrow
 * keys both go through Step(), which reads, adds and writes. Changing the limits does not touch
 * the text; it is adjusted at the next step, set or loss of focus.
 */
#include "platform/controls/TSpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <limits>

namespace orv {
namespace {
constexpr int kButtonWidth = 15;
}  // namespace

// Writes `value` only on success, so a caller's default survives a failure. A sign alone, an empty
// text and trailing blanks all fail.
bool ParseInt32(const QString& text, int& value) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    if (i == text.size()) return false;
    std::int64_t result = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return false;
        result = result * 10 + (c - u'0');
        // Lets the magnitude 2147483648 through, since it is valid after a minus sign; the range
        // check below rejects it without one. Stopping here also keeps a long row of digits from
        // overflowing the 64-bit result.
        if (result > std::int64_t(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (negative) result = -result;
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(result);
    return true;
}

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the control lands in the edit, which is why key and focus events are watched
    // there.
    setFocusProxy(edit_);
    // Digits and a sign only, as in the original field; the range is not checked while typing.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?[0-9]*")), edit_));
    edit_->installEventFilter(this);
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setIconSize(QSize(7, 4));
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    setValue(0);
}

int TSpinEdit::CheckValue(std::int64_t value) const {
    if (minValue_ == maxValue_) return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // std::clamp needs ordered bounds. With MinValue 10 and MaxValue 5 both bounds become 10, so
    // every value turns into 10.
    return static_cast<int>(std::clamp<std::int64_t>(value, minValue_, std::max(minValue_, maxValue_)));
}

int TSpinEdit::Value() const {
    int value = 0;
    return ParseInt32(edit_->text(), value) ? value : minValue_;
}

void TSpinEdit::setValue(int value) { edit_->setText(QString::number(CheckValue(value))); }

// The sum is taken in 64 bits: a step up from 2147483647 gives 2147483648, which CheckValue()
// brings back instead of overflowing an int.
void TSpinEdit::Step(int delta) { setValue(CheckValue(std::int64_t(Value()) + delta)); }

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Consumes the key, so the line edit does not handle it as well.
            return true;
        }
    }
    if (watched == edit_ && event->type() == QEvent::FocusOut) {
        // Only the focus moving on inside the window brings the text into range.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
            reason != Qt::ActiveWindowFocusReason) {
            const int value = Value();
            // Rewrites the text only when its value is out of range. An empty text reads as
            // MinValue, which passes, so the field stays empty.
            if (CheckValue(value) != value) setValue(value);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int buttons = std::min(kButtonWidth, width() / 2);
    const int upper = height() / 2;
    edit_->setGeometry(0, 0, width() - buttons, height());
    up_->setGeometry(width() - buttons, 0, buttons, upper);
    // The lower button takes the odd pixel: a height of 21 gives 10 above and 11 below.
    down_->setGeometry(width() - buttons, upper, buttons, height() - upper);
}

QSize TSpinEdit::sizeHint() const { return {edit_->sizeHint().width() + kButtonWidth, edit_->sizeHint().height()}; }

}  // namespace orv
