/*
 * Builds the options dialog and gives OKBtn the focus each time it is shown.
 */
#include "grep/Options.h"

TOptionsForm* OptionsForm = nullptr;

TOptionsForm::TOptionsForm(QWidget* parent) : orv::TModalForm(parent) {
    setupUi(this);
}

void TOptionsForm::showEvent(QShowEvent* event) {
    orv::TModalForm::showEvent(event);
    OKBtn->setFocus();  // the dialog's active control
}
