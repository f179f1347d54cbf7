#pragma once
#include <QPushButton>
#include <QString>

namespace orv {

// A push button with a kind, as the original bitmap buttons had: the kind gives the
// platform's standard picture, the modal result that a click returns from the dialog, and
// whether Enter (bkOK) or Esc (bkCancel, bkNo) presses it.
class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Kind READ Kind WRITE setKind)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)
public:
    static constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrNo = 7;

    explicit TBitBtn(QWidget* parent = nullptr);

    QString Kind() const { return kind_; }
    void setKind(const QString& kind);
    int ModalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }
    bool IsCancel() const { return cancel_; }

private:
    void CloseDialog();
    QString kind_;
    int modalResult_ = mrNone;
    bool cancel_ = false;
};

}  // namespace orv
