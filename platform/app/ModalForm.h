#pragma once
#include <QDialog>

namespace orv {

// A form shown modally. Closing it in any way other than a button with a modal result (Esc,
// the system menu, Alt+F4) gives modal result 2, as on the original platform; a cancel
// button of the form (TBitBtn of kind bkCancel or bkNo) answers Esc with its own result.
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
