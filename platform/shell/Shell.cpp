#include "platform/shell/Shell.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/core/Ascii.h"

extern char** environ;

namespace orv {
namespace {

bool IsNotepad(std::string_view program) { return SameIgnoringAsciiCase(program, "notepad.exe"); }

int ResultOf(int error) {
    switch (error) {
        case ENOENT: return kShellFileNotFound;
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG: return kShellPathNotFound;
        case EACCES:
        case EPERM: return kShellAccessDenied;
        case ENOMEM:
        case EAGAIN: return kShellOutOfMemory;
        case ENOEXEC: return kShellBadFormat;
        default: return kShellGeneralFailure;
    }
}

void* ReapChild(void* arg) {
    const auto pid = static_cast<pid_t>(reinterpret_cast<intptr_t>(arg));
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return nullptr;
}

// Children whose reaping thread could not be started; swept at the next launch.
std::mutex unreapedMutex;
std::vector<pid_t> unreaped;

void SweepUnreaped() {
    std::lock_guard lock(unreapedMutex);
    std::erase_if(unreaped, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// Waits for the child on a small detached thread of its own, so that it never stays a
// zombie and nothing program-wide (such as ignoring SIGCHLD) has to change.
void ReapWhenDone(pid_t pid) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attr, 64 * 1024);
    pthread_t thread;
    if (pthread_create(&thread, &attr, ReapChild, reinterpret_cast<void*>(static_cast<intptr_t>(pid))) != 0) {
        std::lock_guard lock(unreapedMutex);
        unreaped.push_back(pid);
    }
    pthread_attr_destroy(&attr);
}

// The open-file limit the program started with, before anything in it (a library, say) raised it.
const rlimit startLimit = [] {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) limit.rlim_cur = limit.rlim_max = RLIM_INFINITY;
    return limit;
}();

std::mutex limitMutex;

// For as long as it lives, the program's soft open-file limit is the one it started with, so
// that a child gets that one: a raised limit breaks programs that use select(). posix_spawn
// offers no way to set a child's limit.
class TStartLimitForChild {
public:
    TStartLimitForChild() : lock_(limitMutex) {
        if (getrlimit(RLIMIT_NOFILE, &current_) != 0) return;
        rlimit wanted = current_;
        wanted.rlim_cur = std::min(startLimit.rlim_cur, current_.rlim_max);
        changed_ = wanted.rlim_cur != current_.rlim_cur && setrlimit(RLIMIT_NOFILE, &wanted) == 0;
    }
    ~TStartLimitForChild() {
        if (changed_) setrlimit(RLIMIT_NOFILE, &current_);
    }
    TStartLimitForChild(const TStartLimitForChild&) = delete;
    TStartLimitForChild& operator=(const TStartLimitForChild&) = delete;

private:
    std::lock_guard<std::mutex> lock_;
    rlimit current_{};
    bool changed_ = false;
};

// The file that runs for `program`: as written when it holds a "/", otherwise the first
// executable file of that name in an absolute entry of PATH. An empty or relative entry would
// find a program in the current directory, which may be one the user merely browsed to.
// Returns 0 or an errno value.
int FindProgram(const std::string& program, std::string& file) {
    if (program.find('/') != std::string::npos) {
        file = program;
        return 0;
    }
    const char* path = std::getenv("PATH");
    std::string_view entries = path ? path : "/bin:/usr/bin";
    int error = ENOENT;
    while (!entries.empty()) {
        const std::size_t colon = entries.find(':');
        const std::string_view entry = entries.substr(0, colon);
        entries = colon == std::string_view::npos ? std::string_view() : entries.substr(colon + 1);
        if (entry.empty() || entry.front() != '/') continue;
        std::string candidate(entry);
        if (candidate.back() != '/') candidate += '/';
        candidate += program;
        struct stat st;
        if (stat(candidate.c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            file = candidate;
            return 0;
        }
        error = EACCES;  // there, but not a program we may run: go on looking, as exec does
    }
    return error;
}

// PATH as it is, less its empty and relative entries.
std::string AbsolutePathEntries() {
    const char* path = std::getenv("PATH");
    std::string_view entries = path ? path : "/bin:/usr/bin";
    std::string kept;
    while (!entries.empty()) {
        const std::size_t colon = entries.find(':');
        const std::string_view entry = entries.substr(0, colon);
        entries = colon == std::string_view::npos ? std::string_view() : entries.substr(colon + 1);
        if (entry.empty() || entry.front() != '/') continue;
        if (!kept.empty()) kept += ':';
        kept += entry;
    }
    return kept;
}

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Opens `file` with the desktop's default application for text/plain. Never chosen by the
// file's own type: a found .desktop file or script is shown, not run.
int OpenWithTextViewer(const std::string& file, std::string& failure) {
    GObjectPtr<GAppInfo> app(g_app_info_get_default_for_type("text/plain", FALSE));
    if (!app) {
        failure = "The desktop has no default program for text files";
        return kShellNoAssociation;
    }
    GObjectPtr<GFile> location(file.empty() ? nullptr : g_file_new_for_path(file.c_str()));
    std::unique_ptr<char, decltype(&g_free)> uri(location ? g_file_get_uri(location.get()) : nullptr, g_free);
    GList uris{uri.get(), nullptr, nullptr};
    GObjectPtr<GAppLaunchContext> context(g_app_launch_context_new());
    const std::string path = AbsolutePathEntries();
    g_app_launch_context_setenv(context.get(), "PATH", path.c_str());
    GError* error = nullptr;
    bool started;
    {
        const TStartLimitForChild limit;
        if (G_IS_DESKTOP_APP_INFO(app.get())) {
            // The viewer keeps our standard input, as a program of our own launch does.
            started = g_desktop_app_info_launch_uris_as_manager_with_fds(
                G_DESKTOP_APP_INFO(app.get()), uri ? &uris : nullptr, context.get(),
                static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_CHILD_INHERITS_STDIN), nullptr, nullptr,
                nullptr, nullptr, -1, -1, -1, &error);
        } else {
            GList files{location.get(), nullptr, nullptr};
            started = g_app_info_launch(app.get(), location ? &files : nullptr, context.get(), &error);
        }
    }
    if (started) return kShellStarted;
    failure = std::string("Cannot start \"") + g_app_info_get_name(app.get()) + "\": " +
              (error ? error->message : "unknown reason");
    if (error) g_error_free(error);
    return kShellGeneralFailure;
}

// Starts `program` with the argument vector {program, parameter}; returns 0 or an errno value.
int Spawn(const std::string& program, const std::string& parameter, const std::string& workingDir) {
    std::string file;
    if (const int error = FindProgram(program, file); error != 0) return error;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (posix_spawn_file_actions_init(&actions) != 0) return ENOMEM;
    if (posix_spawnattr_init(&attr) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return ENOMEM;
    }
    sigset_t all, none;
    // Every bit set by hand: sigfillset leaves out the C library's internal signals, which the
    // spawn would then leave ignored in the new program.
    std::memset(&all, 0xFF, sizeof all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    int error = 0;
    if (!workingDir.empty()) error = posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    // The program gets none of our descriptors beyond the standard three.
    if (error == 0) error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    char* argv[3] = {const_cast<char*>(program.c_str()), nullptr, nullptr};
    if (!parameter.empty()) argv[1] = const_cast<char*>(parameter.c_str());
    pid_t pid = -1;
    if (error == 0) {
        const TStartLimitForChild limit;
        error = posix_spawn(&pid, file.c_str(), &actions, &attr, argv, environ);
    }
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0) ReapWhenDone(pid);
    return error;
}

}  // namespace

int ShellExecute(const std::string& Program, const std::string& Parameters, const std::string& WorkingDir,
                 int /*ShowCmd*/, std::string* Failure) {
    SweepUnreaped();
    const auto fail = [&](int code, const std::string& reason) {
        if (Failure) *Failure = reason;
        return code;
    };
    if (Program.empty()) return fail(kShellFileNotFound, "No program is named");
    if (!WorkingDir.empty()) {
        // Checked here so that a bad directory is not taken for a missing program.
        struct stat st;
        if (stat(WorkingDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return fail(kShellPathNotFound, "Cannot start \"" + Program + "\" in \"" + WorkingDir +
                                                "\": " + std::strerror(errno ? errno : ENOTDIR));
    }
    const int error = Spawn(Program, Parameters, WorkingDir);
    if (error == ENOENT && IsNotepad(Program)) {
        std::string failure;
        const int result = OpenWithTextViewer(Parameters, failure);
        return result == kShellStarted ? result : fail(result, failure);
    }
    if (error == 0) return kShellStarted;
    return fail(ResultOf(error), "Cannot start \"" + Program + "\": " + std::strerror(error));
}

}  // namespace orv
