#include "platform/app/ModalForm.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <climits>

#include "platform/app/Form.h"

namespace orv {

TModalForm::TModalForm(QWidget* parent) : QDialog(parent) {
    // A dialog border: fixed size, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void TModalForm::reject() { done(mrCancel); }

void TModalForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    GrowToFitCaptions(this);
    CentreOnScreen(this);
    // The modal form is where the user works now, also where the window manager leaves the
    // activation to the program (or there is none).
    activateWindow();
}

void TModalForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Only a cancel button answers Esc; QDialog would reject the form without one.
        for (QPushButton* button : findChildren<QPushButton*>())
            if (button->property("IsCancelButton").toBool() && button->isEnabled()) {
                button->click();
                return;
            }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {

int NeededWidth(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title().isEmpty() ? 0 : group->minimumSizeHint().width();
    return 0;
}

// The narrowest gap between a child's right edge and the parent's: the margin a row keeps.
int RightMargin(QWidget* parent) {
    int margin = INT_MAX;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !child->isHidden())
            margin = std::min(margin, parent->width() - (child->x() + child->width()));
    return margin == INT_MAX ? 0 : std::max(margin, 0);
}

void Widen(QWidget* widget, int by) {
    if (widget->isWindow())
        widget->setFixedSize(widget->width() + by, widget->height());
    else
        widget->resize(widget->width() + by, widget->height());
}

void GrowRight(QWidget* control, int by) {
    QWidget* parent = control->parentWidget();
    if (control->isWindow() || !parent) {
        Widen(control, by);
        return;
    }
    const int margin = RightMargin(parent);
    const int oldRight = control->x() + control->width();
    int rowRight = oldRight + by;
    for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == control || sibling->isWindow() || sibling->isHidden()) continue;
        const int left = sibling->x(), right = sibling->x() + sibling->width();
        if (left >= oldRight)
            sibling->move(left + by, sibling->y());
        else if (right >= oldRight)
            sibling->resize(sibling->width() + by, sibling->height());
        else
            continue;
        rowRight = std::max(rowRight, right + by);
    }
    Widen(control, by);
    const int lacking = rowRight + margin - parent->width();
    if (lacking > 0) GrowRight(parent, lacking);
}

}  // namespace

void GrowToFitCaptions(QWidget* form) {
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->isWindow() || control->isHidden()) continue;
        const int lacking = NeededWidth(control) - control->width();
        if (lacking > 0) GrowRight(control, lacking);
    }
}

}  // namespace orv
