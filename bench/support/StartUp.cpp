/*
 * Measures start-up across two processes. Start spawns the executable again with a pipe as its
 * standard output; in the child, FirstPaintChild builds the window, and FirstPaint prints one line
 * and ends the event loop. Start reads that line until the pipe closes and subtracts its own clock
 * reading from the child's, which works because both come from the same system-wide monotonic
 * clock.
 */
#include "bench/support/StartUp.h"

#include <QApplication>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "grep/GrepWin.h"
#include "grep/Options.h"
#include "platform/app/Application.h"
#include "platform/regional/Regional.h"
#include "touch/Touchwin.h"

extern char** environ;

namespace bench {
namespace {

// kB of one "Vm...:" line of /proc/self/status.
long StatusKb(const char* key) {
    // Searching backwards from position 0 makes rfind a plain prefix test. atol skips the blanks
    // after the key and stops at the unit, so "VmRSS:   51234 kB" gives 51234.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// Prints the time and the memory once `watched` has been painted for the first time, then quits.
class FirstPaint : public QObject {
public:
    // The filter sits on qApp, so the application object must exist first, and this must be built
    // before show() to catch the first paint.
    explicit FirstPaint(QWidget* watched) : watched_(watched) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!done_ && object == watched_ && event->type() == QEvent::Paint) {
            done_ = true;
            // A filter runs before the widget handles the event. The zero timer fires later, from
            // the event loop, so the reading includes the drawing itself.
            QTimer::singleShot(0, [] {
                const long long at = MonotonicNs();
                std::printf("%lld %ld %ld\n", at, StatusKb("VmRSS:"), StatusKb("VmHWM:"));
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget* watched_;
    bool done_ = false;
};

}  // namespace

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int FirstPaintChild(int argc, char** argv, const std::string& program, const std::string& dir,
                    const std::string& control) {
    if (chdir(dir.c_str()) != 0) return 2;
    const bool directories = control == "dirs";
    orv::TApplication application(argc, argv);
    if (program == "touch") {
        orv::LoadFormatSettings();
        orv::TApplication::SetTitle(QStringLiteral("Orv Windows Touch"));
        TTouchForm form;
        TouchForm = &form;
        FirstPaint watch(directories ? form.DirectoryListBox->viewport() : form.FileListBox->viewport());
        form.show();
        orv::TApplication::exec();
        TouchForm = nullptr;
    } else {
        orv::TApplication::SetTitle(QStringLiteral("Orv Windows Grep"));
        TGrepForm form;
        GrepForm = &form;
        TOptionsForm options(&form);
        OptionsForm = &options;
        FirstPaint watch(directories ? form.DirectoryListBox1->viewport() : form.Outline1->viewport());
        form.show();
        orv::TApplication::exec();
        // Both globals point at locals of this block, so they are cleared before those go out of
        // scope.
        OptionsForm = nullptr;
        GrepForm = nullptr;
    }
    return 0;
}

StartUp Start(const char* self, const char* program, const std::string& dir, const char* control) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* args[] = {self, "--first-paint", program, dir.c_str(), control, nullptr};
    pid_t child = 0;
    const std::int64_t start = MonotonicNs();
    const int failed = posix_spawn(&child, self, &actions, nullptr, const_cast<char**>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the read loop below would never see end of file
    // after the child exits.
    close(out[1]);
    std::string text;
    char chunk[128];
    for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (!failed) waitpid(child, &status, 0);
    // A child that exits without printing, as when chdir fails, leaves the text empty and gives
    // the default result with its negative seconds.
    if (failed || text.empty()) return {};
    std::istringstream fields(text);
    long long at = 0;
    StartUp result;
    fields >> at >> result.rssKb >> result.hwmKb;
    result.seconds = (at - start) / 1e9;
    return result;
}

StartUp BestStart(int rounds, const char* self, const char* program, const std::string& dir, const char* control) {
    StartUp best;
    best.seconds = 1e9;
    best.rssKb = best.hwmKb = 1L << 40;
    // The three minima are taken separately and may come from different rounds.
    for (int i = 0; i < rounds; ++i) {
        const StartUp one = Start(self, program, dir, control);
        if (one.seconds < 0) return one;
        best.seconds = std::min(best.seconds, one.seconds);
        best.rssKb = std::min(best.rssKb, one.rssKb);
        best.hwmKb = std::min(best.hwmKb, one.hwmKb);
    }
    return best;
}

}  // namespace bench
