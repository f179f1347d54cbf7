/*
 * Builds the Italian controls through a local form description, then copies their pointers into
 * the inherited fields, where TLicenseBoxEng::showEvent finds OkBtn.
 */
#include "about/LicIta.h"

#include "ui_LicIta.h"

TLicenseBoxIta::TLicenseBoxIta(QWidget* parent) : TLicenseBoxEng(parent, OwnDescription{}) {
    Ui::TLicenseBoxIta form;
    form.setupUi(this);
    ProgramIcon = form.ProgramIcon;
    Panel1 = form.Panel1;
    Panel2 = form.Panel2;
    Label1 = form.Label1;
    Label2 = form.Label2;
    Memo1 = form.Memo1;
    OkBtn = form.OkBtn;
    NoBtn = form.NoBtn;
}
