// TIniFile over real files: where the file lives, reading, safe rewrites and refusals.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <grp.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/Exception.h"
#include "platform/inifile/IniFile.h"
#include "tests/support/TempDir.h"

namespace {

using orv::TIniFile;

constexpr uid_t kNobody = 65534;
constexpr const char* kName = "OrvGrep.ini";
// Compared as a whole string, so the message must hold the name just as it was given to TIniFile,
// not the full path it resolves to.
constexpr const char* kRefused = "Unable to write to OrvGrep.ini";

using orv::test::ReadFile;

// A directory that cannot be opened gives an empty set, just like an empty one. The set also makes
// comparisons independent of the order in which readdir returns names.
std::set<std::string> Entries(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

// The message of the exception a write raises; empty when it raised none.
std::string WriteError(TIniFile& ini, const char* section, const char* key, const std::string& value) {
    try {
        ini.WriteString(section, key, value);
    } catch (const orv::Exception& e) {
        return e.what();
    }
    return {};
}

// Runs `body` in a forked child as user and group 65534 and returns its exit code, so that
// permission refusals hold although the tests run as root.
int RunAsNobody(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The order matters: groups are dropped first and the user last, because a process that
        // has given up root may no longer change its groups. Setting the real, effective and saved
        // ids together leaves no way back to root. Code 100 tells a failed drop apart from the
        // body's own results.
        if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
            setresuid(kNobody, kNobody, kNobody) != 0)
            _exit(100);
        // _exit ends the child without unwinding the stack or running exit handlers, so the
        // fixture copied by fork is not torn down while the parent still uses it.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 200 means the child was ended by a signal; it lies outside the codes that RefusedCode
    // returns and differs from 100.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// 0 when the write is refused with the right message, 1 when it succeeds, 2 otherwise.
int RefusedCode(const std::string& value = "1") {
    // The bare name is resolved through XDG_CONFIG_HOME, which a forked child inherits, so this
    // reaches the fixture's file from a child or a thread too.
    TIniFile ini(kName);
    const std::string error = WriteError(ini, "Defaults", "Case Match", value);
    return error == kRefused ? 0 : error.empty() ? 1 : 2;
}

// Skips the calling test: GTEST_SKIP returns only from the function it stands in.
#define NEED_ROOT() \
    do { \
        if (geteuid() != 0) GTEST_SKIP() << "needs root to drop privileges in a child"; \
    } while (0)

// Points XDG_CONFIG_HOME at a folder inside a fresh temporary directory, so that the bare name
// kName never reaches the real settings of whoever runs the tests. The variable belongs to the
// whole process, which is why the old state is saved and put back around each test.
class IniFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because setenv below may invalidate the pointer that
        // getenv returned. The optional keeps "unset" apart from "set but empty", which TearDown
        // has to restore differently.
        saved_ = std::getenv("XDG_CONFIG_HOME") ? std::optional<std::string>(std::getenv("XDG_CONFIG_HOME")) : std::nullopt;
        // Only the path is set here; the directory is not created, so tests can observe what a
        // first write creates.
        config_ = tmp_ / "config";
        setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    }
    void TearDown() override {
        if (saved_) setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }
    std::string File() const { return config_ + "/" + kName; }
    void WriteSettings(const std::string& content) { tmp_.Write(std::string("config/") + kName, content); }
    // Lets user 65534 reach and write the configuration directory.
    void OpenToNobody() {
        // The modes are set with chmod because the umask does not affect it. The outer directory
        // needs only search permission for others, while the inner one must also let them create
        // files such as the lock.
        tmp_.MakeDir("config");
        chmod(tmp_.Path().c_str(), 0755);
        chmod(config_.c_str(), 0777);
    }
    orv::test::TempDir tmp_;
    std::string config_;
    std::optional<std::string> saved_;
};

