#pragma once
#include <QApplication>
#include <QString>
#include <QWidget>

#include <functional>

namespace orv::test {

// Queues a call that waits for the next modal dialog (QApplication::activeModalWidget) and
// hands it to `answer`, which closes it (clicks a button, presses a key). Use it before the
// action that opens the dialog. The wait gives up after `timeoutMs`, so a dialog that never
// comes fails the test instead of hanging it.
void AnswerModal(std::function<void(QWidget*)> answer, int timeoutMs = 10000);

// The text of the next modal message box, closed with its default button; empty if none came.
// Runs `action` (which opens the box) and returns the text of the box it opened.
QString ModalTextAfter(const std::function<void()>& action, int timeoutMs = 10000);

}  // namespace orv::test
