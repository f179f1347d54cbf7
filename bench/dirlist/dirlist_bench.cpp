// The directory list on a big directory, headless: both programs started in a folder of
// 200,000 subdirectories and in an empty one, each up to the first paint of its directory
// list, with the memory that the list costs per entry, against LC_ALL=C ls -1 | sort -f.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "grep/GrepWin.h"
#include "grep/Options.h"
#include "platform/app/Application.h"
#include "platform/regional/Regional.h"
#include "touch/Touchwin.h"

extern char** environ;

namespace {

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// kB of one "Vm...:" line of /proc/self/status.
long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// ---- The child: one program's start-up up to the first paint of its directory list ----

// Prints the monotonic time and the memory once `watched` has been painted, then quits.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* watched) : watched_(watched) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!done_ && object == watched_ && event->type() == QEvent::Paint) {
            done_ = true;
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

int FirstPaintChild(int argc, char** argv, const std::string& program, const std::string& dir) {
    if (chdir(dir.c_str()) != 0) return 2;
    orv::TApplication application(argc, argv);
    if (program == "touch") {
        orv::LoadFormatSettings();
        orv::TApplication::SetTitle(QStringLiteral("Orv Windows Touch"));
        TTouchForm form;
        TouchForm = &form;
        FirstPaint watch(form.DirectoryListBox->viewport());
        form.show();
        orv::TApplication::exec();
        TouchForm = nullptr;
    } else {
        orv::TApplication::SetTitle(QStringLiteral("Orv Windows Grep"));
        TGrepForm form;
        GrepForm = &form;
        TOptionsForm options(&form);
        OptionsForm = &options;
        FirstPaint watch(form.DirectoryListBox1->viewport());
        form.show();
        orv::TApplication::exec();
        OptionsForm = nullptr;
        GrepForm = nullptr;
    }
    return 0;
}

struct StartUp {
    double seconds = -1;
    long rssKb = -1;
    long hwmKb = -1;
};

// Starts this program as a child for one first paint.
StartUp Start(const char* self, const char* program, const std::string& dir) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* args[] = {self, "--first-paint", program, dir.c_str(), nullptr};
    pid_t child = 0;
    const std::int64_t start = MonotonicNs();
    const int failed = posix_spawn(&child, self, &actions, nullptr, const_cast<char**>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char chunk[128];
    for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (!failed) waitpid(child, &status, 0);
    if (failed || text.empty()) return {};
    std::istringstream fields(text);
    long long at = 0;
    StartUp result;
    fields >> at >> result.rssKb >> result.hwmKb;
    result.seconds = (at - start) / 1e9;
    return result;
}

// The fastest of `rounds` start-ups; its memory is the smallest seen (the figures hardly vary).
StartUp BestStart(int rounds, const char* self, const char* program, const std::string& dir) {
    StartUp best;
    best.seconds = 1e9;
    best.rssKb = best.hwmKb = 1L << 40;
    for (int i = 0; i < rounds; ++i) {
        const StartUp one = Start(self, program, dir);
        if (one.seconds < 0) return one;
        best.seconds = std::min(best.seconds, one.seconds);
        best.rssKb = std::min(best.rssKb, one.rssKb);
        best.hwmKb = std::min(best.hwmKb, one.hwmKb);
    }
    return best;
}

double ShellSeconds(const std::string& command) {
    QElapsedTimer timer;
    timer.start();
    if (std::system(command.c_str()) != 0) return -1;
    return timer.nsecsElapsed() / 1e9;
}

// `count` subdirectories with mixed-case names, as a big source or photo tree has them.
bool MakeSubdirectories(const std::string& dir, int count) {
    static const char* stems[] = {"Report", "notes", "IMG_", "data", "Budget", "draft", "readme", "Setup"};
    for (int i = 0; i < count; ++i) {
        const std::string sub = dir + "/" + stems[i % 8] + std::to_string(i * 7919 % 1000003);
        if (mkdir(sub.c_str(), 0755) != 0) return false;
    }
    return true;
}

void Report(const char* program, const StartUp& empty, const StartUp& big, double lsSort, int entries) {
    const double listing = big.seconds - empty.seconds;
    const double rssPerEntry = (big.rssKb - empty.rssKb) * 1024.0 / entries;
    const double hwmPerEntry = (big.hwmKb - empty.hwmKb) * 1024.0 / entries;
    std::printf("%s: first paint, empty %.3f s / %ld MB, %d subdirectories %.3f s / %ld MB; listing %.3f s = %.2f x ls|sort "
                "(goal 1.5): %s; %.0f bytes per entry (VmRSS), %.0f (VmHWM) (goal under 100): %s\n",
                program, empty.seconds, empty.rssKb / 1024, entries, big.seconds, big.rssKb / 1024, listing,
                listing / lsSort, listing <= 1.5 * lsSort ? "met" : "MISSED", rssPerEntry, hwmPerEntry,
                rssPerEntry < 100 && hwmPerEntry < 100 ? "met" : "MISSED");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc > 1 && std::strcmp(argv[1], "--first-paint") == 0)
        return argc == 4 ? FirstPaintChild(argc, argv, argv[2], argv[3]) : 2;

    const int entries = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 2;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orv-dirlist-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::string root = pattern;
    const std::string big = root + "/big", empty = root + "/empty", config = root + "/config";
    mkdir(big.c_str(), 0755);
    mkdir(empty.c_str(), 0755);
    mkdir(config.c_str(), 0700);
    std::ofstream(config + "/OrvGrep.ini") << "[Product]\nName=Orv Windows Grep\n";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    int code = 0;
    if (!MakeSubdirectories(big, entries)) {
        std::perror("mkdir");
        code = 2;
    } else {
        const std::string lsSortCommand = "cd '" + big + "' && LC_ALL=C ls -1 | sort -f | cat >/dev/null";
        ShellSeconds(lsSortCommand);  // warm the cache
        double lsSort = 1e9;
        for (int i = 0; i < rounds; ++i) lsSort = std::min(lsSort, ShellSeconds(lsSortCommand));
        std::printf("%d subdirectories: LC_ALL=C ls -1 | sort -f %.3f s\n", entries, lsSort);
        for (const char* program : {"grep", "touch"}) {
            const StartUp emptyStart = BestStart(rounds, self, program, empty);
            const StartUp bigStart = BestStart(rounds, self, program, big);
            if (emptyStart.seconds < 0 || bigStart.seconds < 0) {
                std::printf("%s: the window did not start\n", program);
                code = 1;
                continue;
            }
            Report(program, emptyStart, bigStart, lsSort, entries);
        }
    }
    // Only the folder made above, which holds no links.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return code;
}
