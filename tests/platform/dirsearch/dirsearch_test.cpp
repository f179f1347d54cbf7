#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/statfs.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>

#include "platform/dirsearch/DirSearch.h"
#include "platform/dirsearch/Mask.h"
#include "tests/support/TempDir.h"
#include "tests/support/TreeHelpers.h"

namespace {

using orv::test::TempDir;

TEST(MatchesMask, Table) {
    struct Case { const char* name; const char* mask; bool match; };
    const Case cases[] = {
        {"A.TXT", "*.txt", true},            // ASCII case ignored, both ways
        {"a.txt", "*.TXT", true},
        {"a.b.txt", "*.txt", true},
        {"x.tx", "*.txt", false},
        {"data.TXT.bak", "*.txt", false},    // whole names only
        {"README", "*.*", true},             // "*.*" selects names without a dot too
        {".profile", "*.*", true},
        {"README", "*", true},
        {"README", "*.", false},
        {"abc", "?bc", true},
        {"bc", "?bc", false},
        {"abc", "a?", false},
        {"x.txt", "", false},                // an empty mask selects nothing
        {" c.doc", " *.doc", true},          // a blank is part of the pattern
        {"c.doc", " *.doc", false},
        {"aXbXc", "a*b*c", true},
        {"abcde", "a*d", false},
        {"a", "a**", true},
        {"[ab]", "[ab]", true},              // no character classes
        {"a", "[ab]", false},
        {"\xC3\xA9.txt", "?.txt", true},     // "?" is one UTF-8 character...
        {"\xC3\xA9.txt", "??.txt", false},
        {"\xF0\x9F\x98\x80", "?", true},
        {"\xE9.txt", "?.txt", true},         // ...or one byte where the name is not UTF-8
        {"\xC3", "?", true},
        {"\xC3\xA9", "*??", false},          // "*" gives up whole characters only
        {"a\xC3\xA9", "*?", true},
        {"\xC3\x89" "A", "\xC3\xA9" "a", false},  // only ASCII letters fold
        {"caf\xE9.TXT", "CAF?.txt", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orv::MatchesMask(c.name, c.mask), c.match) << '"' << c.name << "\" / \"" << c.mask << '"';
}

// Every entry a search with `attr` returns in `dir`, by name, with its attributes.
std::map<std::string, int> List(const std::string& dir, int attr, const std::string& mask = "*") {
    std::map<std::string, int> found;
    orv::TSearchRec rec;
    for (int r = orv::FindFirstIn(dir, mask, attr, rec); r == 0; r = orv::FindNext(rec))
        found[rec.Name] = rec.Attr;
    orv::FindClose(rec);
    return found;
}

std::set<std::string> Names(const std::map<std::string, int>& entries) {
    std::set<std::string> names;
    for (const auto& [name, attr] : entries) names.insert(name);
    return names;
}

class SpecialEntries : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.Write("plain.txt", "12345");
        tmp.Write(".hidden", "x");
        tmp.MakeDir("dir");
        tmp.MakeDir(".hdir");
        orv::test::MakeFifo(tmp / "fifo");
        orv::test::MakeSocket(tmp / "sock");
        orv::test::Link("plain.txt", tmp / "tofile");
        orv::test::Link("dir", tmp / "todir");
        orv::test::Link("fifo", tmp / "tofifo");
        orv::test::Link("/dev/null", tmp / "todev");
        orv::test::Link("nowhere", tmp / "dangling");
        orv::test::Link("loop2", tmp / "loop1");
        orv::test::Link("loop1", tmp / "loop2");
        orv::test::Link(".", tmp / "self");
    }
    TempDir tmp;
};

