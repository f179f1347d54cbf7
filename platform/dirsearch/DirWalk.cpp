#include "platform/dirsearch/DirWalk.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/Screen.h"
#include "platform/dirsearch/Mask.h"

namespace orv {
namespace {

// Owns one descriptor.
class TFd {
public:
    explicit TFd(int fd = -1) : fd_(fd) {}
    ~TFd() { Reset(); }
    TFd(TFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    TFd& operator=(TFd&& other) noexcept {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int Get() const { return fd_; }
    void Reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Sets the default cursor on every way out, whatever cursor was set before the walk.
struct DefaultCursorOnExit {
    ~DefaultCursorOnExit() { TScreen::SetCursor(crDefault); }
};

// A subdirectory as its level's listing found it; walked once the level is closed.
struct TSubdirectory {
    std::string Name;
    std::uint8_t Attr;
    std::int64_t Time;
    std::int64_t Size;
};

struct TWalkContext {
    std::string StartDir;  // ends in "/"
    bool Recurse = false;
    const TWalkEvent* OnDirectory = nullptr;
    const TWalkEvent* OnFile = nullptr;
    std::int32_t FileCount = 0;
    std::vector<std::string> MaskList;  // in the order of the text, empty and repeated ones kept
    TFd Start;  // every deeper directory is opened beneath it
};

bool Announce(const TWalkEvent& event, const std::string& path, const TSearchRec& rec) {
    return !event || event(path, rec);
}

// A path the system can take: with its terminating NUL within PATH_MAX. Nothing is ever
// searched under a shortened path instead.
bool Fits(std::size_t length) { return length < PATH_MAX; }

bool IsDotOrDotDot(const std::string& name) { return name == "." || name == ".."; }

// Lack of descriptors is the one failure that would leave out a directory the user can
// read, so it ends the walk instead of passing unseen.
void ThrowWhenOutOfDescriptors(int error, const std::string& dir) {
    if (error == EMFILE || error == ENFILE)
        throw Exception("Cannot open directory \"" + dir + "\": " + std::strerror(error));
}

// Opens `relative` beneath `start` with no symbolic link on the way; a negative errno on
// failure.
int OpenBeneath(int start, const std::string& relative) {
    static std::atomic<bool> withoutOpenat2{false};
    if (!withoutOpenat2.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        long fd;
        int tries = 0;
        // EAGAIN: a rename elsewhere raced the lookup, which the kernel asks to retry.
        do fd = ::syscall(SYS_openat2, start, relative.c_str(), &how, sizeof how);
        while (fd < 0 && (errno == EINTR || (errno == EAGAIN && ++tries < 100)));
        if (fd >= 0) return static_cast<int>(fd);
        // ENOSYS: an older kernel; EPERM: a sandbox that refuses system calls it does not know.
        if (errno != ENOSYS && errno != EPERM) return -errno;
        if (errno == ENOSYS) withoutOpenat2.store(true, std::memory_order_relaxed);
    }
    // One name at a time, none of them followed if it is a link.
    int fd = start;
    std::size_t from = 0;
    while (from < relative.size()) {
        std::size_t slash = relative.find('/', from);
        if (slash == std::string::npos) slash = relative.size();
        const std::string name = relative.substr(from, slash - from);
        from = slash + 1;
        if (name.empty()) continue;
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        if (fd != start) ::close(fd);
        if (next < 0) return -error;
        fd = next;
    }
    return fd == start ? -ENOENT : fd;
}

// Whether a mask selects every name, so that its pass sees every entry of the directory.
bool SelectsEveryName(const std::string& mask) {
    return mask == "*.*" || (!mask.empty() && mask.find_first_not_of('*') == std::string::npos);
}

void Gather(std::vector<TSubdirectory>& subdirectories, const std::string& Dir, TSearchRec& rec) {
    if (IsDotOrDotDot(rec.Name) || !Fits(Dir.size() + rec.Name.size() + 1)) return;
    subdirectories.push_back({std::move(rec.Name), rec.Attr, rec.Time, rec.Size});
}

// One pass of a mask over the directory. With `subdirectories`, the pass also collects the
// directory's subdirectories (the mask must select every name), which spares the directory
// a second reading.
bool VisitFiles(TWalkContext& Context, const std::string& Dir, int Level, const std::string& Mask,
                std::vector<TSubdirectory>* subdirectories) {
    TSearchRec rec;
    std::string path;
    int found = FindFirstAt(Level, Mask, faArchive | faNoDetails | (subdirectories ? faDirectory : 0), rec);
    ThrowWhenOutOfDescriptors(-found, Dir);
    for (; found == 0; found = FindNext(rec)) {
        if (rec.Attr & faDirectory) {
            Gather(*subdirectories, Dir, rec);
            continue;
        }
        if (!Fits(Dir.size() + rec.Name.size())) continue;
        path.assign(Dir).append(rec.Name);
        if (!Announce(*Context.OnFile, path, rec)) return false;
        ++Context.FileCount;
    }
    return true;
}

std::vector<TSubdirectory> ListSubdirectories(const std::string& Dir, int Level) {
    std::vector<TSubdirectory> found;
    TSearchRec rec;
    int result = FindFirstAt(Level, "*.*", faDirectory | faDirectoriesOnly, rec);
    ThrowWhenOutOfDescriptors(-result, Dir);
    for (; result == 0; result = FindNext(rec))
        if (rec.Attr & faDirectory) Gather(found, Dir, rec);
    return found;
}

bool VisitDirectory(TWalkContext& Context, const std::string& Dir, TFd Level);

bool VisitSubdirectories(TWalkContext& Context, const std::string& Dir,
                         std::vector<TSubdirectory>& subdirectories) {
    TSearchRec rec;
    for (TSubdirectory& subdirectory : subdirectories) {
        rec.Name = std::move(subdirectory.Name);
        rec.Attr = subdirectory.Attr;
        rec.Time = subdirectory.Time;
        rec.Size = subdirectory.Size;
        // Names stay as the directory holds them: on a file system that tells case apart,
        // a lowered name would name another directory, or none.
        const std::string path = Dir + rec.Name + '/';
        if (!Announce(*Context.OnDirectory, path, rec)) return false;
        const int fd = OpenBeneath(Context.Start.Get(), path.substr(Context.StartDir.size()));
        ThrowWhenOutOfDescriptors(-fd, path);
        if (fd < 0) continue;  // gone, refused, or no longer a directory of this tree
        if (!VisitDirectory(Context, path, TFd(fd))) return false;
    }
    return true;
}

bool VisitDirectory(TWalkContext& Context, const std::string& Dir, TFd Level) {
    std::vector<TSubdirectory> subdirectories;
    bool listed = false;
    for (std::size_t i = 0; i < Context.MaskList.size(); ++i) {
        const std::string& mask = Context.MaskList[i];
        listed = Context.Recurse && i + 1 == Context.MaskList.size() && SelectsEveryName(mask);
        if (!VisitFiles(Context, Dir, Level.Get(), mask, listed ? &subdirectories : nullptr)) return false;
    }
    if (!Context.Recurse) return true;
    if (!listed) subdirectories = ListSubdirectories(Dir, Level.Get());
    Level.Reset();  // one level open at a time, however deep the tree
    return VisitSubdirectories(Context, Dir, subdirectories);
}

void SetMasks(TWalkContext& Context, const std::string& Masks) {
    const std::string_view text = Masks.empty() ? std::string_view("*.*") : std::string_view(Masks);
    Context.MaskList.clear();
    for (std::string_view mask : SplitMasks(text)) Context.MaskList.emplace_back(mask);
    Context.FileCount = 0;
}

}  // namespace

std::int32_t WalkDirectory(const std::string& StartDir, const std::string& Masks, bool Recurse,
                           const TWalkEvent& OnDirectory, const TWalkEvent& OnFile) {
    TScreen::SetCursor(crHourGlass);
    DefaultCursorOnExit restoreCursor;
    TWalkContext context;
    context.StartDir = StartDir;
    if (context.StartDir.empty() || context.StartDir.back() != '/') context.StartDir += '/';
    context.Recurse = Recurse;
    context.OnDirectory = &OnDirectory;
    context.OnFile = &OnFile;
    SetMasks(context, Masks);
    context.Start = TFd(::open(context.StartDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (context.Start.Get() < 0) {
        ThrowWhenOutOfDescriptors(errno, context.StartDir);
        return 0;  // missing or unreadable: nothing to walk
    }
    TFd level(::fcntl(context.Start.Get(), F_DUPFD_CLOEXEC, 0));
    if (level.Get() < 0) {
        ThrowWhenOutOfDescriptors(errno, context.StartDir);
        return 0;
    }
    VisitDirectory(context, context.StartDir, std::move(level));  // the walk is over either way
    return context.FileCount;
}

}  // namespace orv
