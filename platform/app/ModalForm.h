#pragma once
#include <QDialog>

namespace orv {

// A form shown modally. Closing it in any way other than a button with a modal result (the
// system menu, Alt+F4) gives modal result 2, as on the original platform. Esc presses the
// form's enabled cancel button (TBitBtn of kind bkCancel or bkNo) and does nothing on a form
// without one. When the form is shown, a button or group box whose caption does not fit
// grows, and so does what holds it (see GrowToFitCaptions).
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

// The stored places were made for a narrower font. Every button (check boxes and radio
// buttons included) and group box of `form` whose caption needs more width than it has grows
// to the right by what it lacks; the controls to its right move along, the controls that
// reach across its right edge grow with it, and the parent grows when the row no longer fits
// its right margin, up to the form. Labels are left alone: a fixed-size label clips by design.
void GrowToFitCaptions(QWidget* form);

}  // namespace orv
