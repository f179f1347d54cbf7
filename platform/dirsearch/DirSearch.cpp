#include "platform/dirsearch/DirSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/dirsearch/Mask.h"

namespace orv {
namespace {

// File systems whose files are views of the kernel: reading them can block, never end, or
// have side effects. Their magic numbers, including the few <linux/magic.h> lacks.
bool IsPseudoFileSystem(long type) {
    switch (static_cast<unsigned long>(type) & 0xFFFFFFFFul) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case SECURITYFS_MAGIC:
    case BPF_FS_MAGIC:
    case 0x62656570ul:  // configfs
    case 0x65735543ul:  // fusectl
    case 0x19800202ul:  // mqueue
    case 0x67596969ul:  // rpc_pipefs
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case AAFS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
    case BINFMTFS_MAGIC:
    case RDTGROUP_SUPER_MAGIC:
    case NSFS_MAGIC:
    case OPENPROM_SUPER_MAGIC:
    case USBDEVICE_SUPER_MAGIC:
    case BINDERFS_SUPER_MAGIC:
    case XENFS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

struct TSearchRec::State {
    DIR* dir = nullptr;
    std::string mask;
    int attr = 0;
    dev_t dirDevice = 0;
    bool dirIsPseudo = false;
    bool dirIsReadOnly = false;  // mounted read-only
    uid_t user = geteuid();
    gid_t group = getegid();
    std::vector<gid_t> groups;   // the user's supplementary groups, read when first needed
    bool groupsKnown = false;
    // The last other device met (a mount point or a link's target) and whether it is a
    // pseudo file system: such entries are rare, so one remembered answer is enough.
    dev_t otherDevice = 0;
    bool otherKnown = false;
    bool otherIsPseudo = false;

    ~State() {
        if (dir) closedir(dir);
    }

    bool OnPseudoFileSystem(const char* name, dev_t device) {
        if (dirIsPseudo) return true;
        if (device == dirDevice) return false;
        if (!otherKnown || otherDevice != device) {
            // O_PATH opens nothing for reading, so a FIFO or device cannot block here.
            const int fd = openat(dirfd(dir), name, O_PATH | O_CLOEXEC);
            struct statfs fs {};
            otherIsPseudo = fd < 0 || fstatfs(fd, &fs) != 0 || IsPseudoFileSystem(fs.f_type);
            if (fd >= 0) close(fd);
            otherDevice = device;
            otherKnown = fd >= 0;
        }
        return otherIsPseudo;
    }

    bool InGroup(gid_t gid) {
        if (gid == group) return true;
        if (!groupsKnown) {
            const int count = getgroups(0, nullptr);
            groups.resize(count > 0 ? count : 0);
            if (count > 0 && getgroups(count, groups.data()) != count) groups.clear();
            groupsKnown = true;
        }
        return std::find(groups.begin(), groups.end(), gid) != groups.end();
    }

    // From the mode bits rather than a further system call per file: the read-only bit is
    // shown, never acted on, so access control lists are not consulted.
    bool UserMayWrite(const struct stat& st) {
        if (dirIsReadOnly) return false;
        if (user == 0) return true;
        if (st.st_uid == user) return st.st_mode & S_IWUSR;
        if (InGroup(st.st_gid)) return st.st_mode & S_IWGRP;
        return st.st_mode & S_IWOTH;
    }

    // Fills `rec` from one directory entry; false when the entry is gone meanwhile.
    bool Describe(const char* name, TSearchRec& rec) {
        const int dfd = dirfd(dir);
        struct stat st {};
        if (fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        std::uint8_t attr = 0;
        if (name[0] == '.' && !IsDotOrDotDot(name)) attr |= faHidden;
        if (S_ISLNK(st.st_mode)) {
            struct stat target {};
            if (fstatat(dfd, name, &target, 0) == 0 && S_ISREG(target.st_mode))
                st = target;       // a link to a file stands for that file
            else
                attr |= faSysFile;  // to a directory, to anything else, or dangling
        }
        if (S_ISREG(st.st_mode)) {
            attr |= faArchive;
            if (!UserMayWrite(st)) attr |= faReadOnly;
        } else if (S_ISDIR(st.st_mode)) {
            attr |= faDirectory;
        } else {
            attr |= faSysFile;
        }
        if (!(attr & faSysFile) && OnPseudoFileSystem(name, st.st_dev)) attr |= faSysFile;
        rec.Attr = attr;
        rec.Time = st.st_mtim.tv_sec;
        rec.Size = st.st_size;
        rec.Name = name;
        return true;
    }

    // Whether the type readdir reports already rules the entry out, so it need not be
    // looked at: a directory or a special file is what it says; a link or a file is never
    // a directory. Unknown types are always looked at.
    bool RuledOutByType(unsigned char type, int excluded) const {
        const bool directoriesOnly = attr & faDirectoriesOnly;
        switch (type) {
        case DT_DIR: return excluded & faDirectory;
        case DT_FIFO: case DT_SOCK: case DT_CHR: case DT_BLK:
            return directoriesOnly || (excluded & faSysFile);
        case DT_LNK: case DT_REG: return directoriesOnly;
        default: return false;
        }
    }

    // A plain file by readdir's word, in a directory of an ordinary file system, for a
    // caller that wants no details: its name and type are all there is to know.
    bool DescribeFromType(const char* name, unsigned char type, TSearchRec& rec) const {
        if (type != DT_REG || !(attr & faNoDetails) || dirIsPseudo) return false;
        rec.Attr = faArchive;
        if (name[0] == '.' && !IsDotOrDotDot(name)) rec.Attr |= faHidden;
        rec.Time = 0;
        rec.Size = 0;
        rec.Name = name;
        return true;
    }

    int Next(TSearchRec& rec) {
        const int excluded = ~attr & (faHidden | faSysFile | faDirectory);
        for (;;) {
            errno = 0;
            const dirent* entry = readdir(dir);
            if (!entry) return errno ? -errno : -ENOENT;
            const char* name = entry->d_name;
            // The name and type tests cost nothing; only entries that pass them are looked at.
            if ((excluded & faHidden) && name[0] == '.' && !IsDotOrDotDot(name)) continue;
            if (RuledOutByType(entry->d_type, excluded)) continue;
            if (!MatchesMask(name, mask)) continue;
            if (!DescribeFromType(name, entry->d_type, rec) && !Describe(name, rec)) continue;
            if (rec.Attr & excluded) continue;
            if ((attr & faDirectoriesOnly) && !(rec.Attr & faDirectory)) continue;
            return 0;
        }
    }
};

TSearchRec::TSearchRec() = default;
TSearchRec::~TSearchRec() = default;
TSearchRec::TSearchRec(TSearchRec&&) noexcept = default;
TSearchRec& TSearchRec::operator=(TSearchRec&&) noexcept = default;

int TSearchRec::DirectoryFd() const { return FindState ? dirfd(FindState->dir) : -1; }

namespace {

// A name never holds "/" (nor NUL): such a mask selects nothing, rather than a search of
// some other directory whose entries would be taken for this one's.
bool IsNameMask(std::string_view mask) {
    return !mask.empty() && mask.find('/') == std::string_view::npos &&
           mask.find('\0') == std::string_view::npos;
}

// Starts the search of the directory open as `fd`, which it takes over.
int StartSearch(int fd, std::string_view mask, int attr, TSearchRec& rec) {
    auto state = std::make_unique<TSearchRec::State>();
    struct stat st {};
    struct statfs fs {};
    if (fstat(fd, &st) != 0 || fstatfs(fd, &fs) != 0 || !(state->dir = fdopendir(fd))) {
        const int error = errno;
        close(fd);
        return -error;
    }
    state->mask.assign(mask);
    state->attr = attr;
    state->dirDevice = st.st_dev;
    state->dirIsPseudo = IsPseudoFileSystem(fs.f_type);
    state->dirIsReadOnly = fs.f_flags & ST_RDONLY;
    const int result = state->Next(rec);
    if (result == 0) rec.FindState = std::move(state);
    return result;
}

}  // namespace

int FindFirstIn(const std::string& dir, std::string_view mask, int attr, TSearchRec& rec) {
    FindClose(rec);
    if (!IsNameMask(mask)) return -ENOENT;
    const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -errno;
    return StartSearch(fd, mask, attr, rec);
}

int FindFirstAt(int directoryFd, std::string_view mask, int attr, TSearchRec& rec) {
    FindClose(rec);
    if (!IsNameMask(mask)) return -ENOENT;
    // A descriptor of its own: a shared one would share the reading position too.
    const int fd = openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -errno;
    return StartSearch(fd, mask, attr, rec);
}

int FindFirst(const std::string& pathAndMask, int attr, TSearchRec& rec) {
    const std::size_t slash = pathAndMask.rfind('/');
    if (slash == std::string::npos) return FindFirstIn(std::string(), pathAndMask, attr, rec);
    return FindFirstIn(pathAndMask.substr(0, slash + 1),
                       std::string_view(pathAndMask).substr(slash + 1), attr, rec);
}

int FindNext(TSearchRec& rec) {
    if (!rec.FindState) return -EBADF;
    const int result = rec.FindState->Next(rec);
    if (result != 0) FindClose(rec);  // the directory is done: give its descriptor back now
    return result;
}

void FindClose(TSearchRec& rec) { rec.FindState.reset(); }

}  // namespace orv
