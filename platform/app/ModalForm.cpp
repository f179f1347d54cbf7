#include "platform/app/ModalForm.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/app/FitTexts.h"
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
    FitTexts(this);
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

}  // namespace orv
