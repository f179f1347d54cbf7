#pragma once
#include <QDialog>

namespace orv {

// A form shown modally. Closing it in any way other than a button with a modal result (the
// system menu, Alt+F4) gives modal result 2, as on the original platform. Esc presses the
// form's enabled cancel button (TBitBtn of kind bkCancel or bkNo) and does nothing on a form
// without one. When the form is shown, its texts are fitted to the desktop's font (FitTexts).
class TModalForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int mrCancel = 2;
    explicit TModalForm(QWidget* parent = nullptr);
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace orv