TEST_F(IniFileTest, NameWithoutDirectoryLivesInTheConfigDirectory) {
    // HOME has to be set for this test, since the expected fallback paths are built from it.
    const std::string home = std::getenv("HOME");
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // Only an absolute XDG_CONFIG_HOME counts. Unset, empty and relative values all lead to
    // .config under HOME, as the XDG base directory rules ask.
    const Case cases[] = {
        {"/some/where", "/some/where/OrvGrep.ini"},
        {std::nullopt, home + "/.config/OrvGrep.ini"},
        {"", home + "/.config/OrvGrep.ini"},
        {"relative/dir", home + "/.config/OrvGrep.ini"},
    };
    for (const auto& c : cases) {
        if (c.xdg) setenv("XDG_CONFIG_HOME", c.xdg->c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(TIniFile(kName).Path(), c.expected) << c.xdg.value_or("(unset)");
    }
    // A slash anywhere in the name switches the lookup off: the path is then used as given, even
    // when it is relative.
    EXPECT_EQ(TIniFile("/etc/x.ini").Path(), "/etc/x.ini");
    EXPECT_EQ(TIniFile("sub/x.ini").Path(), "sub/x.ini");
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndFirstWriteCreatesIt) {
    // Constructing the object and reading from it must not create the configuration directory;
    // only the write further down may do so.
    TIniFile ini(kName);
    EXPECT_EQ(ini.ReadString("Product", "Name", "New"), "New");
    EXPECT_FALSE(ini.ReadBool("Defaults", "Case Match", false));
    EXPECT_TRUE(ini.ReadBool("Defaults", "Case Match", true));
    EXPECT_EQ(Entries(tmp_.Path()), std::set<std::string>{});  // reading touches nothing

    ini.WriteString("Product", "Name", "Orv Windows Grep");
    EXPECT_EQ(ReadFile(File()), "[Product]\nName=Orv Windows Grep\n");
    struct stat st;
    ASSERT_EQ(stat(config_.c_str(), &st), 0);
    // The directory made by the first write is private to its owner.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The lock file stays behind after a write, so it belongs to the expected contents; any other
    // name would be a leftover of the rewrite.
    EXPECT_EQ(Entries(config_), (std::set<std::string>{"OrvGrep.ini", "OrvGrep.ini.lock"}));
    // The object that wrote the value sees it at once, and section and key match in any case.
    EXPECT_EQ(ini.ReadString("product", "NAME", "New"), "Orv Windows Grep");
}

TEST_F(IniFileTest, PresentEmptyValueIsNotTheDefault) {
    WriteSettings("[Preferences]\nBrowser=\n[Product]\nName=\n");
    TIniFile ini(kName);
    // The key exists, so its empty value wins over the default; only "Other", which is absent,
    // gives the default.
    EXPECT_EQ(ini.ReadString("Preferences", "Browser", "Notepad.exe"), "");
    EXPECT_EQ(ini.ReadString("Product", "Name", "New"), "");
    EXPECT_EQ(ini.ReadString("Preferences", "Other", "Notepad.exe"), "Notepad.exe");
}

TEST_F(IniFileTest, ReadBoolTable) {
    struct Case {
        const char* line;
        std::optional<bool> expected;  // empty: the default
    };
    // Any non-zero integer means true, in decimal or in hex with $ or 0x. Text that is no integer
    // counts as no value: 4294967296 is 2 to the power 32, too large for 32 bits, so the default
    // is returned. The value \" 1\" loses its quotes, and the blank left in front of the digit is
    // accepted.
    const Case cases[] = {
        {"Case Match=1\n", true},     {"Case Match=2\n", true},        {"Case Match=-1\n", true},
        {"Case Match=$1F\n", true},   {"Case Match=0x10\n", true},     {"Case Match=1\r\n", true},
        {"Case Match = 1 \n", true},  {"Case Match=\" 1\"\n", true},   {"Case Match=0\n", false},
        {"Case Match=yes\n", std::nullopt}, {"Case Match=true\n", std::nullopt},
        {"Case Match=12a\n", std::nullopt}, {"Case Match=\n", std::nullopt},
        {"Case Match=4294967296\n", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        WriteSettings(std::string("[Defaults]\n") + c.line);
        TIniFile ini(kName);
        // Each line is read with both defaults. A result that follows the fallback shows that the
        // line was not understood; one that stays the same shows that the file decided it.
        for (const bool fallback : {false, true})
            EXPECT_EQ(ini.ReadBool("Defaults", "Case Match", fallback), c.expected.value_or(fallback))
                << c.line << " default " << fallback;
    }
}

TEST_F(IniFileTest, WriteBoolWritesOneOrZero) {
    TIniFile ini(kName);
    ini.WriteBool("Defaults", "Case Match", true);
    ini.WriteBool("Defaults", "Recurse Subdirs", false);
    // The second key joins the section that the first write created and goes after its last key.
    EXPECT_EQ(ReadFile(File()), "[Defaults]\nCase Match=1\nRecurse Subdirs=0\n");
}

TEST_F(IniFileTest, HandWrittenFileKeepsEveryOtherByte) {
    // Mixes CR LF and LF endings, odd spacing, comments, a duplicate key, a section the program
    // does not know and a last line without a newline, so that each write below has neighbours it
    // could damage.
    const std::string before =
        "; settings, edited by hand\r\n"
        "[Product]\r\n"
        "Name = \"Orv Windows Grep\"\r\n"
        "\r\n"
        "[Unknown]\n"
        "  key\t=  value with = sign ; not a comment\n"
        "[defaults]\r\n"
        "  case match =  0   \r\n"
        ";Recurse Subdirs=1\r\n"
        "Recurse Subdirs=1\r\n"
        "Recurse Subdirs=0\r\n"
        "\r\n"
        "; the viewer\r\n"
        "[ PREFERENCES ]\r\n"
        "Browser='/opt/view er'";
    WriteSettings(before);
    TIniFile ini(kName);
    EXPECT_EQ(ini.ReadString("Preferences", "Browser", ""), "/opt/view er");
    // The key occurs twice, as 1 and then 0; the first one counts, so the result is true.
    EXPECT_TRUE(ini.ReadBool("Defaults", "Recurse Subdirs", false));
    ini.WriteBool("Defaults", "Case Match", true);
    // Only the first of the two duplicates is changed, because that is the one reads return. The
    // second already holds 0 and the commented-out line is left alone.
    ini.WriteBool("Defaults", "Recurse Subdirs", false);
    ini.WriteString("Preferences", "Browser", "xdg-open");
    // The new key goes after the last key of [Unknown] and takes that line's plain LF, although
    // most of the file uses CR LF.
    ini.WriteString("Unknown", "Added", "yes");
    // In "case match" the spacing before the value survives and the blanks after it go with the
    // old value. The replaced quoted path loses its quotes, and the last line still has no
    // newline.
    const std::string after =
        "; settings, edited by hand\r\n"
        "[Product]\r\n"
        "Name = \"Orv Windows Grep\"\r\n"
        "\r\n"
        "[Unknown]\n"
        "  key\t=  value with = sign ; not a comment\n"
        "Added=yes\n"
        "[defaults]\r\n"
        "  case match =  1\r\n"
        ";Recurse Subdirs=1\r\n"
        "Recurse Subdirs=0\r\n"
        "Recurse Subdirs=0\r\n"
        "\r\n"
        "; the viewer\r\n"
        "[ PREFERENCES ]\r\n"
        "Browser=xdg-open";
    EXPECT_EQ(ReadFile(File()), after);
}

TEST_F(IniFileTest, LongValuesAreCutWithoutSplittingUtf8) {
    const std::string e = "\xC3\xA9";  // é, two bytes
    // A read returns at most 255 bytes. Here byte 255 is the first half of the two-byte character,
    // so the cut moves back to 254; the 300 plain letters are cut at exactly 255.
    const std::string utf8(std::string(254, 'a') + e + "tail");
    const std::string ascii(300, 'b');
    TIniFile ini(kName);
    ini.WriteString("P", "U", utf8);
    ini.WriteString("P", "A", ascii);
    EXPECT_EQ(ini.ReadString("P", "U", ""), std::string(254, 'a'));
    EXPECT_EQ(ini.ReadString("P", "A", ""), std::string(255, 'b'));
    EXPECT_NE(ReadFile(File())->find(ascii), std::string::npos);  // stored whole, cut when read
}

TEST_F(IniFileTest, ValueThatWouldBreakTheFileIsRefused) {
    WriteSettings("[P]\nB=old\n");
    TIniFile ini(kName);
    // Written as it is, this value would end its line and add a section [Q] with a key of its own.
    EXPECT_EQ(WriteError(ini, "P", "B", "x\n[Q]\nC=1"), kRefused);
    EXPECT_EQ(ReadFile(File()), "[P]\nB=old\n");
}

TEST_F(IniFileTest, BinaryGarbageReadsWithoutCrashAndSurvivesAWrite) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    const std::string longLine(1 << 20, 'x');
    // The newline after the garbage closes whatever line the random bytes left open; without it
    // the header would not start a line and [Defaults] would not be found.
    const std::string content = garbage + "\n[Defaults]\nCase Match=1\n" + longLine;  // no final newline
    WriteSettings(content);
    TIniFile ini(kName);
    EXPECT_TRUE(ini.ReadBool("Defaults", "Case Match", false));
    EXPECT_EQ(ini.ReadString("Preferences", "Browser", "Notepad.exe"), "Notepad.exe");
    ini.WriteString("Defaults", "Recurse Subdirs", "1");
    const auto after = ReadFile(File());
    // The optional is dereferenced below, so the test must stop here if the file could not be
    // read.
    ASSERT_TRUE(after);
    EXPECT_EQ(after->substr(0, garbage.size()), garbage);
    // The long line has no = and is therefore no key, so the new key goes in front of it, after
    // "Case Match". The garbage then stays an exact prefix and the long line an exact suffix.
    EXPECT_EQ(after->substr(after->size() - longLine.size()), longLine);
    EXPECT_TRUE(ini.ReadBool("Defaults", "Recurse Subdirs", false));
}

TEST_F(IniFileTest, SymlinkIsWrittenAtItsTargetWithItsModeKept) {
    const std::string target = tmp_.Write("elsewhere/real.ini", "[P]\nA=1\n");
    chmod(target.c_str(), 0640);
    tmp_.MakeDir("config");
    // A relative link target is resolved from the directory that holds the link, hence the "../".
    ASSERT_EQ(symlink("../elsewhere/real.ini", File().c_str()), 0);
    TIniFile(kName).WriteString("P", "B", "2");
    struct stat st;
    // lstat looks at the link itself, to show that the write did not replace it with a plain file;
    // the stat below follows it to the target.
    ASSERT_EQ(lstat(File().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(target), "[P]\nA=1\nB=2\n");
    // The lock is beside the name the program uses; nothing is left beside the target.
    EXPECT_EQ(Entries(tmp_ / "elsewhere"), std::set<std::string>{"real.ini"});
    EXPECT_EQ(Entries(config_), (std::set<std::string>{"OrvGrep.ini", "OrvGrep.ini.lock"}));

    // A link whose target does not exist yet gets that target created in the same directory,
    // and never in another one.
    const std::string dangling = tmp_ / "config/dangling.ini";
    ASSERT_EQ(symlink("new.ini", dangling.c_str()), 0);
    // The text "new.ini" has no directory part, so it names a file beside the link, and the write
    // may create it.
    TIniFile(dangling).WriteString("P", "A", "1");
    EXPECT_EQ(ReadFile(tmp_ / "config/new.ini"), "[P]\nA=1\n");
    const std::string outward = tmp_ / "config/outward.ini";
    ASSERT_EQ(symlink("../elsewhere/new.ini", outward.c_str()), 0);
    TIniFile outwardIni(outward);
    // The same missing target in another folder is refused, and the message repeats the path that
    // was passed in.
    EXPECT_EQ(WriteError(outwardIni, "P", "A", "1"), "Unable to write to " + outward);
    EXPECT_EQ(Entries(tmp_ / "elsewhere"), std::set<std::string>{"real.ini"});
}

TEST_F(IniFileTest, FifoAndDirectoryReadEmptyAndRefuseWritesCreatingNothing) {
    tmp_.MakeDir("config");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here. A
    // reader that opened it like a plain file would hang this test rather than fail it.
    ASSERT_EQ(mkfifo(File().c_str(), 0644), 0);
    const std::string directory = tmp_.MakeDir("config/dir.ini");
    // Links to special files in a folder of their own, which must stay as it is.
    const std::string elsewhere = tmp_.MakeDir("elsewhere");
    ASSERT_EQ(mkfifo((elsewhere + "/fifo").c_str(), 0644), 0);
    tmp_.MakeDir("elsewhere/dir");
    const std::string linkedFifo = tmp_ / "config/fifo.ini";
    const std::string linkedDir = tmp_ / "config/linked-dir.ini";
    ASSERT_EQ(symlink("../elsewhere/fifo", linkedFifo.c_str()), 0);
    ASSERT_EQ(symlink("../elsewhere/dir", linkedDir.c_str()), 0);
    // Taken before any attempt to write, so that a lock file or a temporary file created on the
    // way to a refusal shows up as a difference.
    const auto configBefore = Entries(config_);
    for (const std::string& path : {File(), directory, linkedFifo, linkedDir}) {
        // The file at the default place is opened by its bare name and the others by full path;
        // FileName() gives the form the message is expected to contain.
        TIniFile ini(path == File() ? std::string(kName) : path);
        EXPECT_EQ(ini.ReadString("Product", "Name", "New"), "New") << path;
        EXPECT_EQ(WriteError(ini, "Product", "Name", "x"), "Unable to write to " + ini.FileName()) << path;
    }
    struct stat st;
    ASSERT_EQ(lstat(File().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Entries(config_), configBefore) << "no lock file for a refused target";
    EXPECT_EQ(Entries(elsewhere), (std::set<std::string>{"fifo", "dir"}));
    EXPECT_TRUE(Entries(elsewhere + "/dir").empty());
}

TEST_F(IniFileTest, DirectoryThatCannotHoldTheFileRefuses) {
    const std::string file = tmp_.Write("plain", "not a directory");
    // A regular file stands where a directory would be needed, so creating "sub" fails for root as
    // well.
    setenv("XDG_CONFIG_HOME", (file + "/sub").c_str(), 1);
    EXPECT_EQ(RefusedCode(), 0);
    TIniFile explicitPath(file + "/OrvGrep.ini");
    EXPECT_EQ(WriteError(explicitPath, "P", "B", "1"), "Unable to write to " + file + "/OrvGrep.ini");
    EXPECT_EQ(ReadFile(file), "not a directory");
}

TEST_F(IniFileTest, ReadOnlyFileRefusesRootToo) {
    WriteSettings("[Defaults]\nCase Match=0\n");
    // Root is not held back by permission bits, so the refusal cannot come from the system alone:
    // the missing write permission has to be respected by TIniFile itself.
    chmod(File().c_str(), 0444);
    EXPECT_EQ(RefusedCode(), 0);
    EXPECT_EQ(ReadFile(File()), "[Defaults]\nCase Match=0\n");
    // The default is the opposite of the stored 0, so false proves that the file was still read.
    EXPECT_FALSE(TIniFile(kName).ReadBool("Defaults", "Case Match", true));
}

TEST_F(IniFileTest, RefusalsForAnUnprivilegedUserLeaveTheFileIntact) {
    NEED_ROOT();
    const std::string original = "[Defaults]\nCase Match=0\n";
    struct Case {
        const char* what;
        std::function<void()> prepare;  // as root, before the child writes
    };
    // Mode 0666 lets the child write the second file, yet it belongs to root, and an unprivileged
    // process cannot give a replacement file that owner. Mode 0200 allows writing but hides the
    // old content that has to be kept. In the last case the file itself is fine, but the directory
    // lets the child create nothing beside it.
    const Case cases[] = {
        {"read-only file of its own",
         [&] { WriteSettings(original); chown(File().c_str(), kNobody, kNobody); chmod(File().c_str(), 0444); }},
        {"writable file of another user",
         [&] { WriteSettings(original); chmod(File().c_str(), 0666); }},
        {"unreadable file of its own",
         [&] { WriteSettings(original); chown(File().c_str(), kNobody, kNobody); chmod(File().c_str(), 0200); }},
        {"directory that refuses the file",
         [&] { WriteSettings(original); chmod(File().c_str(), 0666); chown(File().c_str(), kNobody, kNobody);
               chmod(config_.c_str(), 0755); }},
    };
    for (const auto& c : cases) {
        // Runs before prepare, because the last case narrows the directory's mode and would be
        // undone the other way round.
        OpenToNobody();
        c.prepare();
        EXPECT_EQ(RunAsNobody([] { return RefusedCode(); }), 0) << c.what;
        EXPECT_EQ(ReadFile(File()), original) << c.what;
        std::set<std::string> left = Entries(config_);
        // Whether a lock file exists depends on how far the write got before it was refused, so it
        // is left out of the comparison. Other extra names still count as leftovers.
        left.erase("OrvGrep.ini.lock");
        EXPECT_EQ(left, std::set<std::string>{"OrvGrep.ini"}) << c.what;
        // Removing the file lets the next case start from a new one owned by root, without the
        // owner and mode set here.
        unlink(File().c_str());
    }
    // The same user may write its own file there.
    OpenToNobody();
    WriteSettings(original);
    chown(File().c_str(), kNobody, kNobody);
    EXPECT_EQ(RunAsNobody([] { return RefusedCode(); }), 1);
    EXPECT_EQ(ReadFile(File()), "[Defaults]\nCase Match=1\n");
}

TEST_F(IniFileTest, RootKeepsTheOwnerAndModeOfAnotherUsersFile) {
    NEED_ROOT();
    WriteSettings("[Defaults]\nCase Match=0\n");
    chown(File().c_str(), kNobody, kNobody);
    chmod(File().c_str(), 0640);
    // A file newly created by root would belong to root, so the old owner, group and mode have to
    // be carried over to whatever ends up under this name.
    TIniFile(kName).WriteBool("Defaults", "Case Match", true);
    struct stat st;
    ASSERT_EQ(stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(File()), "[Defaults]\nCase Match=1\n");
}

TEST_F(IniFileTest, ImmutableFileRefusesRootToo) {
    WriteSettings("[Defaults]\nCase Match=0\n");
    const int fd = open(File().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    // The present flags are read first and the immutable bit is added to them, so the file's other
    // flags survive. If the first call fails, the second is not made.
    const bool set = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                     (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!set) {
        close(fd);
        GTEST_SKIP() << "the file system or the privileges do not allow the immutable flag";
    }
    // The result is only stored here and checked after the flag is gone. An immutable file cannot
    // be deleted, so a test that stopped in between would leave the temporary directory behind.
    const int code = RefusedCode();
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
    close(fd);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFile(File()), "[Defaults]\nCase Match=0\n");
}

TEST_F(IniFileTest, FullDiskRefusesAndKeepsTheOldFile) {
    // A file-size limit makes writes fail as a full disk would, also for root.
    const std::string original = "[Defaults]\nCase Match=0\n";
    WriteSettings(original);
    // The limit is set in a child because it applies to the whole process and would otherwise
    // hamper the tests that follow.
    const pid_t pid = fork();
    if (pid == 0) {
        // Going over the limit raises this signal, which by default ends the process; once it is
        // ignored, the write fails with an error instead.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // 10000 bytes of value do not fit under the limit of 4096, so writing the new content must
        // fail part of the way through.
        _exit(RefusedCode(std::string(10000, 'x')));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(File()), original);
    // The half-written content must not stay behind under another name.
    EXPECT_EQ(Entries(config_), (std::set<std::string>{"OrvGrep.ini", "OrvGrep.ini.lock"}));
}

TEST_F(IniFileTest, TwoProcessesWritingAtOnceLoseNeitherChange) {
    // Gives both children an existing file to start from, with a section that neither of them
    // touches and that must still be there at the end.
    TIniFile(kName).WriteString("Product", "Name", "Orv Windows Grep");
    constexpr int kWrites = 40;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = fork();
        if (children[child] == 0) {
            // A read on a pipe reports its end only when no process holds the write end any more.
            // Each child therefore closes its own copy; otherwise it would wait for itself
            // forever.
            close(go[1]);
            char byte;
            if (read(go[0], &byte, 1) != 0) _exit(3);  // both start when the pipe closes
            try {
                TIniFile ini(kName);
                // Each write has to read the file, change one key and store the whole again. If
                // the two processes overlapped in this, one would put back a text without the
                // other's latest key.
                for (int i = 0; i < kWrites; ++i)
                    ini.WriteString(child == 0 ? "First" : "Second", "Key" + std::to_string(i), std::to_string(i));
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
    }
    close(go[0]);
    // Closing the last write end releases both children together, which makes their writes overlap
    // as much as possible.
    close(go[1]);
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    TIniFile ini(kName);
    int found = 0;
    for (const char* section : {"First", "Second"})
        for (int i = 0; i < kWrites; ++i)
            found += ini.ReadString(section, "Key" + std::to_string(i), "") == std::to_string(i);
    EXPECT_EQ(found, 2 * kWrites);
    EXPECT_EQ(ini.ReadString("Product", "Name", ""), "Orv Windows Grep");
    EXPECT_EQ(Entries(config_), (std::set<std::string>{"OrvGrep.ini", "OrvGrep.ini.lock"}));
}

TEST_F(IniFileTest, ALockHeldElsewhereMakesTheWriteGiveUp) {
    WriteSettings("[P]\nA=1\n");
    // Uses the name TIniFile locks, the settings path plus ".lock", and has to match it for the
    // two to collide. flock ties the lock to this open file, so a second open conflicts even
    // inside one process.
    const int held = open((File() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);  // another open file holds it, as another process would
    // The write runs in its own thread so that this one can stop waiting after a time limit.
    auto write = std::async(std::launch::async, [] { return RefusedCode(); });
    const bool gaveUp = write.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // Has to come before get(), which would otherwise wait for a write that in turn waits for this
    // lock.
    close(held);  // lets a write that waits on finish, so the test ends either way
    EXPECT_TRUE(gaveUp);
    // A write that gave up reports the refusal, 0. One that was still waiting goes ahead once the
    // lock is released and reports 1.
    EXPECT_EQ(write.get(), gaveUp ? 0 : 1);
    EXPECT_EQ(ReadFile(File()), "[P]\nA=1\n");
}

}  // namespace
