#include "platform/app/FitTexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace orv {
namespace {

constexpr int kGroupTitleInset = 8;  // each side of a group box's title

// A caption without its "&" marks.
QString Shown(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

// A control placed on its form: not a window of its own, and not a component that is stored
// with the form but never shown.
bool Placed(const QWidget* widget) { return !widget->isWindow() && !widget->isHidden(); }

QList<QWidget*> PlacedSiblings(QWidget* control) {
    QList<QWidget*> siblings;
    if (QWidget* parent = control->parentWidget())
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != control && Placed(child)) siblings.append(child);
    return siblings;
}

// A label that takes the size of its text (the layer's TLabel with AutoSize). Other labels
// have a fixed place, which grows when their text needs more.
bool SizesItselfToText(const QWidget* control) {
    const QVariant autoSize = control->property("AutoSize");
    return autoSize.isValid() && autoSize.toBool();
}

bool ShowsData(const QWidget* control) { return control->property("ShowsData").toBool(); }

int TextWidthNeeded(QWidget* control) {
    if (ShowsData(control)) return 0;
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->wordWrap() || label->text().isEmpty() ? 0 : label->sizeHint().width();
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
        return static_cast<QAbstractButton*>(control)->text().isEmpty() ? 0 : control->sizeHint().width();
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        if (button->text().isEmpty()) return 0;
        // The style's size hint has a minimum width of its own; only the text counts here.
        const QStyle* style = button->style();
        const int border = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return button->fontMetrics().horizontalAdvance(Shown(button->text())) + icon + 2 * border;
    }
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title().isEmpty()
                   ? 0
                   : group->fontMetrics().horizontalAdvance(Shown(group->title())) + 2 * kGroupTitleInset;
    return 0;
}

// The margin that a parent keeps on the right of its children: the narrowest gap there, but
// no wider than the one they keep on the left (a control with room to spare beside it does
// not make its parent grow). `control` counts by its left side only: it is being grown.
int KeptMargin(QWidget* control) {
    int left = control->x(), right = INT_MAX;
    const int width = control->parentWidget()->width();
    for (QWidget* sibling : PlacedSiblings(control)) {
        left = std::min(left, sibling->x());
        right = std::min(right, width - (sibling->x() + sibling->width()));
    }
    return std::max(std::min(left, right), 0);
}

bool HasDialogBorder(const QWidget* window) {
    return window->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
}

void MakeRoom(QWidget* control, int edge, int by, bool widenControl);

// Makes `widget` at least `needed` wide.
void NeedWidth(QWidget* widget, int needed) {
    if (widget->isWindow()) {
        if (HasDialogBorder(widget)) {
            if (needed > widget->width()) widget->setFixedSize(needed, widget->height());
            return;
        }
        needed = std::min(needed, widget->maximumWidth());
        if (needed > widget->minimumWidth()) widget->setMinimumWidth(needed);
        if (needed > widget->width()) widget->resize(needed, widget->height());
        return;
    }
    QWidget* parent = widget->parentWidget();
    if (!parent) return;
    if (QLayout* layout = parent->layout()) {
        if (needed > widget->minimumWidth()) widget->setMinimumWidth(needed);
        if (needed > widget->width()) widget->resize(needed, widget->height());
        layout->invalidate();
        NeedWidth(parent, layout->minimumSize().width());
        return;
    }
    if (needed > widget->width()) MakeRoom(widget, widget->x() + widget->width(), needed - widget->width(), true);
}

// `by` more pixels at `edge` of `control`'s row, in its parent's coordinates.
void MakeRoom(QWidget* control, int edge, int by, bool widenControl) {
    const int margin = KeptMargin(control);
    if (widenControl) control->resize(control->width() + by, control->height());
    int rowRight = control->x() + control->width();
    for (QWidget* sibling : PlacedSiblings(control)) {
        const int left = sibling->x(), right = sibling->x() + sibling->width();
        if (left >= edge)
            sibling->move(left + by, sibling->y());
        else if (right >= edge && !ShowsData(sibling))
            sibling->resize(sibling->width() + by, sibling->height());
        else
            continue;
        rowRight = std::max(rowRight, right + by);
    }
    NeedWidth(control->parentWidget(), rowRight + margin);
}

// The nearest control that begins right of `label` on its line, other than one it stands on.
QWidget* RightNeighbour(QWidget* label) {
    const QRect own = label->geometry();
    QWidget* nearest = nullptr;
    for (QWidget* sibling : PlacedSiblings(label)) {
        const QRect place = sibling->geometry();
        if (place.x() <= own.x() || place.contains(own)) continue;
        if (place.top() > own.bottom() || place.bottom() < own.top()) continue;
        if (!nearest || place.x() < nearest->x()) nearest = sibling;
    }
    return nearest;
}

void FitLabelToItsLine(QWidget* label) {
    const int right = label->x() + label->width();
    if (QWidget* neighbour = RightNeighbour(label)) {
        // Two blanks: one would read as the space between two words of one caption.
        const int gap = 2 * label->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        const int lacking = right + gap - neighbour->x();
        if (lacking > 0) MakeRoom(label, neighbour->x(), lacking, false);
    } else if (label->parentWidget() && right > label->parentWidget()->width()) {
        MakeRoom(label, right, 0, false);
    }
}

}  // namespace

void FitTexts(QWidget* form) {
    // Parents come before their children, so a group's title has grown it before its
    // check boxes ask for more.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (!Placed(control)) continue;
        const int needed = TextWidthNeeded(control);
        if (needed == 0) continue;
        if (SizesItselfToText(control))
            FitLabelToItsLine(control);
        else if (needed > control->width())
            NeedWidth(control, needed);
    }
}

}  // namespace orv
