// The program launch: argument vector without a shell, working directory, "Notepad.exe" as the
// desktop's text viewer, error codes, reaping and the child's signal state and limits.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/Shell.h"
#include "tests/support/TempDir.h"

namespace {

using orv::ShellExecute;

// Records how it was started into files named after $ORV_RECORD, then "<prefix>.done".
constexpr const char* kRecorder = R"(#!/bin/sh
out="$ORV_RECORD"
printf '%s' "$0" > "$out.argv0"
printf '%s' "$#" > "$out.argc"
i=0
for a in "$@"; do i=$((i+1)); printf '%s' "$a" > "$out.arg$i"; done
pwd -P > "$out.cwd"
ulimit -n > "$out.nofile"
# Read by the shell itself: a forked reader could catch the shell while it blocks every
# signal around a fork of its own.
while IFS= read -r line; do
  case $line in SigBlk:*|SigIgn:*) printf '%s\n' "$line" ;; esac
done < /proc/$$/status > "$out.sig"
printf '%s' "$$" > "$out.pid"
: > "$out.done"
)";

using orv::test::ReadFile;

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Waits for a condition that a started program brings about; false if it never comes.
template <class Condition>
bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct Record {
    std::string argv0;
    std::vector<std::string> args;
    std::string cwd;
    std::string signals;
    std::string openFiles;  // the soft limit of open files
    pid_t pid = 0;
};

class ShellTest : public testing::Test {
protected:
    void SetUp() override {
        savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
        bin_ = tmp_.MakeDir("bin");
    }
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

    // Puts a recording program of that name into the test's own PATH directory.
    std::string AddRecorder(const std::string& name) {
        const std::string path = tmp_.Write("bin/" + name, kRecorder);
        chmod(path.c_str(), 0755);
        return path;
    }
    void UseOwnPathFirst() { setenv("PATH", (bin_ + ":" + savedPath_).c_str(), 1); }

    // Launches with a fresh record prefix and, when it started, returns what the program got.
    std::optional<Record> LaunchAndRecord(const std::string& program, const std::string& parameters,
                                          const std::string& workingDir = "") {
        const std::string prefix = tmp_ / ("record" + std::to_string(++launches_));
        setenv("ORV_RECORD", prefix.c_str(), 1);
        const int result = ShellExecute(program, parameters, workingDir, 1);
        if (result <= 32) {
            ADD_FAILURE() << program << " did not start: " << result;
            return std::nullopt;
        }
        if (!Eventually([&] { return Exists(prefix + ".done"); })) {
            ADD_FAILURE() << program << " started but never recorded";
            return std::nullopt;
        }
        Record r;
        r.argv0 = ReadFile(prefix + ".argv0").value_or("");
        const int argc = std::stoi(ReadFile(prefix + ".argc").value_or("0"));
        for (int i = 1; i <= argc; ++i) r.args.push_back(ReadFile(prefix + ".arg" + std::to_string(i)).value_or(""));
        r.cwd = ReadFile(prefix + ".cwd").value_or("");
        if (!r.cwd.empty()) r.cwd.pop_back();
        r.signals = ReadFile(prefix + ".sig").value_or("");
        r.openFiles = ReadFile(prefix + ".nofile").value_or("");
        r.pid = std::stoi(ReadFile(prefix + ".pid").value_or("0"));
        return r;
    }

    orv::test::TempDir tmp_;
    std::string bin_;
    std::string savedPath_;
    int launches_ = 0;
};

TEST_F(ShellTest, ParametersArriveAsOneUnchangedArgument) {
    const std::string viewer = AddRecorder("viewer");
    const std::string work = tmp_.MakeDir("work");
    const std::string path = tmp_ / "dir with spaces/it's \"quoted\"; $(touch pwned) `touch pwned2` *\xFF\xFE.txt";
    const auto r = LaunchAndRecord(viewer, path, work);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->argv0, viewer);
    ASSERT_EQ(r->args.size(), 1u);
    EXPECT_EQ(r->args[0], path);
    EXPECT_FALSE(Exists(work + "/pwned"));
    EXPECT_FALSE(Exists(work + "/pwned2"));

    // Long texts are not cut.
    const std::string longPath = "/" + std::string(300, 'p');
    const auto longRun = LaunchAndRecord(viewer, longPath);
    ASSERT_TRUE(longRun);
    EXPECT_EQ(longRun->args, std::vector<std::string>{longPath});
}

TEST_F(ShellTest, ProgramIsFoundOnPathAndEmptyParametersGiveNoArgument) {
    AddRecorder("orv-test-viewer");
    UseOwnPathFirst();
    const auto r = LaunchAndRecord("orv-test-viewer", "");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->args.empty());
}

