#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// What a drive is, for its icon in the drive list.
enum class TDriveKind { Fixed, Removable, CdRom, Ram, Network };

// A mounted file system that holds files. Paths are bytes.
struct TDrive {
    std::string MountPoint;  // absolute, no trailing "/" except "/" itself
    TDriveKind Kind = TDriveKind::Fixed;
    std::string FileSystem;  // the mount table's type, e.g. "ext4"
    std::string Source;      // the mounted device or share, e.g. "/dev/sda1"

    bool operator==(const TDrive&) const = default;
};

// Questions about the live system that the mount table does not answer. An unset member
// answers "yes, a directory" and "not removable".
struct TMountProbe {
    // Whether a mount point is a directory: a bind mount of a single file is no drive.
    std::function<bool(const std::string& mountPoint)> IsDirectory;
    // Whether the block device major:minor sits on removable media.
    std::function<bool(unsigned major, unsigned minor)> IsRemovable;
};

// The drives in the text of a mount table in /proc/<pid>/mountinfo form, sorted by mount
// point (so "/" comes first). Pseudo file systems, mounts below them (/proc, /sys, /dev),
// mounts hidden by a later mount at the same place and bind duplicates of a mount already
// listed are left out; malformed lines are skipped.
std::vector<TDrive> ParseMountInfo(std::string_view table, const TMountProbe& probe = {});

// The drives of the running system, read from /proc/self/mountinfo. Always holds "/", also
// when the table cannot be read.
std::vector<TDrive> ReadDrives();

// The index of the drive that holds `path` (absolute): the one with the longest mount point
// that is a path prefix of it. None when no mount point is.
std::optional<std::size_t> DriveOfPath(const std::vector<TDrive>& drives, std::string_view path);

// Decodes the mount table's octal escapes ("\040" is a space); other text stays as it is.
std::string DecodeMountEscapes(std::string_view field);

}  // namespace orv