TEST_F(SpecialEntries, AttributesFollowTypeNameAndLinkTarget) {
    using namespace orv;
    const std::map<std::string, int> expected = {
        {".", faDirectory}, {"..", faDirectory},
        {"plain.txt", faArchive}, {".hidden", faArchive | faHidden},
        {"dir", faDirectory}, {".hdir", faDirectory | faHidden},
        {"fifo", faSysFile}, {"sock", faSysFile},
        {"tofile", faArchive},  // a link to a file is that file
        {"todir", faSysFile}, {"self", faSysFile},  // never a directory to enter
        {"tofifo", faSysFile}, {"todev", faSysFile}, {"dangling", faSysFile},
        {"loop1", faSysFile}, {"loop2", faSysFile},
    };
    std::map<std::string, int> found = List(tmp.Path() + "/", faAnyFile);
    // Root may write everything; an ordinary user owns these files: no read-only bit.
    for (auto& [name, attr] : found) attr &= ~faReadOnly;
    EXPECT_EQ(found, expected);
}

TEST_F(SpecialEntries, RequestedAttributesSelectEntries) {
    using namespace orv;
    using Set = std::set<std::string>;
    const Set files = {"plain.txt", "tofile"};
    struct Case { int attr; Set expected; };
    const Case cases[] = {
        {faArchive, files},
        {faReadOnly, files},
        {0, files},
        {faDirectory, {"plain.txt", "tofile", "dir", ".", ".."}},
        {faDirectory | faHidden, {"plain.txt", "tofile", "dir", ".", "..", ".hidden", ".hdir"}},
        {faDirectory | faDirectoriesOnly, {"dir", ".", ".."}},
        {faDirectory | faHidden | faSysFile | faDirectoriesOnly, {"dir", ".", "..", ".hdir"}},
        {faSysFile, {"plain.txt", "tofile", "fifo", "sock", "todir", "self", "tofifo", "todev",
                     "dangling", "loop1", "loop2"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Names(List(tmp.Path() + "/", c.attr)), c.expected) << c.attr;
}

TEST(FindFirst, RecordHoldsNameTimeAndSizeOfTheEntryOrTheLinkTarget) {
    TempDir tmp;
    const std::string file = tmp.Write("caf\xE9.TXT", "hello world");
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    orv::test::Link("caf\xE9.TXT", tmp / "link");
    for (const char* mask : {"caf?.txt", "link"}) {
        orv::TSearchRec rec;
        ASSERT_EQ(orv::FindFirst(tmp.Path() + "/" + mask, orv::faArchive, rec), 0) << mask;
        EXPECT_EQ(rec.Name, mask == std::string("link") ? "link" : "caf\xE9.TXT");
        EXPECT_EQ(rec.Size, 11);
        EXPECT_EQ(rec.Time, 1000000000);
        EXPECT_EQ(rec.Attr & orv::faArchive, orv::faArchive);
        EXPECT_NE(orv::FindNext(rec), 0);
        EXPECT_NE(orv::FindNext(rec), 0);  // stays at its end
        orv::FindClose(rec);
        orv::FindClose(rec);
    }
}

TEST(FindFirst, FailuresGiveNoEntry) {
    TempDir tmp;
    tmp.Write("a.txt", "x");
    tmp.Write("sub/x.txt", "x");
    struct Case { std::string dir, mask; int error; };
    const Case cases[] = {
        {tmp / "missing/", "*.*", -ENOENT},
        {tmp / "a.txt/sub/", "*.*", -ENOTDIR},    // a path through a regular file
        {tmp.Path() + "/", "*.doc", -ENOENT},     // nothing matches
        {tmp.Path() + "/", "", -ENOENT},          // an empty mask selects nothing
        {tmp.Path() + "/", "sub/*.txt", -ENOENT}, // a mask never reaches into another directory
        {tmp.Path() + "/", "../*", -ENOENT},
    };
    for (const auto& c : cases) {
        orv::TSearchRec rec;
        EXPECT_EQ(orv::FindFirstIn(c.dir, c.mask, orv::faDirectory, rec), c.error) << c.dir << c.mask;
        EXPECT_FALSE(rec.FindState);
    }
    orv::TSearchRec rec;
    EXPECT_EQ(orv::FindFirst(tmp / "sub/*.txt", orv::faArchive, rec), 0);  // one path: split at its last "/"
    EXPECT_EQ(rec.Name, "x.txt");
}

TEST(FindFirst, InterleavedSearchesOfOneDirectoryKeepTheirOwnPlace) {
    TempDir tmp;
    std::set<std::string> all;
    for (int i = 0; i < 50; ++i) all.insert(tmp.Write("f" + std::to_string(i), "").substr(tmp.Path().size() + 1));
    orv::TSearchRec a, b;
    std::set<std::string> seenA, seenB;
    int ra = orv::FindFirstIn(tmp.Path() + "/", "*", orv::faArchive, a);
    int rb = orv::FindFirstIn(tmp.Path() + "/", "*", orv::faArchive, b);
    while (ra == 0 || rb == 0) {
        if (ra == 0) { seenA.insert(a.Name); ra = orv::FindNext(a); }
        if (rb == 0) { seenB.insert(b.Name); rb = orv::FindNext(b); }
        if (rb == 0) { seenB.insert(b.Name); rb = orv::FindNext(b); }
    }
    EXPECT_EQ(seenA, all);
    EXPECT_EQ(seenB, all);
}

TEST(FindFirst, AbandonedSearchClosesItsDirectory) {
    TempDir tmp;
    tmp.Write("a", "");
    tmp.Write("b", "");
    const int before = orv::test::CountOpenFds();
    {
        orv::TSearchRec rec;
        ASSERT_EQ(orv::FindFirstIn(tmp.Path() + "/", "*", orv::faArchive, rec), 0);
        EXPECT_EQ(orv::test::CountOpenFds(), before + 1);
    }
    EXPECT_EQ(orv::test::CountOpenFds(), before);
}

bool IsMountedAs(const char* path, long magic) {
    struct statfs fs {};
    return statfs(path, &fs) == 0 && fs.f_type == magic;
}

TEST(FindFirst, PseudoFileSystemsAreSystemEntries) {
    if (!IsMountedAs("/proc", 0x9fa0)) GTEST_SKIP() << "no proc file system at /proc";
    TempDir tmp;
    orv::test::Link("/proc/self/status", tmp / "status");  // a regular file on proc
    tmp.Write("real.txt", "x");
    EXPECT_EQ(Names(List(tmp.Path() + "/", orv::faDirectory)), (std::set<std::string>{".", "..", "real.txt"}));
    // Mode 0444: read-only for all but root, who may write whatever the mode bits say.
    const int readOnly = geteuid() == 0 ? 0 : orv::faReadOnly;
    EXPECT_EQ(List(tmp.Path() + "/", orv::faAnyFile)["status"], orv::faArchive | orv::faSysFile | readOnly);
    // Inside: nothing at all; from outside, the mount point is no directory to enter.
    EXPECT_TRUE(List("/proc/self/", orv::faDirectory | orv::faArchive).empty());
    EXPECT_FALSE(List("/proc/self/", orv::faAnyFile).empty());
    EXPECT_TRUE(List("/", orv::faDirectory, "proc").empty());
    EXPECT_EQ(List("/", orv::faAnyFile, "proc")["proc"], orv::faDirectory | orv::faSysFile);
}

struct ReadOnlyCase { const char* name; mode_t mode; bool groupOfNobody; bool readOnly; };
const ReadOnlyCase kReadOnlyCases[] = {
    {"ro.txt", 0444, false, true},
    {"rw.txt", 0666, false, false},
    {"group-rw.txt", 0464, true, false},  // the group's bits decide for a member...
    {"group-ro.txt", 0646, true, true},   // ...even where others may write
};

// In a child: lists `root` as the user nobody and checks the read-only bits and that the
// "locked" subdirectory is refused.
[[noreturn]] void ListAsOrdinaryUser(const std::string& root) {
    if (!orv::test::BecomeOrdinaryUser()) { fprintf(stderr, "cannot drop privileges\n"); _exit(3); }
    const auto found = List(root + "/", orv::faArchive);
    bool ok = true;
    for (const auto& c : kReadOnlyCases) {
        const auto at = found.find(c.name);
        if (at == found.end()) continue;  // group cases need root to set up
        if (at->second != (orv::faArchive | (c.readOnly ? orv::faReadOnly : 0))) {
            fprintf(stderr, "%s: attributes %#x\n", c.name, at->second);
            ok = false;
        }
    }
    orv::TSearchRec rec;
    const int refused = orv::FindFirstIn(root + "/locked/", "*.*", orv::faArchive, rec);
    if (refused != -EACCES) fprintf(stderr, "locked directory gave %d\n", refused);
    _exit(ok && refused == -EACCES ? 0 : 1);
}

TEST(FindFirst, ReadOnlyAndUnreadableForAnOrdinaryUser) {
    TempDir tmp;
    orv::test::SetMode(tmp.Path(), 0755);
    for (const auto& c : kReadOnlyCases) {
        if (c.groupOfNobody && geteuid() != 0) continue;
        const std::string path = tmp.Write(c.name, "x");
        if (c.groupOfNobody) {
            ASSERT_EQ(chown(path.c_str(), 0, 65534), 0);
        }
        orv::test::SetMode(path, c.mode);
    }
    const std::string locked = tmp.MakeDir("locked");
    tmp.Write("locked/secret.txt", "x");
    orv::test::SetMode(locked, 0);
    if (geteuid() == 0) {  // root may write whatever the mode bits say
        EXPECT_EQ(List(tmp.Path() + "/", orv::faArchive)["ro.txt"], orv::faArchive);
    }
    EXPECT_EXIT(ListAsOrdinaryUser(tmp.Path()), ::testing::ExitedWithCode(0), "");
}

// The walker's way in: a search of a directory it holds open, with no look at plain files.
TEST(FindFirstAt, SearchesAnOpenDirectoryWithOrWithoutDetails) {
    TempDir tmp;
    const std::string file = tmp.Write("plain.txt", "hello");
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    tmp.Write(".hidden", "x");
    tmp.MakeDir("dir");
    orv::test::Link("plain.txt", tmp / "tofile");
    orv::test::Link("dir", tmp / "todir");
    const int dirFd = open(tmp.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dirFd, 0);
    struct Case { int attr; std::map<std::string, std::pair<int, std::int64_t>> expected; };  // attributes, size
    const Case cases[] = {
        {orv::faArchive, {{"plain.txt", {orv::faArchive, 5}}, {"tofile", {orv::faArchive, 5}}}},
        // a plain file gets no look; a link still does, to learn what it leads to
        {orv::faArchive | orv::faNoDetails, {{"plain.txt", {orv::faArchive, 0}}, {"tofile", {orv::faArchive, 5}}}},
        {orv::faArchive | orv::faHidden | orv::faNoDetails,
         {{"plain.txt", {orv::faArchive, 0}}, {".hidden", {orv::faArchive | orv::faHidden, 0}}, {"tofile", {orv::faArchive, 5}}}},
        {orv::faDirectory | orv::faDirectoriesOnly | orv::faNoDetails,
         {{".", {orv::faDirectory, -1}}, {"..", {orv::faDirectory, -1}}, {"dir", {orv::faDirectory, -1}}}},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::pair<int, std::int64_t>> found;
        orv::TSearchRec rec;
        for (int r = orv::FindFirstAt(dirFd, "*", c.attr, rec); r == 0; r = orv::FindNext(rec)) {
            const bool plain = rec.Attr & orv::faArchive;
            found[rec.Name] = {rec.Attr & ~orv::faReadOnly, plain ? rec.Size : -1};
            if (rec.Name == "plain.txt") {
                EXPECT_EQ(rec.Time, c.attr & orv::faNoDetails ? 0 : 1000000000);
            }
            // The entry opens relative to the search's own descriptor.
            const int entry = openat(rec.DirectoryFd(), rec.Name.c_str(), O_RDONLY | O_CLOEXEC);
            EXPECT_GE(entry, 0) << rec.Name;
            if (entry >= 0) close(entry);
        }
        EXPECT_EQ(rec.DirectoryFd(), -1);  // the search is over
        EXPECT_EQ(found, c.expected) << c.attr;
    }
    // The caller's descriptor stays open and usable after every search.
    EXPECT_EQ(fcntl(dirFd, F_GETFD), FD_CLOEXEC);
    close(dirFd);
    orv::TSearchRec rec;
    EXPECT_EQ(orv::FindFirstAt(dirFd, "*", orv::faArchive, rec), -EBADF);
}

}  // namespace
