#pragma once
#include "about/LicEng.h"

// The licence agreement in Italian: the English form's class, built entirely from its own
// form description (LicIta.ui), which holds every control again under the same names.
class TLicenseBoxIta : public TLicenseBoxEng {
    Q_OBJECT
public:
    explicit TLicenseBoxIta(QWidget* parent = nullptr);
};
