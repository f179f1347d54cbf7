#include "platform/app/ModalForm.h"

#include <QKeyEvent>
#include <QPushButton>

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
    CentreOnScreen(this);
}

void TModalForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc presses the form's cancel button when it has one.
        for (QPushButton* button : findChildren<QPushButton*>())
            if (button->property("IsCancelButton").toBool() && button->isEnabled()) {
                button->click();
                return;
            }
    }
    QDialog::keyPressEvent(event);
}

}  // namespace orv