TEST_F(ShellTest, WorkingDirectoryIsTheGivenOneOrTheCallers) {
    const std::string viewer = AddRecorder("viewer");
    const std::string work = tmp_.MakeDir("work dir");
    char resolved[PATH_MAX];
    ASSERT_TRUE(realpath(work.c_str(), resolved));
    const auto given = LaunchAndRecord(viewer, "x", work);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->cwd, resolved);

    char own[PATH_MAX];
    ASSERT_TRUE(getcwd(own, sizeof own));
    ASSERT_TRUE(realpath(own, resolved));
    const auto empty = LaunchAndRecord(viewer, "x", "");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->cwd, resolved);
}

TEST_F(ShellTest, NotepadIsTheStandInWhenOnPath) {
    AddRecorder("Notepad.exe");
    AddRecorder("xdg-open");
    UseOwnPathFirst();
    const auto r = LaunchAndRecord("Notepad.exe", "/some/file.txt");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->argv0, bin_ + "/Notepad.exe");
    EXPECT_EQ(r->args, std::vector<std::string>{"/some/file.txt"});
}

// Runs `body` in a forked child whose desktop knows only the folders under `desktop` (the
// desktop's default applications are read once per process), and returns its exit code.
int WithDesktop(const std::string& desktop, const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_DATA_HOME", (desktop + "/data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (desktop + "/system-data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (desktop + "/config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (desktop + "/system-config").c_str(), 1);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(ShellTest, NotepadWithoutSuchProgramOpensTheFileWithTheDesktopsTextViewer) {
    AddRecorder("xdg-open");  // would open a file by its own type: never used
    UseOwnPathFirst();
    const std::string viewer = AddRecorder("text-viewer");
    const std::string desktop = tmp_.MakeDir("desktop");
    tmp_.Write("desktop/data/applications/orv-text.desktop",
               "[Desktop Entry]\nType=Application\nName=Orv Text\nExec=" + viewer + " %f\nMimeType=text/plain;\n");
    tmp_.Write("desktop/config/mimeapps.list", "[Default Applications]\ntext/plain=orv-text.desktop\n");
    // Files that would run or open something else if their own type chose the program.
    const std::string found[] = {tmp_.Write("found/launcher.desktop", "[Desktop Entry]\nExec=touch pwned\n"),
                                 tmp_.Write("found/script.sh", "#!/bin/sh\ntouch pwned\n"),
                                 tmp_.Write("found/notes with space.txt", "text\n")};
    for (const std::string& file : found) {
        // One record per launch: two viewers writing one record could be read half-written.
        for (const char* name : {"Notepad.exe", "NOTEPAD.EXE"}) {
            const std::string prefix = tmp_ / ("record" + std::to_string(++launches_));
            setenv("ORV_RECORD", prefix.c_str(), 1);
            ASSERT_EQ(WithDesktop(desktop, [&] { return ShellExecute(name, file, "", 1) > 32 ? 0 : 1; }), 0) << name;
            ASSERT_TRUE(Eventually([&] { return Exists(prefix + ".done"); })) << file;
            EXPECT_EQ(ReadFile(prefix + ".argv0"), viewer) << file << " " << name;
            EXPECT_EQ(ReadFile(prefix + ".arg1"), file);
        }
    }
    EXPECT_FALSE(Exists(tmp_ / "found/pwned"));
}

TEST_F(ShellTest, NotepadWithoutSuchProgramOrDesktopViewerSaysSo) {
    AddRecorder("xdg-open");
    UseOwnPathFirst();
    setenv("ORV_RECORD", (tmp_ / "never").c_str(), 1);
    const std::string desktop = tmp_.MakeDir("empty-desktop");
    const std::string failurePath = tmp_ / "failure";
    EXPECT_EQ(WithDesktop(desktop, [&] {
                  std::string failure;
                  const int result = ShellExecute("Notepad.exe", "/some/file.txt", "", 1, &failure);
                  std::ofstream(failurePath) << failure;
                  return result;
              }),
              orv::kShellNoAssociation);
    EXPECT_EQ(ReadFile(failurePath), "The desktop has no default program for text files");
    EXPECT_FALSE(Exists(tmp_ / "never.done"));
}

TEST_F(ShellTest, UnstartableProgramsStartNothingAndSayWhy) {
    AddRecorder("xdg-open");  // present, so that no fallback other than Notepad's could hide a fault
    UseOwnPathFirst();
    const std::string plain = tmp_.Write("plain.txt", "not a program");
    const std::string directory = tmp_.MakeDir("adir");
    struct Case {
        std::string program;
        std::string workingDir;
        int expected;
    };
    const Case cases[] = {
        {"", "", orv::kShellFileNotFound},
        {"orv-no-such-viewer", "", orv::kShellFileNotFound},
        {"Notepad", "", orv::kShellFileNotFound},
        {"Notepad.exe.bak", "", orv::kShellFileNotFound},
        {tmp_ / "missing/viewer", "", orv::kShellFileNotFound},
        {plain + "/sub", "", orv::kShellPathNotFound},
        {plain, "", orv::kShellAccessDenied},
        {directory, "", orv::kShellAccessDenied},
        {"xdg-open", tmp_ / "no-such-dir", orv::kShellPathNotFound},
        {"xdg-open", plain, orv::kShellPathNotFound},
    };
    for (const auto& c : cases) {
        setenv("ORV_RECORD", (tmp_ / "never").c_str(), 1);
        std::string failure;
        EXPECT_EQ(ShellExecute(c.program, "/some/file", c.workingDir, 1, &failure), c.expected) << c.program;
        if (!c.program.empty()) {
            EXPECT_EQ(failure.rfind("Cannot start \"" + c.program + "\"", 0), 0u) << failure;
        }
    }
    EXPECT_FALSE(Exists(tmp_ / "never.done"));
}

TEST_F(ShellTest, PathIsSearchedInItsAbsoluteEntriesOnly) {
    // A program planted in the current directory (the one the user browsed to) and below it.
    const std::string work = tmp_.MakeDir("browsed");
    const std::string planted = tmp_.Write("browsed/orv-planted", kRecorder);
    chmod(planted.c_str(), 0755);
    chmod(tmp_.Write("browsed/sub/orv-planted", kRecorder).c_str(), 0755);
    char own[PATH_MAX];
    ASSERT_TRUE(getcwd(own, sizeof own));
    ASSERT_EQ(chdir(work.c_str()), 0);
    setenv("ORV_RECORD", (tmp_ / "never").c_str(), 1);
    for (const char* path : {"", ":", ".", "sub", "./sub", "::/nonexistent:"}) {
        setenv("PATH", path, 1);
        EXPECT_EQ(ShellExecute("orv-planted", "/some/file", "", 1), orv::kShellFileNotFound) << '"' << path << '"';
    }
    // A name with a "/" is used as written, relative ones too.
    setenv("PATH", "/nonexistent", 1);
    const auto asWritten = LaunchAndRecord("./orv-planted", "x");
    ASSERT_EQ(chdir(own), 0);
    EXPECT_FALSE(Exists(tmp_ / "never.done"));
    ASSERT_TRUE(asWritten);
    EXPECT_EQ(asWritten->argv0, "./orv-planted");
}

TEST_F(ShellTest, ChildGetsTheOpenFileLimitTheProgramStartedWith) {
    const std::string viewer = AddRecorder("viewer");
    rlimit start{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &start), 0);
    rlimit changed = start;
    // Raised as a library in the program might raise it, or lowered where the hard limit allows no raise.
    changed.rlim_cur = start.rlim_max > start.rlim_cur ? start.rlim_max : start.rlim_cur - 10;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &changed), 0);
    const auto r = LaunchAndRecord(viewer, "x");
    rlimit after{};
    getrlimit(RLIMIT_NOFILE, &after);
    setrlimit(RLIMIT_NOFILE, &start);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->openFiles, std::to_string(start.rlim_cur) + "\n");
    EXPECT_EQ(after.rlim_cur, changed.rlim_cur) << "the program keeps its own limit";
}

