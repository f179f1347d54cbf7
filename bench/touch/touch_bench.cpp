// The time-stamp program's speed, headless: start-up to the first paint (empty directory,
// a 100,000-file directory, and the search program beside it), "Move all" and "Remove all"
// with 100,000 entries, and a stamping run over 10,000 files against touch(1).
#include <QApplication>
#include <QElapsedTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/StartUp.h"
#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/regional/Regional.h"
#include "touch/FileTimeStamp.h"
#include "touch/Stamp.h"
#include "touch/Touchwin.h"

extern char** environ;

namespace {

const std::string kRoot = "/tmp/orv-touch-bench";

// A directory of `count` empty files with mixed-case names, made once and kept.
std::string MakeDirectory(const std::string& name, int count) {
    const std::string dir = kRoot + "/" + name;
    // The count is part of the marker's name and the marker is written last, so a directory of
    // another size or one left half filled is deleted and built again.
    const std::string marker = dir + "/.complete-" + std::to_string(count);
    if (access(marker.c_str(), F_OK) == 0) return dir;
    std::system(("rm -rf '" + dir + "'").c_str());
    mkdir(kRoot.c_str(), 0755);
    mkdir(dir.c_str(), 0755);
    static const char* stems[] = {"Report", "notes", "IMG_", "data", "Budget", "draft", "readme", "Setup"};
    for (int i = 0; i < count; ++i) {
        // The step of 7919, wrapped at 1000003, keeps the numbers out of creation order: i = 1
        // gives "notes7919.txt", and i = 127 gives 1005713 % 1000003 = 5710, hence
        // "Setup5710.txt". Every third name, from i = 0 on, ends in ".DAT".
        const std::string file = dir + "/" + stems[i % 8] + std::to_string(i * 7919 % 1000003) + (i % 3 ? ".txt" : ".DAT");
        const int fd = open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0) close(fd);
    }
    std::ofstream(marker) << "";
    return dir;
}

// Wall time of a shell command, the shell's own start included. A non-zero exit status gives -1;
// as that is below any real time, Best passes it on as its result.
double ShellSeconds(const std::string& command) {
    QElapsedTimer timer;
    timer.start();
    if (std::system(command.c_str()) != 0) return -1;
    return timer.nsecsElapsed() / 1e9;
}

template <class F>
double Best(int rounds, F&& f) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) best = std::min(best, f());
    return best;
}

// Counts the paints of the lists and the status line while a handler runs.
class PaintCounter : public QObject {
public:
    // Watches through an application-wide filter, so a QApplication must exist. Paints of
    // scrolling lists arrive at their viewports, which is why the caller passes those and not the
    // lists themselves.
    explicit PaintCounter(std::vector<QWidget*> widgets) : widgets_(std::move(widgets)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && std::find(widgets_.begin(), widgets_.end(), object) != widgets_.end())
            ++paints;
        // False lets the event go on to its widget; true would suppress the very painting being
        // measured.
        return false;
    }
    int paints = 0;

private:
    std::vector<QWidget*> widgets_;
};

// Several passes, because handling one batch of events can post another, such as a repaint after a
// change. The timed sections call this before reading the clock, so that pending work counts as
// part of the command.
void Idle() {
    for (int i = 0; i < 3; ++i) orv::TApplication::ProcessMessages();
}

