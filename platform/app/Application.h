#pragma once
#include <QApplication>
#include <QString>

#include <exception>
#include <utility>

namespace orv {

// The application object: the message loop, the application title, message pumping and the
// standard error box. No exception crosses Qt's event loop: handlers run their bodies
// through Guard(), and notify() is the backstop for anything that still escapes.
class TApplication : public QApplication {
public:
    // Opens the display. Where none can be opened, prints one line that says so and exits
    // with code 1 instead of Qt's abort. `fontFamily` "MS Sans Serif" maps to sans-serif.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The title that names the program. Kept on the running application object rather than
    // as Qt's display name, which Qt would append to every window's caption. Set it once the
    // application exists.
    static void SetTitle(const QString& title);
    static QString Title();

    // Handles every pending event, then returns.
    static void ProcessMessages();
    // Handles only what the program has queued for itself (queued calls, deferred updates):
    // no look at the window system or the timers, and no system call, so a loop may call it
    // for every small step where ProcessMessages would cost more than the step.
    static void ProcessQueuedMessages();

    // The standard error box: the message (with "." appended when it does not end in one),
    // the application title as caption, the stop icon and OK. The program then goes on.
    static void ShowException(const std::exception& error);
    static void ShowException(const QString& message);

    // The modal message dialog of the information kind: the caption ("Information" unless
    // given), the information icon and one OK button.
    static void ShowInformation(const QString& message, const QString& caption = QStringLiteral("Information"));
};

// The suite's fonts: "MS Sans Serif" (the application font, 8 points) and "System" map onto
// the desktop's sans-serif. TApplication does it; so does a library that makes its own.
void UseSuiteFonts();

// Runs a handler's body; an exception that leaves it is shown in the standard error box.
template <class Body>
void Guard(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& error) {
        TApplication::ShowException(error);
    } catch (...) {
        TApplication::ShowException(QStringLiteral("Unknown error"));
    }
}

// The text the error box shows for a message.
QString ErrorBoxText(const QString& message);

}  // namespace orv
