/*
 * Widens controls that are narrower than their text, then the parents they would outgrow.
 * FitTexts() measures each descendant with TextWidthNeeded() and hands the gap on its right to
 * GrowParents(), which climbs until a parent is wide enough, has a layout or is the window.
 * Siblings are not moved and heights are kept.
 */
#include "platform/controls/FitTexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

#include "platform/controls/TLabel.h"

namespace orv {
namespace {

// A caption without its "&" marks.
QString Shown(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and takes the character after it: "&Open" gives "Open", "A && B" gives "A
        // & B". A lone "&" at the end stays.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

constexpr int kGroupTitleInset = 8;  // each side of a group box's title

// Widens the parents of `control` that it now reaches past, keeping the gap it had on the
// right, up to the window.
void GrowParents(QWidget* control, int rightGap) {
    for (QWidget* child = control; QWidget* parent = child->parentWidget(); child = parent) {
        if (parent->layout()) return;  // a layout places its children itself
        // right() is the last pixel inside, hence the + 1: a child at x 10, 100 wide, with a gap
        // of 8 needs 118.
        const int needed = child->geometry().right() + 1 + rightGap;
        if (needed <= parent->width()) return;
        if (parent->isWindow()) {
            // The maximum goes up first, because Qt holds resize() within it and a window of fixed
            // size would keep its old width.
            if (parent->maximumWidth() < needed) parent->setMaximumWidth(needed);
            parent->setMinimumWidth(std::max(parent->minimumWidth(), std::min(needed, parent->maximumWidth())));
            parent->resize(needed, parent->height());
            return;
        }
        // Measured before the parent grows, since this is the gap to keep one level up.
        const int gap = parent->parentWidget() ? parent->parentWidget()->width() - parent->geometry().right() - 1 : 0;
        parent->resize(needed, parent->height());
        rightGap = std::max(gap, 0);
    }
}

}  // namespace

int TextWidthNeeded(QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    if (auto* label = qobject_cast<TLabel*>(control)) {
        if (label->AutoSize() || label->wordWrap() || label->text().isEmpty()) return 0;
        return label->sizeHint().width();
    }
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->wordWrap() || label->text().isEmpty() ? 0 : label->sizeHint().width();
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
        return static_cast<QAbstractButton*>(control)->text().isEmpty() ? 0 : control->sizeHint().width();
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        if (button->text().isEmpty()) return 0;
        const QStyle* style = button->style();
        // Adds up the button's own parts, as the style's size hint can include a minimum width
        // that the text does not need.
        const int border = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return metrics.horizontalAdvance(Shown(button->text())) + icon + 2 * border;
    }
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title().isEmpty() ? 0 : metrics.horizontalAdvance(Shown(group->title())) + 2 * kGroupTitleInset;
    return 0;
}

void FitTexts(QWidget* form) {
    for (QWidget* control : form->findChildren<QWidget*>()) {
        const int needed = TextWidthNeeded(control);
        // Also passes over controls that report 0, having no text to fit.
        if (needed <= control->width()) continue;
        QWidget* parent = control->parentWidget();
        const int rightGap = parent ? std::max(parent->width() - control->geometry().right() - 1, 0) : 0;
        control->resize(needed, control->height());
        // The gap is capped by the left margin, so spare room is not kept as margin. At x 12 with
        // 200 free on the right, only 12 is kept, and growing from 80 to 100 wide asks the parent
        // for 124.
        if (parent) GrowParents(control, std::min(rightGap, control->x()));
    }
}

}  // namespace orv
