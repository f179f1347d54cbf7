#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dirsearch/DirWalk.h"
#include "platform/core/Exception.h"
#include "platform/core/Screen.h"
#include "tests/support/TempDir.h"
#include "tests/support/TreeHelpers.h"

namespace {

using orv::test::TempDir;
using Calls = std::vector<std::string>;

// Records every callback as "F <path>" or "D <path>", the path without the tree's root,
// and answers false at call number `stopAt` (counted from 1; 0: never).
struct Recorder {
    explicit Recorder(std::string root) : root(std::move(root)) {}
    std::string root;
    Calls calls;
    std::vector<std::pair<std::string, int>> dirRecords;  // name and attributes OnDirectory got
    int stopAt = 0;

    orv::TWalkEvent Event(char kind) {
        return [this, kind](const std::string& path, const orv::TSearchRec& rec) {
            calls.push_back(std::string(1, kind) + " " + path.substr(root.size()));
            if (kind == 'D') dirRecords.emplace_back(rec.Name, rec.Attr);
            return static_cast<int>(calls.size()) != stopAt;
        };
    }
    std::int32_t Walk(const std::string& start, const std::string& masks, bool recurse) {
        return orv::WalkDirectory(start, masks, recurse, Event('D'), Event('F'));
    }
};

// The calls fall into consecutive groups; within a group the order is the directory's own.
void ExpectGroups(Calls calls, const std::vector<Calls>& groups, const std::string& label) {
    std::size_t at = 0;
    for (Calls group : groups) {
        ASSERT_LE(at + group.size(), calls.size()) << label;
        std::sort(calls.begin() + at, calls.begin() + at + group.size());
        std::sort(group.begin(), group.end());
        EXPECT_EQ(Calls(calls.begin() + at, calls.begin() + at + group.size()), group) << label;
        at += group.size();
    }
    EXPECT_EQ(at, calls.size()) << label;
}

Calls Sorted(Calls calls) {
    std::sort(calls.begin(), calls.end());
    return calls;
}

TEST(Walk, ExampleTreeInOrderAndStoppedAtEachCall) {
    TempDir tmp;
    tmp.Write("B.DOC", "");
    tmp.Write("A.TXT", "");
    tmp.Write("SUB/C.TXT", "");
    tmp.Write("SUB/DEEP/D.TXT", "");
    tmp.Write(".OLD/E.TXT", "");
    const Calls all = {"F /A.TXT", "F /B.DOC", "D /SUB/", "F /SUB/C.TXT", "D /SUB/DEEP/", "F /SUB/DEEP/D.TXT"};
    struct Case { int stopAt; std::int32_t result; };
    const Case cases[] = {{0, 4}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}};
    for (const auto& c : cases) {
        Recorder rec(tmp.Path());
        rec.stopAt = c.stopAt;
        EXPECT_EQ(rec.Walk(tmp.Path(), "*.TXT;*.DOC", true), c.result) << c.stopAt;
        EXPECT_EQ(rec.calls, Calls(all.begin(), all.begin() + (c.stopAt ? c.stopAt : all.size()))) << c.stopAt;
        if (c.stopAt == 0) {
            const std::vector<std::pair<std::string, int>> dirs = {{"SUB", orv::faDirectory}, {"DEEP", orv::faDirectory}};
            EXPECT_EQ(rec.dirRecords, dirs);
        }
    }
}

TEST(Walk, StartDirectoryGetsOneSlashWhenMissing) {
    TempDir tmp;
    tmp.Write("A.TXT", "");
    struct Case { const char* suffix; const char* call; };
    const Case cases[] = {{"", "F /A.TXT"}, {"/", "F /A.TXT"}, {"//", "F //A.TXT"}};
    for (const auto& c : cases) {
        Recorder rec(tmp.Path());
        EXPECT_EQ(rec.Walk(tmp.Path() + c.suffix, "*.txt", false), 1);
        EXPECT_EQ(rec.calls, Calls{c.call}) << c.suffix;
    }
}