// Runs touch directly, without a shell, on all names in a single call. The names are relative to
// dir, which the child enters before it executes, and this keeps the argument list short. The
// pointers in args borrow from names and when, which both outlive the spawn.
double TouchCommandSeconds(const std::string& dir, const std::vector<std::string>& names, const std::string& when) {
    std::vector<const char*> args = {"touch", "-m", "-d", when.c_str()};
    for (const std::string& name : names) args.push_back(name.c_str());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t child = 0;
    QElapsedTimer timer;
    timer.start();
    const int failed = posix_spawnp(&child, "touch", &actions, nullptr, const_cast<char**>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed || waitpid(child, &status, 0) < 0 || status != 0) return -1;
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform the caller has already chosen, while the 1 on XDG_CONFIG_HOME
    // replaces what was set. Both are in place before a QApplication is built, in the parent as
    // well as in the --first-paint child, which comes through here too.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string config = kRoot + "-config";
    mkdir(config.c_str(), 0700);
    std::ofstream(config + "/OrvGrep.ini") << "[Product]\nName=Orv Windows Grep\n";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // Handled before argv[1] is read as a number and before directories are made. The five
    // arguments are the ones bench::Start passes: the executable, the switch, program, directory
    // and control.
    if (argc > 1 && std::strcmp(argv[1], "--first-paint") == 0)
        return argc == 5 ? bench::FirstPaintChild(argc, argv, argv[2], argv[3], argv[4]) : 2;

    const int listed = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int stamped = argc > 2 ? std::atoi(argv[2]) : 10000;
    const std::string big = MakeDirectory("list" + std::to_string(listed), listed);
    const std::string stampDir = MakeDirectory("stamp" + std::to_string(stamped), stamped);
    const std::string empty = MakeDirectory("empty", 0);
    char self[4096] = {};
    // readlink adds no terminating NUL; the zeroed buffer and the size less one provide it.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 2;

    // ---- Start-up and listing, each program in a process of its own ----
    ShellSeconds("cd '" + big + "' && LC_ALL=C ls -1 | sort -f | cat >/dev/null");  // warm the cache
    const double lsSort = Best(5, [&] { return ShellSeconds("cd '" + big + "' && LC_ALL=C ls -1 | sort -f | cat >/dev/null"); });
    // "list" selects the main list as the control to wait for, since "dirs" is the one value that
    // means something else.
    const double touchEmpty = bench::BestStart(5, self, "touch", empty, "list").seconds;
    const double touchBig = bench::BestStart(5, self, "touch", big, "list").seconds;
    const double grepEmpty = bench::BestStart(5, self, "grep", empty, "list").seconds;
    std::printf("start-up to first paint, empty directory: orvtouch %.3f s, orvgrep %.3f s (goal: at most orvgrep's)\n",
                touchEmpty, grepEmpty);
    // With 0.100 s for ls and sort and 0.050 s for the empty start-up, the goal is 1.5 x 0.100 +
    // 0.050 = 0.200 s.
    std::printf("listing %d files: start-up to first paint %.3f s; ls -1 | sort -f %.3f s; goal %.3f s (1.5 x ls|sort + empty start-up): %s\n",
                listed, touchBig, lsSort, 1.5 * lsSort + touchEmpty, touchBig <= 1.5 * lsSort + touchEmpty ? "met" : "MISSED");
    std::fflush(stdout);

    // ---- In one process: the list commands and the stamping run ----
    orv::TApplication application(argc, argv);
    orv::LoadFormatSettings();
    orv::TApplication::SetTitle(QStringLiteral("Orv Windows Touch"));
    TTouchForm form;
    TouchForm = &form;
    form.show();
    Idle();

    form.DirectoryListBox->SetDirectory(big);
    QElapsedTimer timer;
    double readList = 1e9, moveAll = 1e9, removeAll = 1e9;
    // The order within a round matters: the list is read again, then moved, and Remove all works
    // on what Move all has just placed.
    for (int round = 0; round < 3; ++round) {
        timer.start();
        form.FileListBox->Update();
        form.FileListBox->EnsureLayout();
        Idle();
        readList = std::min(readList, timer.nsecsElapsed() / 1e9);
        timer.start();
        form.AddAllBtnClick();
        Idle();
        moveAll = std::min(moveAll, timer.nsecsElapsed() / 1e9);
        timer.start();
        form.RemoveAllBtnClick();
        Idle();
        removeAll = std::min(removeAll, timer.nsecsElapsed() / 1e9);
    }
    std::printf("%d entries: reading the list %.3f s, Move all %.3f s, Remove all %.3f s (goal: each under the listing's %.3f s): %s\n",
                form.FileListBox->Items().Count(), readList, moveAll, removeAll, touchBig,
                moveAll < touchBig && removeAll < touchBig ? "met" : "MISSED");
    std::fflush(stdout);

    form.DirectoryListBox->SetDirectory(stampDir);
    std::vector<std::string> names;
    // Copied out before the first Move all, so the bare loop and touch work from the same names
    // while the form's lists change.
    for (std::int32_t i = 0; i < form.FileListBox->Items().Count(); ++i) names.emplace_back(form.FileListBox->Items().Text(i));
    const std::tm today = orv::Now().tm;
    char when[64];
    // tm_year counts from 1900 and tm_mon from 0, so 125, 0 and 9 print as "2025-01-09 23:00:00".
    // The hour matches the 23, 0, 0 given to StampText below, so both sides set the same time.
    std::snprintf(when, sizeof when, "%04d-%02d-%02d 23:00:00", today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    TouchCommandSeconds(stampDir, names, when);  // the cache, for both sides
    double run = 1e9, bare = 1e9, touchCommand = 1e9;
    int paints = 0;
    for (int round = 0; round < 3; ++round) {
        form.AddAllBtnClick();
        Idle();
        // Built after Idle has dealt with the repaints from Move all, so those stay out of the
        // count. A new counter each round starts again at 0.
        PaintCounter counter({form.FileListBox->viewport(), form.SelectedListBox->viewport(), form.Header});
        timer.start();
        form.TouchBtnClick();
        Idle();
        const double seconds = timer.nsecsElapsed() / 1e9;
        // The paint count is kept together with the fastest time, so the two printed figures
        // describe the same run.
        if (seconds < run) {
            run = seconds;
            paints = counter.paints;
        }
        timer.start();
        // The text is formatted anew for each file, so the bare figure includes that cost as well
        // as the stamping.
        for (const std::string& name : names)
            StampFile(FullPath(stampDir, name), StampText(orv::FormatSettings(), today, 23, 0, 0), orv::FormatSettings(), today);
        bare = std::min(bare, timer.nsecsElapsed() / 1e9);
        touchCommand = std::min(touchCommand, TouchCommandSeconds(stampDir, names, when));
    }
    // run * 60 is the number of frames a 60 Hz display would show in that time, a yardstick for
    // the paint count: 0.5 s makes 30 frames.
    std::printf("stamping %zu files: run %.3f s (%d paints of the lists and status line, %.0f frames), "
                "bare stamping %.3f s, touch -m -d %.3f s; run/touch %.2f (goal: at most 3): %s\n",
                names.size(), run, paints, run * 60, bare, touchCommand, run / touchCommand,
                run <= 3 * touchCommand ? "met" : "MISSED");
    // Cleared while the form still exists, as it is destroyed when main returns.
    TouchForm = nullptr;
    return 0;
}
