/*
 * Turns the kernel's mount table into a sorted list of drives and finds the drive a path lies on.
 * ReadDrives fetches the table and hands its text to ParseMountInfo together with two probes that
 * ask the running system about a mount. ParseMountInfo parses the lines, drops mounts hidden by
 * later ones, then filters and classifies the rest, so with other probes it works on any table
 * text. DriveOfPath searches the finished list and keeps no state.
 */
#include "platform/drives/Drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "platform/drives/Path.h"

namespace orv {
namespace {

// One line of the mount table, fields decoded.
struct TMount {
    // The device number names the file system, so mounts of one file system share it;
    // IsBindDuplicate relies on this.
    unsigned Major = 0, Minor = 0;
    // Root is the directory inside the file system that appears at MountPoint: "/" for a whole
    // one, a deeper path for a bind mount of a part.
    std::string Root, MountPoint, FileSystem, Source;
};

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// substr stops at the end of the text, so a text shorter than the prefix compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Kernel and desktop interfaces that look like file systems but hold no user files. Packed
// read-only images (squashfs: installed packages, live media) are no drives either.
bool IsPseudo(std::string_view type) {
    return IsOneOf(type, {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs",
                          "pstore", "bpf", "debugfs", "tracefs", "configfs", "fusectl", "hugetlbfs",
                          "mqueue", "autofs", "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",
                          "selinuxfs", "rootfs", "nfsd", "squashfs", "fuse.gvfsd-fuse",
                          "fuse.portal", "fuse.lxcfs", "fuse.xdg-document-portal"});
}

bool IsNetwork(const TMount& mount) {
    if (IsOneOf(mount.FileSystem, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p",
                                   "ceph", "glusterfs", "lustre", "vboxsf", "davfs", "fuse.sshfs",
                                   "fuse.rclone", "fuse.s3fs", "fuse.glusterfs", "fuse.davfs",
                                   "fuse.cephfs"}))
        return true;
    // "host:/export" and "//host/share" name a remote source whatever the type.
    const std::size_t colon = mount.Source.find(":/");
    // "nas:/export" has its colon at 3 and counts as remote; a path that contains ":/" does not,
    // as it begins with "/". An empty source finds no colon, so front() is not reached for it.
    return StartsWith(mount.Source, "//") ||
           (colon != std::string::npos && colon > 0 && mount.Source.front() != '/');
}

bool IsRam(const TMount& mount) {
    return IsOneOf(mount.FileSystem, {"tmpfs", "ramfs"}) || StartsWith(mount.Source, "/dev/ram") ||
           StartsWith(mount.Source, "/dev/zram");
}

bool IsDeviceBacked(const TMount& mount) { return StartsWith(mount.Source, "/dev/"); }

// Local file systems that are not mounted from a /dev node.
bool IsLocalWithoutDevice(std::string_view type) {
    // The source of these is no /dev path (a zfs data set reads like "tank/home"), so without this
    // list HoldsFiles would drop them.
    return IsOneOf(type, {"zfs", "overlay", "aufs", "virtiofs"});
}

// The first match wins, so the order matters: a tmpfs below /media stays Ram, and a disc mounted
// there stays CdRom.
TDriveKind KindOf(const TMount& mount, const TMountProbe& probe) {
    if (IsNetwork(mount)) return TDriveKind::Network;
    if (IsOneOf(mount.FileSystem, {"iso9660", "udf"}) || StartsWith(mount.Source, "/dev/sr") ||
        StartsWith(mount.Source, "/dev/scd") || StartsWith(mount.Source, "/dev/cdrom"))
        return TDriveKind::CdRom;
    if (IsRam(mount)) return TDriveKind::Ram;
    // Desktops mount removable media below /media or /run/media.
    if (IsPathPrefix("/media", mount.MountPoint) || IsPathPrefix("/run/media", mount.MountPoint))
        return TDriveKind::Removable;
    // The probe may be empty; a device it would have called removable then comes out as Fixed.
    if (IsDeviceBacked(mount) && probe.IsRemovable && probe.IsRemovable(mount.Major, mount.Minor))
        return TDriveKind::Removable;
    return TDriveKind::Fixed;
}

bool HoldsFiles(const TMount& mount) {
    // Tested before the source, since a squashfs image on /dev/loop0 is device-backed and would
    // pass below.
    if (IsPseudo(mount.FileSystem)) return false;
    return IsDeviceBacked(mount) || IsNetwork(mount) || IsRam(mount) ||
           IsLocalWithoutDevice(mount.FileSystem);
}

// Splits the raw line before any decoding: a blank inside a path is written "\040" there, and
// decoding first would tear that path in two. The fields view `line`.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        // Without this, trailing blanks would add an empty field.
        if (at == line.size()) break;
        std::size_t end = line.find(' ', at);
        if (end == std::string_view::npos) end = line.size();
        fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

bool ParseDevice(std::string_view text, unsigned& major, unsigned& minor) {
    // Catches text after the numbers: "8:1" converts two items and passes, "8:1x" converts three
    // and is refused.
    char extra = 0;
    const std::string copy(text);
    return std::sscanf(copy.c_str(), "%u:%u%c", &major, &minor, &extra) == 2;
}

// "id parent major:minor root mount-point options [optional...] - type source super-options"
bool ParseLine(std::string_view line, TMount& mount) {
    const std::vector<std::string_view> fields = SplitFields(line);
    // Six fixed fields, the dash and three after it make ten, with no optional field present.
    if (fields.size() < 10) return false;
    std::size_t dash = 6;
    while (dash < fields.size() && fields[dash] != "-") ++dash;
    // Optional fields shift the tail: with a single "shared:1" the dash is at 7, the type at 8 and
    // the source at 9. A line without a dash ends up here too.
    if (dash + 2 >= fields.size()) return false;
    if (!ParseDevice(fields[2], mount.Major, mount.Minor)) return false;
    mount.Root = DecodeMountEscapes(fields[3]);
    mount.MountPoint = NormalizePath(DecodeMountEscapes(fields[4]));
    mount.FileSystem = DecodeMountEscapes(fields[dash + 1]);
    mount.Source = DecodeMountEscapes(fields[dash + 2]);
    return !fields[4].empty() && fields[4].front() == '/';
}

std::vector<TMount> ParseTable(std::string_view table) {
    std::vector<TMount> mounts;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        // npos + 1 wraps to 0 and would yield the same last line for ever, so a text without a
        // final newline is ended explicitly.
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        TMount mount;
        if (ParseLine(line, mount)) mounts.push_back(std::move(mount));
    }
    return mounts;
}