TEST(Walk, MaskTexts) {
    TempDir tmp;
    tmp.Write("A.TXT", "");
    tmp.Write("B.DOC", "");
    tmp.Write("README", "");
    tmp.Write(" C.DOC", "");
    tmp.Write("SUB/D.TXT", "");
    const Calls everyFile = {"F /A.TXT", "F /B.DOC", "F /README", "F / C.DOC"};
    struct Case { const char* masks; bool recurse; std::vector<Calls> groups; };
    const Case cases[] = {
        {"", false, {everyFile}},                     // an empty text means "*.*"
        {"*.TXT", false, {{"F /A.TXT"}}},             // no recursion: SUB is never announced
        {"*.TXT;", false, {{"F /A.TXT"}}},            // the trailing empty mask selects nothing
        {";", false, {}},
        {";", true, {{"D /SUB/"}}},                   // no file, yet subdirectories are walked
        {";;", true, {{"D /SUB/"}}},
        {"  ", false, {}},                            // blanks are a mask of their own
        {"*.txt; *.doc", false, {{"F /A.TXT"}, {"F / C.DOC"}}},  // the blank stays in front
        {"*.DOC;*.TXT", false, {{"F /B.DOC", "F / C.DOC"}, {"F /A.TXT"}}},  // mask by mask
        {"*.TXT;*.*", false, {{"F /A.TXT"}, everyFile}},  // two masks, two calls
        {"*.TXT", true, {{"F /A.TXT"}, {"D /SUB/"}, {"F /SUB/D.TXT"}}},
        // a last mask that selects every name lists the subdirectories in the same pass
        {"*.TXT;*.*", true, {{"F /A.TXT"}, everyFile, {"D /SUB/"}, {"F /SUB/D.TXT"}, {"F /SUB/D.TXT"}}},
        {"*", true, {everyFile, {"D /SUB/"}, {"F /SUB/D.TXT"}}},
        {"*.*;*.TXT", true, {everyFile, {"F /A.TXT"}, {"D /SUB/"}, {"F /SUB/D.TXT"}, {"F /SUB/D.TXT"}}},
        {"SUB/*.TXT", true, {{"D /SUB/"}}},           // a mask never reaches into another directory
    };
    for (const auto& c : cases) {
        Recorder rec(tmp.Path());
        const std::int32_t result = rec.Walk(tmp.Path(), c.masks, c.recurse);
        ExpectGroups(rec.calls, c.groups, std::string("\"") + c.masks + "\"");
        EXPECT_EQ(result, std::count_if(rec.calls.begin(), rec.calls.end(),
                                        [](const std::string& call) { return call[0] == 'F'; }))
            << c.masks;
    }
}

TEST(Walk, CountGoesPast32767) {
    TempDir tmp;
    tmp.Write("a.txt", "");
    std::string masks = "a.txt";
    for (int i = 1; i < 33000; ++i) masks += ";a.txt";
    EXPECT_EQ(orv::WalkDirectory(tmp.Path(), masks, false, {}, {}), 33000);
}

TEST(Walk, HiddenSpecialAndLinkedEntriesAreNeverPassed) {
    TempDir tmp;
    tmp.Write("a.txt", "");
    tmp.Write(".hidden.txt", "");
    tmp.Write(".git/config", "");
    orv::test::SetMode(tmp.Write("ro.txt", ""), 0444);
    tmp.Write("rodir/x.txt", "");
    orv::test::MakeFifo(tmp / "fifo");
    orv::test::MakeSocket(tmp / "sock");
    orv::test::Link("a.txt", tmp / "tofile");
    orv::test::Link("rodir", tmp / "todir");
    orv::test::Link("fifo", tmp / "tofifo");
    orv::test::Link("/dev/null", tmp / "todev");
    orv::test::Link("nowhere", tmp / "dangling");
    orv::test::Link(".", tmp / "self");       // loops a walk that followed links would never leave
    orv::test::Link("..", tmp / "rodir/up");
    orv::test::Link("loop2", tmp / "loop1");
    orv::test::Link("loop1", tmp / "loop2");
    orv::test::SetMode(tmp / "rodir", 0555);
    Recorder rec(tmp.Path());
    EXPECT_EQ(rec.Walk(tmp.Path(), "*.*", true), 4);
    EXPECT_EQ(Sorted(rec.calls), Sorted({"F /a.txt", "F /ro.txt", "F /tofile", "D /rodir/", "F /rodir/x.txt"}));
}

