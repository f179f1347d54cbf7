// The directory list on a big directory, headless: both programs started in a folder of
// 200,000 subdirectories and in an empty one, each up to the first paint of its directory
// list, with the memory that the list costs per entry, against LC_ALL=C ls -1 | sort -f.
#include <QElapsedTimer>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/StartUp.h"

namespace {

using bench::StartUp;

// Times the whole std::system call, so the figure includes starting the shell; a nonzero status
// gives -1 instead of a time.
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
        // The multiplier scatters the numbers, so the order of creation is not the sorted order: 0
        // gives "Report0", 1 gives "notes7919", and 127 gives "Setup5710" (1005713 - 1000003).
        const std::string sub = dir + "/" + stems[i % 8] + std::to_string(i * 7919 % 1000003);
        if (mkdir(sub.c_str(), 0755) != 0) return false;
    }
    return true;
}

void Report(const char* program, const StartUp& empty, const StartUp& big, double lsSort, int entries) {
    // Subtracting the start in the empty folder takes out the program's own start-up time and
    // memory, which leaves the cost of the entries.
    const double listing = big.seconds - empty.seconds;
    // The sizes are in units of 1024 bytes: 20,000 more of them over 200,000 entries are 102.4
    // bytes each, which misses the goal of 100.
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
    // The last argument 0 keeps a platform that the environment already names.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Must be tested before argv[1] is read as a number, since atoi would turn the option into 0
    // entries.
    if (argc > 1 && std::strcmp(argv[1], "--first-paint") == 0)
        return argc == 5 ? bench::FirstPaintChild(argc, argv, argv[2], argv[3], argv[4]) : 2;

    const int entries = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    char self[4096] = {};
    // readlink writes no terminating zero; the cleared array and the byte held back supply it.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 2;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orv-dirlist-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name from here on.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::string root = pattern;
    const std::string big = root + "/big", empty = root + "/empty", config = root + "/config";
    mkdir(big.c_str(), 0755);
    mkdir(empty.c_str(), 0755);
    mkdir(config.c_str(), 0700);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // program starts. The variable set next overrides the user's own value, which keeps personal
    // settings out of the measurement.
    std::ofstream(config + "/OrvGrep.ini") << "[Product]\nName=Orv Windows Grep\n";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    // The exit code tells whether the measurement could be made: 2 for a failed set-up, 1 when a
    // window did not start. A missed goal is only printed and leaves it 0.
    int code = 0;
    if (!MakeSubdirectories(big, entries)) {
        std::perror("mkdir");
        code = 2;
    } else {
        const std::string lsSortCommand = "cd '" + big + "' && LC_ALL=C ls -1 | sort -f | cat >/dev/null";
        ShellSeconds(lsSortCommand);  // warm the cache
        // The shortest round counts, as the one least disturbed by other work; the start value
        // only has to exceed a real time.
        double lsSort = 1e9;
        for (int i = 0; i < rounds; ++i) lsSort = std::min(lsSort, ShellSeconds(lsSortCommand));
        std::printf("%d subdirectories: LC_ALL=C ls -1 | sort -f %.3f s\n", entries, lsSort);
        for (const char* program : {"grep", "touch"}) {
            const StartUp emptyStart = bench::BestStart(rounds, self, program, empty, "dirs");
            const StartUp bigStart = bench::BestStart(rounds, self, program, big, "dirs");
            // Negative seconds mark a failed start. The other program is still measured.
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
    // Reached after a failed set-up too, so a half-filled folder is removed as well. The
    // error_code form does not throw when a removal fails, and the exit code stays as it was.
    std::filesystem::remove_all(root, ignored);
    return code;
}
