/*
 * A push button that can end its dialog: setKind() turns a kind name into picture, modal result
 * and cancel role, and a click hands that result to the dialog's done().
 */
#include "platform/controls/TBitBtn.h"

#include <QDialog>
#include <QStyle>

namespace orv {

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    // Connected at construction, so it runs before handlers that are connected to clicked later.
    connect(this, &QPushButton::clicked, this, &TBitBtn::CloseDialog);
}

void TBitBtn::setKind(const QString& kind) {
    kind_ = kind;
    // Marks "no picture" until a known kind replaces it.
    QStyle::StandardPixmap picture = QStyle::SP_CustomBase;
    if (kind == QLatin1String("bkOK")) {
        picture = QStyle::SP_DialogOkButton;
        modalResult_ = mrOk;
        setDefault(true);
    } else if (kind == QLatin1String("bkCancel")) {
        picture = QStyle::SP_DialogCancelButton;
        modalResult_ = mrCancel;
        cancel_ = true;
    } else if (kind == QLatin1String("bkNo")) {
        picture = QStyle::SP_DialogNoButton;
        modalResult_ = mrNo;
        cancel_ = true;
    }
    // The form answers Esc with its cancel button (see TModalForm).
    setProperty("IsCancelButton", cancel_);
    if (picture != QStyle::SP_CustomBase) setIcon(style()->standardIcon(picture, nullptr, this));
}

void TBitBtn::CloseDialog() {
    if (modalResult_ == mrNone) return;
    // window() is looked up at the click, so the button may sit inside nested panels; outside a
    // QDialog nothing closes.
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(modalResult_);
}

}  // namespace orv