TEST_F(ShellTest, ChildHasDefaultSignalsAndIsReapedWhenItExits) {
    const std::string viewer = AddRecorder("viewer");
    struct sigaction ignore {}, saved[4];
    ignore.sa_handler = SIG_IGN;
    const int ignored[] = {SIGINT, SIGHUP, SIGPIPE, SIGTERM};
    for (int i = 0; i < 4; ++i) sigaction(ignored[i], &ignore, &saved[i]);
    sigset_t block, oldMask;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    sigaddset(&block, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &block, &oldMask);

    const auto r = LaunchAndRecord(viewer, "x");

    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    for (int i = 0; i < 4; ++i) sigaction(ignored[i], &saved[i], nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->signals, "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");

    // The viewer has exited; its process entry goes once it is reaped, instead of staying a zombie.
    const std::string entry = "/proc/" + std::to_string(r->pid);
    EXPECT_TRUE(Eventually([&] { return !Exists(entry); })) << ReadFile(entry + "/stat").value_or("");
    // Reaping did not take SIGCHLD away from the rest of the program.
    struct sigaction child {};
    sigaction(SIGCHLD, nullptr, &child);
    EXPECT_EQ(child.sa_handler, SIG_DFL);
    EXPECT_EQ(child.sa_flags & SA_NOCLDWAIT, 0);
}

}  // namespace
