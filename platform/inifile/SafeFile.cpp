#include "platform/inifile/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <random>
#include <thread>

namespace orv::inifile {
namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    void Reset(int fd = -1) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

std::optional<std::string> ReadAll(int fd) {
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) content.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0) return content;
        else if (errno != EINTR) return std::nullopt;
    }
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n > 0) data.remove_prefix(static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR) continue;
        else return false;
    }
    return true;
}

std::string DirName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file that `path` names once every symlink on it is followed, so that a linked
// settings file is written where it lives and the link stays a link. Empty on a loop.
std::optional<std::string> FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
        target.resize(static_cast<std::size_t>(n));
        path = (!target.empty() && target.front() == '/') ? target : DirName(path) + "/" + target;
    }
    return std::nullopt;
}

// A new file in `dir` under a name no one else uses, created with `mode` (less the umask).
std::optional<std::string> CreateUnique(const std::string& dir, const std::string& base, mode_t mode, Fd& fd) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = dir + "/." + base + "." + std::to_string(getpid()) + "." +
                                 std::to_string(random() % 1000000000) + ".tmp";
        const int created = OpenRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        if (created >= 0) {
            fd.Reset(created);
            return name;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

void SyncDirectory(const std::string& dir) {
    Fd fd(OpenRetrying(dir.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.Valid()) fsync(fd.Get());  // best effort: the rename is already done
}

// Holds an exclusive lock on "<file>.lock" for as long as it lives. Another writer holds it
// for a moment only; one that keeps it longer than kLockWait makes the write give up rather
// than freeze the program.
class FileLock {
public:
    static constexpr auto kLockWait = std::chrono::seconds(3);

    explicit FileLock(const std::string& file) {
        const std::string name = file + ".lock";
        int fd = OpenRetrying(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
        // A lock file we may not write can still be locked (flock needs no write access).
        if (fd < 0 && errno == EACCES) fd = OpenRetrying(name.c_str(), O_RDONLY | O_NOFOLLOW);
        if (fd < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        for (;;) {
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                fd_.Reset(fd);
                return;
            }
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        close(fd);
    }
    bool Held() const { return fd_.Valid(); }

private:
    Fd fd_;
};

bool SameDirectory(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

std::string ReadRegularFile(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    Fd fd(OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK));
    if (!fd.Valid() || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return ReadAll(fd.Get()).value_or(std::string());
}

bool RewriteFile(const std::string& path, const std::function<std::string(std::string_view)>& change) {
    const auto target = FollowLinks(path);
    if (!target) return false;
    const std::string dir = DirName(*target);
    const std::string base = target->substr(target->rfind('/') == std::string::npos ? 0 : target->rfind('/') + 1);

    // Checked before anything is created: only a regular file is rewritten, and a missing one
    // is created only in the directory of the name itself, never through a link elsewhere.
    struct stat before;
    if (lstat(target->c_str(), &before) == 0) {
        if (!S_ISREG(before.st_mode)) return false;
    } else if (errno != ENOENT || !SameDirectory(dir, DirName(path))) {
        return false;
    }

    // Beside the name that the program uses, so that it stays in that name's directory.
    FileLock lock(path);
    if (!lock.Held()) return false;

    std::string current;
    struct stat st {};
    bool existing = false;
    if (lstat(target->c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return false;
        // The kernel's answer decides whether we may read and write it (permissions,
        // immutable and append-only flags); the rename alone would bypass all of them.
        Fd file(OpenRetrying(target->c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW));
        if (!file.Valid() || fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        // A file marked read-only stays as it is, also for root.
        if ((st.st_mode & S_IWUSR) == 0) return false;
        // Only root may update another user's file, and it stays theirs.
        if (st.st_uid != geteuid() && geteuid() != 0) return false;
        const auto content = ReadAll(file.Get());
        if (!content) return false;
        current = *content;
        existing = true;
    } else if (errno != ENOENT) {
        return false;
    }

    const std::string updated = change(current);

    Fd out;
    const auto temp = CreateUnique(dir, base, existing ? 0600 : 0666, out);
    if (!temp) return false;
    bool ok = true;
    if (existing) {
        if (st.st_uid != geteuid()) {
            // Only root gets here: the file stays its owner's.
            ok = fchown(out.Get(), st.st_uid, st.st_gid) == 0;
        } else if (st.st_gid != getegid()) {
            // Best effort: a user outside the file's group cannot give it that group.
            (void)!fchown(out.Get(), static_cast<uid_t>(-1), st.st_gid);
        }
        ok = ok && fchmod(out.Get(), st.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(out.Get(), updated) && fsync(out.Get()) == 0;
    ok = (close(out.Release()) == 0) && ok;
    ok = ok && rename(temp->c_str(), target->c_str()) == 0;
    if (!ok) {
        unlink(temp->c_str());
        return false;
    }
    SyncDirectory(dir);
    return true;
}

bool MakeDirectories(const std::string& dir) {
    struct stat st;
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (errno != ENOENT) return false;
    const std::string parent = DirName(dir);
    if (parent != dir && !MakeDirectories(parent)) return false;
    if (mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return false;
}

}  // namespace orv::inifile
