#pragma once
#include "platform/app/ModalForm.h"

#include "ui_LicEng.h"

// The licence agreement in English. It only shows text: which button closes it is not read.
class TLicenseBoxEng : public orv::TModalForm, public Ui::TLicenseBoxEng {
    Q_OBJECT
public:
    explicit TLicenseBoxEng(QWidget* parent = nullptr);

protected:
    // For a derived form that is built from a form description of its own: loads nothing;
    // the derived constructor fills every field.
    struct OwnDescription {};
    TLicenseBoxEng(QWidget* parent, OwnDescription);

    void showEvent(QShowEvent* event) override;
};