TEST(Walk, DirectoryNamesKeepTheirCase) {
    TempDir tmp;
    tmp.Write("SUB/X.TXT", "");
    tmp.Write("sub/y.txt", "");
    Recorder rec(tmp.Path());
    EXPECT_EQ(rec.Walk(tmp.Path(), "*.txt", true), 2);
    EXPECT_EQ(Sorted(rec.calls), Sorted({"D /SUB/", "F /SUB/X.TXT", "D /sub/", "F /sub/y.txt"}));
}

TEST(Walk, NamesThatAreNotUtf8AreFoundAndOpened) {
    TempDir tmp;
    tmp.Write("caf\xE9.txt", "one");
    tmp.Write("d\xFF/\xC3\xA9t\xE9.TXT", "two");
    Calls contents;
    const auto onFile = [&](const std::string& path, const orv::TSearchRec& rec) {
        // By its path and relative to its directory alike.
        for (const int fd : {open(path.c_str(), O_RDONLY | O_CLOEXEC),
                             openat(rec.DirectoryFd(), rec.Name.c_str(), O_RDONLY | O_CLOEXEC)}) {
            char buffer[16] = {};
            const ssize_t n = fd < 0 ? -1 : read(fd, buffer, sizeof buffer);
            if (fd >= 0) close(fd);
            contents.push_back(path.substr(tmp.Path().size()) + "=" + std::string(buffer, n > 0 ? n : 0));
        }
        return true;
    };
    EXPECT_EQ(orv::WalkDirectory(tmp.Path(), "*.TXT", true, {}, onFile), 2);
    EXPECT_EQ(Sorted(contents), Sorted({"/caf\xE9.txt=one", "/caf\xE9.txt=one", "/d\xFF/\xC3\xA9t\xE9.TXT=two",
                                        "/d\xFF/\xC3\xA9t\xE9.TXT=two"}));
}

TEST(Walk, MissingStartDirectoryGivesNothing) {
    TempDir tmp;
    tmp.Write("a.txt", "");
    orv::test::MakeFifo(tmp / "fifo");
    for (const char* start : {"/missing", "/a.txt/sub", "/fifo"}) {  // a FIFO must not block
        Recorder rec(tmp.Path());
        EXPECT_EQ(rec.Walk(tmp.Path() + start, "*.*", true), 0) << start;
        EXPECT_TRUE(rec.calls.empty()) << start;
    }
}

// In a child: walks `root`, whose "locked" subdirectory the ordinary user may not read.
[[noreturn]] void WalkAsOrdinaryUser(const std::string& root) {
    if (!orv::test::BecomeOrdinaryUser()) { fprintf(stderr, "cannot drop privileges\n"); _exit(3); }
    if (access((root + "/locked").c_str(), R_OK) == 0) { fprintf(stderr, "not refused\n"); _exit(2); }
    Recorder rec(root);
    const std::int32_t result = rec.Walk(root, "*.*", true);
    const bool ok = result == 1 && rec.calls == Calls{"F /a.txt", "D /locked/"};
    for (const auto& call : rec.calls) fprintf(stderr, "%s\n", call.c_str());
    _exit(ok ? 0 : 1);
}