// A later mount at the same place hides the earlier one.
std::vector<TMount> VisibleMounts(std::vector<TMount> mounts) {
    std::map<std::string, std::size_t> last;
    // Later rows overwrite earlier ones: with "/mnt" in rows 3 and 7, the map holds 7 and row 3 is
    // dropped. The survivors keep the table's order.
    for (std::size_t i = 0; i < mounts.size(); ++i) last[mounts[i].MountPoint] = i;
    std::vector<TMount> visible;
    for (std::size_t i = 0; i < mounts.size(); ++i)
        if (last[mounts[i].MountPoint] == i) visible.push_back(std::move(mounts[i]));
    return visible;
}

// The same file system, reached again below a place where it is already listed.
bool IsBindDuplicate(const TMount& mount, const std::vector<TMount>& kept) {
    // With 8:1 kept at root "/", a bind of its "/srv/data" is a duplicate. The test runs one way:
    // if the part was kept first, the whole file system is still listed.
    for (const TMount& other : kept)
        if (other.Major == mount.Major && other.Minor == mount.Minor &&
            (other.Root == mount.Root || IsPathPrefix(other.Root, mount.Root)))
            return true;
    return false;
}

// Reads until nothing more comes, because files under /proc report a size of 0. A file that cannot
// be opened gives an empty text.
std::string ReadWholeFile(const char* path) {
    std::string text;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    std::array<char, 8192> buffer{};
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n <= 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

bool SysfsRemovable(unsigned major, unsigned minor) {
    // A partition's flag is on its disk, one level up.
    const std::string device = "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor);
    // The device path is a symbolic link into the disk's tree, so ".." must be resolved by the
    // kernel after following it; shortening the path as text would lead elsewhere.
    for (const std::string& flag : {device + "/removable", device + "/../removable"}) {
        const std::string text = ReadWholeFile(flag.c_str());
        // The first flag that can be read decides, so a whole disk answers for itself and its
        // parent is not asked.
        if (!text.empty()) return text.front() == '1';
    }
    return false;
}

bool IsDirectoryPath(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string DecodeMountEscapes(std::string_view field) {
    std::string decoded;
    decoded.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
        // The length test comes first, as isOctal indexes the field unchecked.
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(i + 1) && isOctal(i + 2) &&
            isOctal(i + 3)) {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
            const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            // Three octal digits reach 511; a value beyond one byte is left as written.
            if (value <= 0xFF) {
                decoded += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        decoded += field[i];
    }
    return decoded;
}

std::vector<TDrive> ParseMountInfo(std::string_view table, const TMountProbe& probe) {
    const std::vector<TMount> mounts = VisibleMounts(ParseTable(table));

    // Whatever lies below /proc, /sys or /dev belongs to the system's interfaces.
    std::vector<std::string> pseudoPlaces;
    // Everything lies below "/", so a root of such a type (a squashfs live system) would otherwise
    // rule out all other mounts.
    for (const TMount& mount : mounts)
        if (IsPseudo(mount.FileSystem) && mount.MountPoint != "/") pseudoPlaces.push_back(mount.MountPoint);
    // Drops, for example, the tmpfs on /dev/shm, which HoldsFiles alone would accept.
    const auto belowPseudo = [&](const TMount& mount) {
        return std::any_of(pseudoPlaces.begin(), pseudoPlaces.end(), [&](const std::string& place) {
            return place != mount.MountPoint && IsPathPrefix(place, mount.MountPoint);
        });
    };

    // "/" first, so that binds of its file system elsewhere count as its duplicates.
    std::vector<const TMount*> order;
    for (const TMount& mount : mounts)
        if (mount.MountPoint == "/") order.push_back(&mount);
    for (const TMount& mount : mounts)
        if (mount.MountPoint != "/") order.push_back(&mount);

    std::vector<TMount> kept;
    std::vector<TDrive> drives;
    for (const TMount* mount : order) {
        const bool isRoot = mount->MountPoint == "/";
        // The root skips every test and is listed whatever its type.
        if (!isRoot) {
            // These tests need just the table; the directory probe, which may go to the file
            // system, runs last and for fewer mounts.
            if (!HoldsFiles(*mount) || belowPseudo(*mount) || IsBindDuplicate(*mount, kept)) continue;
            // Only a bind mount (root other than "/") can put a single file in place.
            if (mount->Root != "/" && probe.IsDirectory && !probe.IsDirectory(mount->MountPoint)) continue;
        }
        // A mount passed over above is not recorded, so a bind of a single file cannot make a
        // later directory of the same file system look like a duplicate.
        kept.push_back(*mount);
        drives.push_back({mount->MountPoint, KindOf(*mount, probe), mount->FileSystem, mount->Source});
    }
    // "/" sorts ahead of every longer absolute path, which ReadDrives counts on when it looks at
    // the front.
    std::sort(drives.begin(), drives.end(),
              [](const TDrive& a, const TDrive& b) { return a.MountPoint < b.MountPoint; });
    return drives;
}

std::vector<TDrive> ReadDrives() {
    TMountProbe probe;
    probe.IsDirectory = IsDirectoryPath;
    probe.IsRemovable = SysfsRemovable;
    std::vector<TDrive> drives = ParseMountInfo(ReadWholeFile("/proc/self/mountinfo"), probe);
    // Also covers a table that could not be read: the list then holds "/" alone, with its type and
    // source empty.
    if (drives.empty() || drives.front().MountPoint != "/")
        drives.insert(drives.begin(), TDrive{"/", TDriveKind::Fixed, {}, {}});
    return drives;
}

// The longest matching mount point wins: for "/home/a" both "/" and "/home" match, and the index
// of "/home" is returned. No match gives an empty result.
std::optional<std::size_t> DriveOfPath(const std::vector<TDrive>& drives, std::string_view path) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < drives.size(); ++i)
        if (IsPathPrefix(drives[i].MountPoint, path) &&
            (!best || drives[i].MountPoint.size() > drives[*best].MountPoint.size()))
            best = i;
    return best;
}

}  // namespace orv
