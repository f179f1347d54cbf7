#include "about/LibraryApp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/app/Application.h"
#include "platform/core/Exception.h"

namespace pendrel {
namespace {

// The application the library makes for a caller without one. No exception may cross the
// event loop here either: what escapes a handler is shown in the error box.
class TLibraryApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        orv::Guard([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

int applicationArgc = 1;
char* applicationArgv[] = {program_invocation_name, nullptr};

void Say(const char* what) {
    std::fprintf(stderr, "%s: About box (libpendrel): %s\n", program_invocation_short_name, what);
    std::fflush(stderr);
}

// Qt ends a process that finds no display (qFatal, then abort), and the caller must go on:
// a child process tries to open it first, quietly, and tells by its exit code.
bool DisplayOpens() {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
            if (type == QtFatalMsg) _exit(1);
        });
        QGuiApplication probe(applicationArgc, applicationArgv);
        _exit(0);
    }
    int status = 0;
    pid_t waited;
    do waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool EnsureApplication() {
    static std::mutex making;
    static bool noDisplay = false;
    const std::lock_guard<std::mutex> lock(making);
    if (QCoreApplication* running = QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(running)) {
            Say("the calling program runs a Qt application without windows");
            return false;
        }
        if (running->thread() != QThread::currentThread()) {
            Say("called from a thread other than the one that runs the windows");
            return false;
        }
        return true;
    }
    // A display that could not be opened is not tried again: the line was said once.
    if (noDisplay) return false;
    if (!DisplayOpens()) {
        noDisplay = true;
        Say("cannot open a display: an X11 or Wayland display (DISPLAY or WAYLAND_DISPLAY), or "
            "QT_QPA_PLATFORM=offscreen, is needed");
        return false;
    }
    new TLibraryApplication(applicationArgc, applicationArgv);  // kept for the process's life
    orv::UseSuiteFonts();
    return true;
}

void FailurePoint(const char* step) {
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && application->property("pendrelFailAt").toString() == QLatin1String(step))
        throw orv::Exception(std::string("The About box failed at its step \"") + step + "\"");
}

}  // namespace pendrel