TEST(Walk, UnreadableDirectoryIsAnnouncedAndYieldsNothing) {
    TempDir tmp;
    orv::test::SetMode(tmp.Path(), 0755);
    tmp.Write("a.txt", "");
    tmp.Write("locked/secret.txt", "");
    orv::test::SetMode(tmp / "locked", 0);
    EXPECT_EXIT(WalkAsOrdinaryUser(tmp.Path()), ::testing::ExitedWithCode(0), "");
}

// Builds a chain of directories below `root` whose last path, with its "/", has `length`
// bytes, and returns an open descriptor of the last one and its path.
std::pair<int, std::string> MakeChain(const std::string& root, std::size_t length) {
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string path = root + "/";
    while (path.size() < length) {
        std::size_t name = std::min<std::size_t>(200, length - path.size() - 1);
        if (length - path.size() - (name + 1) == 1) --name;  // never leave room for an empty name
        const std::string component(name, 'd');
        mkdirat(fd, component.c_str(), 0755);
        const int next = openat(fd, component.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        fd = next;
        path += component + "/";
    }
    return {fd, path};
}

void MakeFileAt(int dirFd, const std::string& name) {
    const int fd = openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << name;
    close(fd);
}

TEST(Walk, PathsBeyondPathMaxAreLeftOut) {
    TempDir tmp;
    const auto [fd, deep] = MakeChain(tmp.Path(), PATH_MAX - 10);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(deep.size(), std::size_t(PATH_MAX - 10));
    const std::string fits(9, 'b'), tooLong(10, 'c'), dirFits(8, 'e'), dirTooLong(9, 'g');
    MakeFileAt(fd, "a");
    MakeFileAt(fd, fits);      // its path has PATH_MAX - 1 bytes: the most there can be
    MakeFileAt(fd, tooLong);
    for (const std::string& dir : {dirFits, dirTooLong}) {
        mkdirat(fd, dir.c_str(), 0755);
        const int sub = openat(fd, dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        MakeFileAt(sub, "z");
        close(sub);
    }
    std::vector<std::string> paths;
    bool opened = false;
    const auto record = [&](const std::string& path, const orv::TSearchRec&) {
        paths.push_back(path);
        if (path == deep + "a") {
            const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            opened = file >= 0;
            if (file >= 0) close(file);
        }
        return true;
    };
    EXPECT_EQ(orv::WalkDirectory(tmp.Path(), "*.*", true, record, record), 2);
    Calls below;
    for (const auto& path : paths) {
        EXPECT_LT(path.size(), std::size_t(PATH_MAX));
        if (path.size() > deep.size() && path.compare(0, deep.size(), deep) == 0) below.push_back(path.substr(deep.size()));
    }
    EXPECT_EQ(Sorted(below), Sorted({"a", fits, dirFits + "/"}));
    EXPECT_TRUE(opened);
    // What no path can reach goes by descriptor, before the temporary tree is removed.
    unlinkat(fd, tooLong.c_str(), 0);
    for (const std::string& dir : {dirFits, dirTooLong}) {
        const int sub = openat(fd, dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        unlinkat(sub, "z", 0);
        close(sub);
        unlinkat(fd, dir.c_str(), AT_REMOVEDIR);
    }
    close(fd);
}

// Run once more by ctest under `prlimit --nofile=32:32`, which sets ORV_EXPECT_NOFILE_SOFT
// so the low limit is known to be in place.
TEST(WalkDepth, TwoThousandLevelsWithAFewDescriptors) {
    if (const char* expected = std::getenv("ORV_EXPECT_NOFILE_SOFT")) {
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
        ASSERT_EQ(limit.rlim_cur, std::strtoull(expected, nullptr, 10));
    }
    constexpr int kDepth = 2000;
    TempDir tmp;
    tmp.Write("top.txt", "");
    int fd = open(tmp.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < kDepth; ++level) {
        ASSERT_EQ(mkdirat(fd, "x", 0755), 0) << level;
        const int next = openat(fd, "x", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        fd = next;
        ASSERT_GE(fd, 0) << level;
    }
    MakeFileAt(fd, "bottom.txt");
    close(fd);
    const int fdsBefore = orv::test::CountOpenFds();
    int dirs = 0, mostFds = 0;
    std::string last;
    const auto onDirectory = [&](const std::string&, const orv::TSearchRec&) {
        mostFds = std::max(mostFds, orv::test::CountOpenFds());
        return ++dirs, true;
    };
    const auto onFile = [&](const std::string& path, const orv::TSearchRec&) {
        mostFds = std::max(mostFds, orv::test::CountOpenFds());
        return last = path, true;
    };
    EXPECT_EQ(orv::WalkDirectory(tmp.Path(), "*.txt", true, onDirectory, onFile), 2);
    EXPECT_EQ(dirs, kDepth);
    std::string expected = tmp.Path() + "/";
    for (int level = 0; level < kDepth; ++level) expected += "x/";
    EXPECT_EQ(last, expected + "bottom.txt");
    EXPECT_LE(mostFds, fdsBefore + 3);  // the start, the level and its search, at any depth
}

// Leaves exactly `spare` descriptors free below a low soft limit until it goes out of scope.
class SpareDescriptors {
public:
    explicit SpareDescriptors(int spare) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &low);
        // Copies of a descriptor of the root directory: whoever runs the test may open that.
        for (int fd = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0; fd = fcntl(fd, F_DUPFD_CLOEXEC, 0))
            fillers_.push_back(fd);
        for (int i = 0; i < spare && !fillers_.empty(); ++i) close(fillers_.back()), fillers_.pop_back();
        if (fillers_.empty()) ADD_FAILURE() << "no descriptor to fill the table with";
    }
    ~SpareDescriptors() {
        for (int fd : fillers_) close(fd);
        setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    rlimit saved_{};
    std::vector<int> fillers_;
};

TEST(WalkDepth, RunningOutOfDescriptorsEndsTheWalkWithAnError) {
    TempDir tmp;
    tmp.Write("a.txt", "");
    tmp.Write("sub/b.txt", "");
    tmp.Write("sub/deep/c.txt", "");
    const Calls all = {"F /a.txt", "D /sub/", "F /sub/b.txt", "D /sub/deep/", "F /sub/deep/c.txt"};
    // Fewer than three free descriptors: the walk cannot open what it must, and says so.
    for (int spare = 0; spare <= 4; ++spare) {
        Recorder rec(tmp.Path());
        bool threw = false;
        std::int32_t result = -1;
        {
            SpareDescriptors limit(spare);
            try {
                result = rec.Walk(tmp.Path(), "*.txt", true);
            } catch (const orv::Exception& error) {
                threw = std::string(error.what()).find(std::strerror(EMFILE)) != std::string::npos;
            }
        }
        if (spare < 3) {
            EXPECT_TRUE(threw) << spare;
        } else {
            EXPECT_EQ(result, 3) << spare;
            EXPECT_EQ(rec.calls, all) << spare;
        }
        EXPECT_EQ(orv::TScreen::Cursor(), orv::crDefault) << spare;
    }
}

struct SwapCase { const char* tree; const char* announced; const char* swapped; Calls expected; };
const SwapCase kSwapCases[] = {
    {"sub/in-sub.txt", "/sub/", "sub", {"F /top.txt", "D /sub/"}},
    {"a/b/in-b.txt", "/a/b/", "a", {"F /top.txt", "D /a/", "D /a/b/"}},
};

// Walks a small tree in which the callback that announces `announced` swaps `swapped` (that
// directory itself or a parent of it) for a link out of the tree, at the very moment between
// the directory's listing and its walk. Returns the calls, without the tree's root.
Calls WalkWhileSwapping(const SwapCase& c) {
    TempDir tmp;
    const std::string root = tmp.MakeDir("root");
    tmp.Write("root/top.txt", "");
    tmp.Write(std::string("root/") + c.tree, "");
    tmp.Write("elsewhere/secret.txt", "");
    tmp.Write("elsewhere/b/secret.txt", "");
    const std::string swapped = root + "/" + c.swapped;
    Recorder rec(root);
    const orv::TWalkEvent record = rec.Event('D');
    const auto swapWhenAnnounced = [&](const std::string& path, const orv::TSearchRec& entry) {
        if (path == root + c.announced) {
            if (rename(swapped.c_str(), (swapped + ".moved").c_str()) != 0) rec.calls.push_back("rename failed");
            orv::test::Link(tmp / "elsewhere", swapped);
        }
        return record(path, entry);
    };
    orv::WalkDirectory(root, "*.txt", true, swapWhenAnnounced, rec.Event('F'));
    return rec.calls;
}

TEST(WalkSwap, DirectoryReplacedByALinkIsNotEntered) {
    for (const auto& c : kSwapCases) EXPECT_EQ(WalkWhileSwapping(c), c.expected) << c.swapped;
}

// In a child: makes openat2 fail with `error`, as an older kernel or a sandbox does, and
// checks that the walk, entering one name at a time instead, still keeps out of links and
// walks a deep tree.
[[noreturn]] void WalkWithoutOpenat2(int error) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof *filter), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        fprintf(stderr, "no seccomp filter\n");
        _exit(3);
    }
    bool ok = true;
    for (const auto& c : kSwapCases) {
        const Calls calls = WalkWhileSwapping(c);
        if (calls != c.expected) {
            for (const auto& call : calls) fprintf(stderr, "%s: %s\n", c.swapped, call.c_str());
            ok = false;
        }
    }
    {  // its own scope: _exit below runs no destructor, and the folder must still go
        TempDir tmp;
        tmp.Write("1/2/3/4/5/6/7/8/bottom.txt", "");
        Recorder rec(tmp.Path());
        if (rec.Walk(tmp.Path(), "*.txt", true) != 1 || rec.calls.back() != "F /1/2/3/4/5/6/7/8/bottom.txt") {
            fprintf(stderr, "deep tree: %zu calls\n", rec.calls.size());
            ok = false;
        }
    }
    _exit(ok ? 0 : 1);
}

