#include "platform/app/Application.h"

#include <QCursor>
#include <QFont>
#include <QList>
#include <QMessageBox>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unistd.h>

#include "platform/core/Bytes.h"
#include "platform/core/Screen.h"

namespace orv {
namespace {

// What Qt says while it opens the display is held back: when no display can be opened the
// user gets our one line instead of the plugin's several; otherwise it is passed on, and the
// handler that was there before takes over again. Qt may call the handler from the platform
// plugin's own threads, hence the atomic flag and the mutex.
struct HeldMessage {
    QtMsgType type;
    QString message;
};
std::atomic<bool> openingDisplay{false};
QtMessageHandler previousHandler = nullptr;  // set before openingDisplay, read after it
std::mutex heldMutex;
QList<HeldMessage> heldMessages;  // guarded by heldMutex

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Qt ends a program that finds no display with a fatal message and abort(); every platform
// plugin says so in its own words, so any fatal message while the display is being opened
// counts as "no display".
void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && openingDisplay) {
        const char* program = program_invocation_short_name;
        std::fprintf(stderr,
                     "%s: cannot open a display: an X11 or Wayland display (DISPLAY or "
                     "WAYLAND_DISPLAY), or QT_QPA_PLATFORM=offscreen, is needed\n",
                     program);
        std::fflush(stderr);
        _exit(1);
    }
    {
        std::lock_guard<std::mutex> lock(heldMutex);
        if (openingDisplay) {
            heldMessages.push_back({type, message});
            return;
        }
    }
    PassOn(type, context, message);
}

void ReleaseHeldMessages() {
    QList<HeldMessage> held;
    {
        std::lock_guard<std::mutex> lock(heldMutex);
        openingDisplay = false;
        held.swap(heldMessages);
    }
    // Outside the lock: Qt may hold its own while it calls the handler.
    qInstallMessageHandler(previousHandler);
    const QMessageLogContext context;
    for (const HeldMessage& message : held) PassOn(message.type, context, message.message);
}

// Shows the screen object's cursor as Qt's override cursor.
void ShowCursor(TCursor cursor) {
    if (cursor == crDefault) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        return;
    }
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

int& OpenDisplay(int& argc) {
    previousHandler = qInstallMessageHandler(MessageHandler);
    openingDisplay = true;
    return argc;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(OpenDisplay(argc), argv) {
    ReleaseHeldMessages();
    UseSuiteFonts();
    TScreen::SetBackend(ShowCursor);
}

TApplication::~TApplication() { TScreen::SetBackend(nullptr); }

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

namespace {
// The title lives on the running application object: a shared library that links this layer
// too (the About library) then reads the caller's title, not a copy of its own.
constexpr char kTitleProperty[] = "orvApplicationTitle";
}  // namespace

void TApplication::SetTitle(const QString& title) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->setProperty(kTitleProperty, title);
}

QString TApplication::Title() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application ? application->property(kTitleProperty).toString() : QString();
}

void UseSuiteFonts() {
    // The original forms' fonts: "MS Sans Serif" 8 points, and "System" 10 points where a
    // form names it; both are the desktop's sans-serif here.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif"));
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("Sans Serif"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::ProcessQueuedMessages() { QCoreApplication::sendPostedEvents(); }

QString ErrorBoxText(const QString& message) {
    if (message.endsWith(QLatin1Char('.'))) return message;
    return message + QLatin1Char('.');
}

void TApplication::ShowException(const std::exception& error) {
    // The library's own words for it ("std::bad_alloc") tell a user nothing.
    if (dynamic_cast<const std::bad_alloc*>(&error)) return ShowException(QStringLiteral("Out of memory"));
    ShowException(Shown(error.what()));
}

void TApplication::ShowException(const QString& message) {
    QMessageBox box(QMessageBox::Critical, Title(), ErrorBoxText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);  // expressions and paths may hold markup
    box.exec();
}

void TApplication::ShowInformation(const QString& message, const QString& caption) {
    QMessageBox box(QMessageBox::Information, caption, message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("InformationBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace orv
