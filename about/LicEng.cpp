#include "about/LicEng.h"

TLicenseBoxEng::TLicenseBoxEng(QWidget* parent) : orv::TModalForm(parent) { setupUi(this); }

TLicenseBoxEng::TLicenseBoxEng(QWidget* parent, OwnDescription) : orv::TModalForm(parent) {}

void TLicenseBoxEng::showEvent(QShowEvent* event) {
    orv::TModalForm::showEvent(event);
    OkBtn->setFocus();  // neither panel nor the memo takes the focus
}