TEST(WalkSwap, WithoutOpenat2NamesAreEnteredOneAtATime) {
    for (const int error : {ENOSYS, EPERM})
        EXPECT_EXIT(WalkWithoutOpenat2(error), ::testing::ExitedWithCode(0), "") << error;
}

TEST(WalkCursor, HourglassDuringTheWalkDefaultAfterEveryWayOut) {
    TempDir tmp;
    tmp.Write("a.txt", "");
    tmp.Write("sub/b.txt", "");
    orv::TCursor during = orv::crDefault;
    const auto look = [&](const std::string&, const orv::TSearchRec&) { return during = orv::TScreen::Cursor(), true; };
    orv::WalkDirectory(tmp.Path(), "*.*", true, look, look);
    EXPECT_EQ(during, orv::crHourGlass);
    EXPECT_EQ(orv::TScreen::Cursor(), orv::crDefault);

    const auto boom = [](const std::string&, const orv::TSearchRec&) -> bool { throw orv::Exception("boom"); };
    struct Case { const char* label; orv::TWalkEvent onDirectory, onFile; const char* masks; };
    const Case cases[] = {{"file", {}, boom, "*.*"}, {"directory", boom, {}, "b.txt"}};
    for (const auto& c : cases) {
        orv::TScreen::SetCursor(orv::crHourGlass);  // another cursor set before the walk
        const int fdsBefore = orv::test::CountOpenFds();
        EXPECT_THROW(orv::WalkDirectory(tmp.Path(), c.masks, true, c.onDirectory, c.onFile), orv::Exception) << c.label;
        EXPECT_EQ(orv::TScreen::Cursor(), orv::crDefault) << c.label;
        EXPECT_EQ(orv::test::CountOpenFds(), fdsBefore) << c.label;  // every search closed on the way out
    }
}

}  // namespace
