/*
 * Answers dialogs from timers, which the dialog's own nested event loop keeps firing while the
 * action that opened it is still blocked.
 */
#include "tests/support/Modal.h"

#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace orv::test {

void AnswerModal(std::function<void(QWidget*)> answer, int timeoutMs) {
    auto deadline = std::make_shared<QDeadlineTimer>(timeoutMs);
    // The function holds a pointer to itself, so it outlives this call and lasts from one 10 ms
    // timer to the next.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [answer = std::move(answer), deadline, poll]() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answer(modal);
            *poll = nullptr;  // break the self-reference
            return;
        }
        if (deadline->hasExpired()) { *poll = nullptr; return; }
        QTimer::singleShot(10, [poll] { if (*poll) (*poll)(); });
    };
    QTimer::singleShot(0, [poll] { if (*poll) (*poll)(); });
}

QString ModalTextAfter(const std::function<void()>& action, int timeoutMs) {
    // Shared, because the poll may still be waiting after this function has returned.
    auto text = std::make_shared<QString>();
    AnswerModal([text](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            *text = box->text();
            box->accept();
        } else {
            // Another kind of dialog is closed too, so that the action can return; the text then
            // stays empty.
            modal->close();
        }
    }, timeoutMs);
    action();
    return *text;
}

}  // namespace orv::test
