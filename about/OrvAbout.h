#pragma once
#include <cstdint>

#include "platform/app/ModalForm.h"

#include "ui_OrvAbout.h"

// The suite's About box. The export (pendrel.h) fills it from the caller's texts, shows it
// modally and frees it; its licence button shows the licence form of the call's language.
class TOrvAboutBox : public orv::TModalForm, public Ui::TOrvAboutBox {
    Q_OBJECT
public:
    explicit TOrvAboutBox(QWidget* parent = nullptr);

public slots:
    void LicenseBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// The country code of the latest call, which the licence button reads. Each process that
// loads the library has its own copy, so one program's call never changes the language of
// another program's open About box.
extern std::int16_t AboutCountry;
