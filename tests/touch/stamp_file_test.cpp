#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/core/Exception.h"
#include "tests/support/TempDir.h"
#include "touch/FileTimeStamp.h"
#include "touch/Stamp.h"

namespace {

using orv::test::ReadFile;
using orv::test::TempDir;

int OpenDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

struct stat Stat(const std::string& path) {
    struct stat info{};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info;
}

// A known old access and modification time, so a change (or none) shows.
void SetOldTimes(const std::string& path) {
    const timespec times[2] = {{946684800, 123456789}, {978307200, 987654321}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class StampFileTest : public testing::Test {
protected:
    StampFileTest() {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &today_);
    }
    std::string Text(int hour, int minute, int second) const { return StampText(settings_, today_, hour, minute, second); }
    std::time_t Expected(int hour, int minute, int second) const {
        return StampToTimeT({today_.tm_year + 1900, today_.tm_mon + 1, today_.tm_mday, hour, minute, second});
    }
    TStampResult Stamp(const std::string& path, const std::string& text) const {
        return StampFile(path, text, settings_, today_);
    }

    TempDir dir_;
    orv::TFormatSettings settings_;
    std::tm today_{};
};

TEST_F(StampFileTest, SetsTheModificationTimeOnly) {
    const std::string content("line 1\r\nline 2\x1A\0tail", 20);
    struct Case { int h, m, s, shownSecond; };
    for (const Case c : {Case{23, 59, 59, 58}, Case{12, 30, 58, 58}, Case{0, 0, 1, 0}}) {
        const std::string path = dir_.Write("a.txt", content);
        SetOldTimes(path);
        const struct stat before = Stat(path);
        const int descriptors = OpenDescriptors();

        EXPECT_EQ(Stamp(path, Text(c.h, c.m, c.s)).kind, TStampResult::Stamped);

        const struct stat after = Stat(path);
        EXPECT_EQ(after.st_mtim.tv_sec, Expected(c.h, c.m, c.s));
        EXPECT_EQ(after.st_mtim.tv_nsec, 0);
        std::tm shown{};
        localtime_r(&after.st_mtim.tv_sec, &shown);  // what ls -l shows
        EXPECT_EQ(shown.tm_mday, today_.tm_mday);
        EXPECT_EQ(shown.tm_hour, c.h);
        EXPECT_EQ(shown.tm_min, c.m);
        EXPECT_EQ(shown.tm_sec, c.shownSecond);
        EXPECT_EQ(after.st_atim.tv_sec, before.st_atim.tv_sec);
        EXPECT_EQ(after.st_atim.tv_nsec, before.st_atim.tv_nsec);
        EXPECT_EQ(ReadFile(path), content);
        EXPECT_EQ(OpenDescriptors(), descriptors);
    }
}

TEST_F(StampFileTest, ReadOnlyFileIsStamped) {
    const std::string path = dir_.Write("read-only.txt", "x");
    SetOldTimes(path);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(Stamp(path, Text(12, 30, 58)).kind, TStampResult::Stamped);
    EXPECT_EQ(Stat(path).st_mtim.tv_sec, Expected(12, 30, 58));
}

TEST_F(StampFileTest, WhatIsNoRegularFileIsNotOpened) {
    const int descriptors = OpenDescriptors();
    EXPECT_EQ(Stamp(dir_ / "vanished.txt", Text(1, 2, 3)).kind, TStampResult::NotOpened);

    const std::string subdir = dir_.MakeDir("sub");
    SetOldTimes(subdir);
    EXPECT_EQ(Stamp(subdir, Text(1, 2, 3)).kind, TStampResult::NotOpened);
    EXPECT_EQ(Stat(subdir).st_mtim.tv_sec, 978307200);

    // A FIFO with no writer: the open must neither wait for one nor count as a file.
    const std::string fifo = dir_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    alarm(20);  // a blocked open ends the test program rather than hang it
    EXPECT_EQ(Stamp(fifo, Text(1, 2, 3)).kind, TStampResult::NotOpened);
    alarm(0);
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(StampFileTest, BadTextRaisesWhetherOrNotTheFileOpened) {
    const std::string path = dir_.Write("a.txt", "x");
    SetOldTimes(path);
    const int descriptors = OpenDescriptors();
    const std::string text = Text(24, 0, 0);
    for (const std::string& target : {path, dir_ / "vanished.txt"}) {
        try {
            Stamp(target, text);
            ADD_FAILURE() << "no error for " << target;
        } catch (const orv::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid date and time");
        }
    }
    EXPECT_EQ(Stat(path).st_mtim.tv_sec, 978307200);
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

// A file of another user opens for reading, but its time may not be set. Root may set any
// file's time, so the stamp runs in a child that gave up root.
TEST_F(StampFileTest, AnotherUsersFileIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "owning a file by another user needs root";
    ASSERT_EQ(chmod(dir_.Path().c_str(), 0755), 0);
    const std::string path = dir_.Write("theirs.txt", "x");
    SetOldTimes(path);
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    const std::string text = Text(12, 0, 0);

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TStampResult result{TStampResult::NotOpened, -1};
        if (setgroups(0, nullptr) == 0 && setresgid(65533, 65533, 65533) == 0 && setresuid(65533, 65533, 65533) == 0)
            result = Stamp(path, text);
        (void)!write(pipeFds[1], &result, sizeof result);
        _exit(0);
    }
    close(pipeFds[1]);
    TStampResult result{TStampResult::NotOpened, -2};
    EXPECT_EQ(read(pipeFds[0], &result, sizeof result), static_cast<ssize_t>(sizeof result));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(result.kind, TStampResult::Refused) << "error " << result.error;
    EXPECT_EQ(result.error, EPERM) << std::strerror(result.error);
    EXPECT_EQ(Stat(path).st_mtim.tv_sec, 978307200);
}

}  // namespace
