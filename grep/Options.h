#pragma once
#include "platform/app/ModalForm.h"

#include "ui_Options.h"

// The options dialog: its controls and layout are all in Options.ui; it has no handlers of
// its own. The main window fills it, shows it and saves what it returns.
class TOptionsForm : public orv::TModalForm, public Ui::TOptionsForm {
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* parent = nullptr);
protected:
    void showEvent(QShowEvent* event) override;
};

extern TOptionsForm* OptionsForm;
