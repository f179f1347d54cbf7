/*
 * Feeds literal tables in the Linux mountinfo format to ParseMountInfo and compares the resulting
 * drives, in order, with what a user would count as a drive. A TMountProbe carries the answers a
 * table can't give, namely whether a device is removable and whether a mount point is a directory,
 * so tests that fill it in don't depend on the machine's hardware or folders. DecodeMountEscapes
 * and DriveOfPath are also checked directly, the latter on a list built by hand. One test calls
 * ReadDrives on the running system and therefore asserts little about the result.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/drives/Drives.h"

namespace orv {
namespace {

using K = TDriveKind;

// What a table test compares of a drive; file system and source are left out and have a test of
// their own.
struct Expected {
    std::string MountPoint;
    TDriveKind Kind;
};

// Order counts, since drives are compared index by index. The size check must stay fatal because
// the loop indexes both lists by the length of the first; it leaves this helper alone, and the
// calling test goes on.
void ExpectDrives(const std::vector<TDrive>& drives, const std::vector<Expected>& expected) {
    ASSERT_EQ(drives.size(), expected.size());
    for (std::size_t i = 0; i < drives.size(); ++i) {
        EXPECT_EQ(drives[i].MountPoint, expected[i].MountPoint) << "drive " << i;
        EXPECT_EQ(drives[i].Kind, expected[i].Kind) << drives[i].MountPoint;
    }
}

// A desktop's table: pseudo file systems, mounts below /proc, /sys and /dev, RAM, removable
// media below /media, a CD, network shares, a bind duplicate of "/" and a snap image.
constexpr char kDesktop[] =
    "22 28 0:21 / /sys rw,nosuid,nodev,noexec,relatime shared:7 - sysfs sysfs rw\n"
    "23 28 0:22 / /proc rw,nosuid,nodev,noexec,relatime shared:13 - proc proc rw\n"
    "24 28 0:5 / /dev rw,nosuid,relatime shared:2 - devtmpfs udev rw,size=8000000k\n"
    "25 24 0:23 / /dev/pts rw - devpts devpts rw\n"
    "26 28 0:24 / /run rw,nosuid,nodev,noexec,relatime shared:5 - tmpfs tmpfs rw,mode=755\n"
    "28 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro\n"
    "29 22 0:6 / /sys/kernel/security rw - securityfs securityfs rw\n"
    "30 24 0:26 / /dev/shm rw - tmpfs tmpfs rw\n"
    "33 22 0:29 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
    "34 33 0:30 / /sys/fs/cgroup/x rw - tmpfs tmpfs rw\n"
    "40 23 0:34 / /proc/sys/fs/binfmt_misc rw - autofs systemd-1 rw\n"
    "50 28 259:1 / /boot/efi rw,relatime shared:30 - vfat /dev/nvme0n1p1 rw\n"
    "55 28 0:40 / /tmp rw - tmpfs tmpfs rw\n"
    "60 26 0:45 / /run/user/1000 rw - tmpfs tmpfs rw\n"
    "61 60 0:46 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "62 60 0:47 / /run/user/1000/doc rw - fuse.portal portal rw\n"
    "70 28 8:17 / /media/user/USB\\040STICK rw shared:40 master:2 - vfat /dev/sdb1 rw\n"
    "71 28 11:0 / /mnt/cd ro - iso9660 /dev/sr0 ro\n"
    "72 28 0:50 / /mnt/share rw - cifs //server/share rw\n"
    "73 28 0:51 / /mnt/nfs rw - nfs4 server:/export rw\n"
    "74 28 0:52 / /mnt/sshfs rw - fuse.sshfs user@host:/home rw\n"
    "75 28 259:2 /home/user/data /srv/data rw - ext4 /dev/nvme0n1p2 rw\n"
    "76 28 7:0 / /snap/core/100 ro - squashfs /dev/loop0 ro\n"
    "77 28 8:33 / /data rw - ext4 /dev/sdc1 rw\n"
    "78 28 0:60 / /mnt/ram rw - ramfs none rw\n";

// Shows that place and type decide together: tmpfs counts as Ram at /run but is dropped at
// /dev/shm, and fuse.sshfs is a network drive while fuse.portal is dropped. /srv/data goes because
// its device 259:2 is already mounted whole at "/".
TEST(MountTable, DesktopTableGivesTheDrivesSortedWithRootFirst) {
    TMountProbe probe;
    // Says yes for 8:33 alone, which makes /data removable. The stick is 8:17, so the probe denies
    // it and its Removable kind has to come from elsewhere, here its place below /media.
    probe.IsRemovable = [](unsigned major, unsigned minor) { return major == 8 && minor == 33; };
    ExpectDrives(ParseMountInfo(kDesktop, probe), {{"/", K::Fixed},
                                                   {"/boot/efi", K::Fixed},
                                                   {"/data", K::Removable},
                                                   {"/media/user/USB STICK", K::Removable},
                                                   {"/mnt/cd", K::CdRom},
                                                   {"/mnt/nfs", K::Network},
                                                   {"/mnt/ram", K::Ram},
                                                   {"/mnt/share", K::Network},
                                                   {"/mnt/sshfs", K::Network},
                                                   {"/run", K::Ram},
                                                   {"/run/user/1000", K::Ram},
                                                   {"/tmp", K::Ram}});
}

// Compares a whole TDrive. Two lines of the table name /dev/nvme0n1p2 as source, and the entry for
// "/" must be the one in front.
TEST(MountTable, KeepsSourceAndTypeOfEachDrive) {
    const std::vector<TDrive> drives = ParseMountInfo(kDesktop);
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front(), (TDrive{"/", K::Fixed, "ext4", "/dev/nvme0n1p2"}));
}

// Being inside another root is judged by path components: /@home/u/music lies below /@home and is
// dropped, whereas /@homes merely starts with the same letters and stays.
TEST(MountTable, BindDuplicatesAreDroppedButSubvolumesStay) {
    // Two subvolumes of one file system share a device but not their roots; a bind of a
    // folder inside one of them, and a second mount of the same root, are duplicates.
    constexpr char table[] =
        "30 1 0:31 /@ / rw - btrfs /dev/sda2 rw\n"
        "31 30 0:31 /@home /home rw - btrfs /dev/sda2 rw\n"
        "32 30 0:31 /@home/u/music /srv/music rw - btrfs /dev/sda2 rw\n"
        "33 30 0:31 /@ /mnt/again rw - btrfs /dev/sda2 rw\n"
        "34 30 0:31 /@homes /mnt/homes rw - btrfs /dev/sda2 rw\n";
    ExpectDrives(ParseMountInfo(table),
                 {{"/", K::Fixed}, {"/home", K::Fixed}, {"/mnt/homes", K::Fixed}});
}

// All three binds come from 8:1, which is nowhere mounted whole, so a root other than "/" is no
// reason to drop /work. The directory answer is what separates it from /etc/hosts and
// /etc/hostname.
TEST(MountTable, ContainerTableKeepsDirectoriesNotBoundFiles) {
    constexpr char table[] =
        "500 400 0:90 / / rw - overlay overlay rw,lowerdir=/l,upperdir=/u,workdir=/w\n"
        "501 500 0:91 / /proc rw - proc proc rw\n"
        "502 500 8:1 /var/lib/docker/containers/ab/hosts /etc/hosts rw - ext4 /dev/sda1 rw\n"
        "503 500 8:1 /var/lib/docker/containers/ab/hostname /etc/hostname rw - ext4 /dev/sda1 rw\n"
        "504 500 8:1 /home/u/project /work rw - ext4 /dev/sda1 rw\n";
    TMountProbe probe;
    const std::set<std::string> directories{"/work"};
    // Holds the set by reference, so the set must outlive the parse.
    probe.IsDirectory = [&](const std::string& path) { return directories.count(path) > 0; };
    ExpectDrives(ParseMountInfo(table, probe), {{"/", K::Fixed}, {"/work", K::Fixed}});
}

// Hiding comes before filtering by type: at /opt the later autofs hides the ext4 mount and is then
// dropped itself, leaving no drive there. At /boot/efi the order is reversed, and the vfat mount
// remains.
TEST(MountTable, LaterMountAtTheSamePlaceHidesTheEarlierOne) {
    constexpr char table[] =
        "1 0 0:2 / / rw - rootfs rootfs rw\n"
        "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "21 20 0:40 / /boot/efi rw - autofs systemd-1 rw\n"
        "22 21 8:2 / /boot/efi rw - vfat /dev/sda2 rw\n"
        "23 20 8:3 / /srv rw - ext4 /dev/sda3 rw\n"
        "24 23 0:41 / /srv rw - tmpfs tmpfs rw\n"
        "25 20 8:4 / /opt rw - ext4 /dev/sda4 rw\n"
        "26 25 0:42 / /opt rw - autofs systemd-1 rw\n";
    ExpectDrives(ParseMountInfo(table), {{"/", K::Fixed}, {"/boot/efi", K::Fixed}, {"/srv", K::Ram}});
}

// The children name parent 30 before its line appears, so parsing can't rely on parents coming
// first. The rest follows byte order: '+' (0x2B) sorts before 'a' (0x61).
TEST(MountTable, RootComesFirstWhereverTheTableListsIt) {
    constexpr char table[] =
        "40 30 0:40 / /aaa rw - tmpfs tmpfs rw\n"
        "41 30 0:41 / /+plus rw - tmpfs tmpfs rw\n"
        "30 1 8:1 / / rw - xfs /dev/sda1 rw\n";
    ExpectDrives(ParseMountInfo(table), {{"/", K::Fixed}, {"/+plus", K::Ram}, {"/aaa", K::Ram}});
}

// A bad line costs just itself. In turn the lines are empty, lack the fields, lack the lone dash,
// have a device that isn't numeric, a relative mount point, and no source after the type. The last
// one is valid, with two optional fields before the dash.
TEST(MountTable, MalformedLinesAreSkipped) {
    constexpr char table[] =
        "\n"
        "garbage\n"
        "30 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "31 30 8:2 / /nodash rw ext4 /dev/sda2 rw x y\n"
        "32 30 x:y / /baddevice rw - ext4 /dev/sda3 rw\n"
        "33 30 8:4 / relative rw - ext4 /dev/sda4 rw\n"
        "34 30 8:5 / /short rw - ext4\n"
        "35 30 8:6 / /good rw shared:1 master:2 - ext4 /dev/sda6 rw";  // no final newline
    ExpectDrives(ParseMountInfo(table), {{"/", K::Fixed}, {"/good", K::Fixed}});
    EXPECT_TRUE(ParseMountInfo("").empty());
}

// The kernel writes blanks and backslashes in fields as a backslash and three octal digits.
// Splitting has to come before decoding, or the decoded newline and space would break the line
// apart.
TEST(MountTable, EscapedFieldsAreDecoded) {
    const std::vector<TDrive> drives = ParseMountInfo(
        "30 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "31 30 8:2 / /mnt/a\\011b\\134c\\012d rw - ext4 /dev/disk\\040one rw\n");
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[1].MountPoint, "/mnt/a\tb\\c\nd");
    EXPECT_EQ(drives[1].Source, "/dev/disk one");

    // An escape takes exactly three octal digits: \0401 gives a space and then "1", while \04 is
    // too short and stays as text. \351 is 233, the byte 0xE9, but \777 would be 511, too large
    // for a byte, and is left alone.
    const struct { const char* field; const char* decoded; } cases[] = {
        {"a\\040b", "a b"},     {"\\040\\040", "  "},   {"no\\escape", "no\\escape"},
        {"\\04", "\\04"},       {"end\\", "end\\"},     {"\\777", "\\777"},
        {"\\0401", " 1"},       {"caf\\351", "caf\xe9"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeMountEscapes(c.field), c.decoded) << c.field;
}

// Needs a system whose mount table shows a root drive.
TEST(MountTable, LiveTableHoldsRootFirst) {
    const std::vector<TDrive> drives = ReadDrives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().MountPoint, "/");
    for (const TDrive& drive : drives) EXPECT_NE(drive.FileSystem, "proc") << drive.MountPoint;
}

// The expected numbers are indexes into the list, with -1 for no result. /mnt/abc belongs to "/"
// and not to /mnt/ab, because a match must end at a slash or at the end of the path.
TEST(DriveOfPath, LongestMountPointThatIsAPathPrefix) {
    std::vector<TDrive> drives;
    for (const char* place : {"/", "/mnt/a", "/mnt/a/b", "/mnt/ab"}) drives.push_back({place, K::Fixed, {}, {}});
    const struct { const char* path; int drive; } cases[] = {
        {"/", 0},          {"/etc", 0},     {"/mnt", 0},         {"/mnt/a", 1},
        {"/mnt/a/c", 1},   {"/mnt/a/b", 2}, {"/mnt/a/b/c/d", 2}, {"/mnt/ab", 3},
        {"/mnt/ab/x", 3},  {"/mnt/abc", 0}, {"relative", -1},    {"", -1},
    };
    for (const auto& c : cases) {
        const auto drive = DriveOfPath(drives, c.path);
        EXPECT_EQ(drive ? static_cast<int>(*drive) : -1, c.drive) << c.path;
    }
    // Without a drive for "/" even an absolute path can go unmatched.
    EXPECT_FALSE(DriveOfPath({}, "/etc"));
}

}  // namespace
}  // namespace orv
