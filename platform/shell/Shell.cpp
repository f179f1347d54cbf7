#include "platform/shell/Shell.h"

#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// Starts `program` with the argument vector {program, parameter}; returns 0 or an errno value.
int Spawn(const std::string& program, const std::string& parameter, const std::string& workingDir) {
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
    if (error == 0) error = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0) ReapWhenDone(pid);
    return error;
}

}  // namespace

int ShellExecute(const std::string& Program, const std::string& Parameters, const std::string& WorkingDir,
                 int /*ShowCmd*/) {
    SweepUnreaped();
    if (Program.empty()) return kShellFileNotFound;
    if (!WorkingDir.empty()) {
        // Checked here so that a bad directory is not taken for a missing program.
        struct stat st;
        if (stat(WorkingDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kShellPathNotFound;
    }
    int error = Spawn(Program, Parameters, WorkingDir);
    if (error == ENOENT && IsNotepad(Program)) error = Spawn("xdg-open", Parameters, WorkingDir);
    return error == 0 ? kShellStarted : ResultOf(error);
}

}  // namespace orv
