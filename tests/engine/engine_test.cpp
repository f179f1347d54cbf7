// The search engine: one table of files and expressions run through both scan paths (line by
// line, and the buffer search), with whole reads and with a few bytes per read; the two paths
// compared on generated files; files that cannot be opened or read; outlines that throw.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "grep/GrepEngine.h"
#include "platform/core/Exception.h"
#include "tests/platform/textfile/ReadHooks.h"
#include "tests/support/TempDir.h"

namespace {

using Nodes = std::vector<std::string>;

// Records what the engine appends; item indexes start at `first`.
class TRecordingSink : public orv::TOutlineSink {
public:
    struct TItem {
        std::int32_t parent;  // 0 for a top-level item
        std::string text;
    };
    std::vector<TItem> items;
    // Index given to the first item, which is the file node. A high value stands for a tree that
    // already holds many items.
    std::int32_t first = 1;

    std::int32_t Add(std::string_view text) override { return Append(0, text); }
    std::int32_t AddChild(std::int32_t index, std::string_view text) override { return Append(index, text); }

    // The texts of the line nodes, once it is checked that they all hang under one file node.
    Nodes LineNodes(const std::string& path) const {
        // No items is a valid result, that of a file without a hit: then there must be no file
        // node either.
        if (items.empty()) return {};
        EXPECT_EQ(items[0].parent, 0);
        EXPECT_EQ(items[0].text, path);
        Nodes lines;
        for (std::size_t i = 1; i < items.size(); ++i) {
            // The file node is items[0] and so has the index `first`; each later item must name it
            // as its parent.
            EXPECT_EQ(items[i].parent, first) << items[i].text;
            lines.push_back(items[i].text);
        }
        return lines;
    }

private:
    std::int32_t Append(std::int32_t parent, std::string_view text) {
        items.push_back({parent, std::string(text)});
        // Worked out after the push: with first = 1 the first item gets 1 + 1 - 1 = 1, and with
        // first = 40000 the second gets 40001.
        return first + static_cast<std::int32_t>(items.size()) - 1;
    }
};

std::string Node(int number, const std::string& text) {
    char head[16];
    // The number is right-aligned in five places: 3 gives four spaces and "3: ", seven bytes in
    // all. A sixth digit widens the head instead of being cut, so 100000 takes eight bytes. The
    // head counts towards the 255 bytes of a node, which leaves 248 for the text of a line
    // numbered below 100000.
    std::snprintf(head, sizeof head, "%5d: ", number);
    return head + text;
}

// Lines are numbered from 1, as the engine's nodes are; the lines listed in fooAt hold "foo" and
// the others "x".
std::string ManyLines(int count, const std::vector<int>& fooAt) {
    std::string content;
    for (int i = 1; i <= count; ++i)
        content += std::find(fooAt.begin(), fooAt.end(), i) != fooAt.end() ? "foo\n" : "x\n";
    return content;
}

// Longer than the 255 bytes of a line that are matched. "foo" after 290 of these letters lies
// outside and is not found; after 250 it takes bytes 251 to 253 and is found, though the node
// stops at byte 248 and does not show it.
const std::string kX300(300, 'x');

// An empty `nodes` also means that ScanFile has to return false. The content is a std::string
// because some rows hold zero bytes, and those rows pass the length explicitly, as a plain literal
// would end at the first zero.
struct TCase {
    const char* name;
    std::string content;
    const char* expression;
    bool caseSensitive;
    Nodes nodes;
};

const TCase kCases[] = {
    {"empty file", "", "foo", true, {}},
    {"no matching line", "bar\nbaz\n", "foo", true, {}},
    {"lines 3 and 12",
     "1\n2\nfoo three\n4\n5\n6\n7\n8\n9\n10\n11\nfoo twelve\n13\n",
     "foo",
     true,
     {Node(3, "foo three"), Node(12, "foo twelve")}},
    {"case not matched: the node keeps the line's case", "x\nsay hELLo\n", "Hello", false, {Node(2, "say hELLo")}},
    {"case matched", "hello\nHello\n", "Hello", true, {Node(2, "Hello")}},
    {"accented letters are not folded", "\xC3\xA9t\xC3\xA9\n\xC3\x89T\xC3\x89\n", "\xC3\xA9t", false, {Node(1, "\xC3\xA9t\xC3\xA9")}},
    {"lower-case class under folding", "Ax\n1x\n", "[[:lower:]]x", false, {Node(1, "Ax")}},
    {"CR line ends", "a\rfoo\rb", "foo", true, {Node(2, "foo")}},
    {"LF line ends", "a\nfoo\n", "foo", true, {Node(2, "foo")}},
    {"CR LF line ends", "a\r\nfoo\r\n", "foo", true, {Node(2, "foo")}},
    {"CR CR LF", "a\r\r\nfoo", "foo", true, {Node(3, "foo")}},
    {"Ctrl-Z ends the file", "foo\n\x1a" "foo\n", "foo", true, {Node(1, "foo")}},
    {"NUL ends the text matched", std::string("ab\0foo\nfoo", 10), "foo", true, {Node(2, "foo")}},
    {"NUL ends the text shown", std::string("foo\0bar\n", 8), "foo", true, {Node(1, "foo")}},
    {"match beyond 255 bytes is not seen", kX300.substr(0, 290) + "foo\nbar", "foo", true, {}},
    {"a 300-byte line shows its first 248", kX300.substr(0, 250) + "foo" + kX300.substr(0, 47), "foo", true,
     {Node(1, kX300.substr(0, 250) + "fo").substr(0, 255)}},
    {"the node is not cut inside a character", std::string(247, 'x') + "\xC3\xA9tail", "tail", true,
     {Node(1, std::string(247, 'x'))}},
    {"Ctrl-Z in the skipped rest of a long line", kX300 + "\x1a\nfoo\n", "foo", true, {}},
    {"^ after CR and LF", "a\rfoo\r\nfoo\nxfoo", "^foo", true, {Node(2, "foo"), Node(3, "foo")}},
    {"$ before CR LF", "xfoo\r\nfoo x\r\n", "foo$", true, {Node(1, "xfoo")}},
    {"$ at the 255th byte", std::string(254, 'x') + "yzzz\n", "y$", true, {Node(1, std::string(254, 'x')).substr(0, 255)}},
    {"empty lines, none after the last line end", "a\n\nb\n\n", "^$", true, {Node(2, ""), Node(4, "")}},
    {"empty lines after CR LF and CR", "a\r\n\r\nb\r\r", "^$", true, {Node(2, ""), Node(4, "")}},
    {"every line", "a\nb", "x*", true, {Node(1, "a"), Node(2, "b")}},
    {"Latin-1 line", "caf\xE9\n", "caf.", true, {Node(1, "caf\xE9")}},
    {"alternatives that share their first byte", "caf\xC3\xA9\ncaf\xC3\xA8\n", "caf(\xC3\xA0|\xC3\xA8)", true,
     {Node(2, "caf\xC3\xA8")}},
    {"class with no literal", "a1\nb123c\n99\n", "[0-9][0-9][0-9]", true, {Node(2, "b123c")}},
    {"class and literal", "st_add\nstrcat_add\nST_ADD\n", "st[a-z]+_add", true, {Node(2, "strcat_add")}},
    {"class and literal, case not matched", "stX_add\nSTRCAT_ADD\n", "st[a-z]+_add", false,
     {Node(1, "stX_add"), Node(2, "STRCAT_ADD")}},
    {"a one-byte literal that the rest must confirm", "ac\nbc\naaac\n", "a{3}c", true, {Node(3, "aaac")}},
    {"a one-byte literal after CR line ends", "c\rxc\r\nc", "^c", true, {Node(1, "c"), Node(3, "c")}},
    {"line numbers past 32767", ManyLines(100000, {32768, 40000, 100000}), "foo", true,
     {Node(32768, "foo"), Node(40000, "foo"), Node(100000, "foo")}},
};

// Each row runs four times, with both scan paths and with whole and short reads. The expected
// nodes are the same each time, so a result may not depend on where a read happens to end.
TEST(Engine, BothPathsGiveTheTablesNodes) {
    orv::test::TempDir dir;
    for (const TCase& c : kCases) {
        const std::string path = dir.Write("file.txt", c.content);
        for (TScanPath scanPath : {TScanPath::Lines, TScanPath::Buffer}) {
            for (bool trickle : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (scanPath == TScanPath::Lines ? ", line by line" : ", buffer search") +
                             (trickle ? ", a few bytes per read" : ""));
                orv::test::TReadHook hook(trickle ? orv::test::TrickleRead : nullptr);
                // A new engine for each run, so no state from one path or read size can help or
                // hide a fault in the next.
                TGrepEngine engine(c.expression, c.caseSensitive);
                if (scanPath == TScanPath::Buffer) {
                    // Every expression in the table must have a buffer search. ASSERT leaves the
                    // test here, before the path is chosen.
                    ASSERT_TRUE(engine.HasBufferSearch());
                }
                engine.SetScanPath(scanPath);
                TRecordingSink sink;
                // The return value and the nodes must agree: true exactly when the file has at
                // least one hit.
                EXPECT_EQ(engine.ScanFile(path, sink), !c.nodes.empty());
                EXPECT_EQ(sink.LineNodes(path), c.nodes);
            }
        }
    }
}

// Generated files with every kind of line end, long lines, zero bytes, raw bytes and the odd
// Ctrl-Z: the buffer search must give exactly what line-by-line reading gives.
std::string GeneratedContent(unsigned seed) {
    // Tokens mix letter case, two accented letters in UTF-8 that share their first byte, and a
    // lone \xE9, which is not valid UTF-8 by itself.
    static const char* const kTokens[] = {"foo", "FOO", "Foo", "x", "123", "\xC3\xA9", "\xC3\xA8", "\xE9", " ", "\t", "ab", "cd", "e", "o x"};
    // A plain LF is listed three times to make it the most frequent end; "\n\n" adds an empty
    // line.
    static const char* const kEnds[] = {"\n", "\n", "\n", "\r\n", "\r", "\r\r\n", "\n\n"};
    // The standard fixes the output of mt19937, and plain % is used instead of a distribution,
    // whose results may differ between libraries. A seed named in a failure therefore gives the
    // same file again.
    std::mt19937 random(seed);
    std::string content;
    while (content.size() < 150000) {
        // One line in about fifty gets 120 tokens, which at two bytes on average is some 240
        // bytes, so long lines fall on both sides of the 255-byte limit. The others get 0 to 11
        // tokens, and 0 gives an empty line.
        const int tokens = random() % 50 == 0 ? 120 : static_cast<int>(random() % 12);
        for (int i = 0; i < tokens; ++i) {
            if (random() % 400 == 0) content += '\0';
            content += kTokens[random() % std::size(kTokens)];
        }
        content += kEnds[random() % std::size(kEnds)];
        // Kept rare because Ctrl-Z ends the file for both paths, and whatever follows it is no
        // longer compared.
        if (random() % 30000 == 0) content += '\x1a';
    }
    return content;
}

// Both scan paths of `engine` over the file at `path` give the same hits, in the same order.
void ExpectBufferSearchEqualsLineByLine(TGrepEngine&& engine, const std::string& path) {
    // ASSERT in a helper leaves only the helper; the caller's loops go on with the next
    // expression.
    ASSERT_TRUE(engine.HasBufferSearch());
    TRecordingSink byLine, byBuffer;
    // Line-by-line reading is the reference. The same engine then scans again through the buffer,
    // so the switch between paths is tested too.
    engine.SetScanPath(TScanPath::Lines);
    const bool lineResult = engine.ScanFile(path, byLine);
    engine.SetScanPath(TScanPath::Buffer);
    EXPECT_EQ(engine.ScanFile(path, byBuffer), lineResult);
    // The sizes must match before the loop, which indexes both lists by the length of one.
    ASSERT_EQ(byBuffer.items.size(), byLine.items.size());
    for (std::size_t i = 0; i < byLine.items.size(); ++i) {
        EXPECT_EQ(byBuffer.items[i].parent, byLine.items[i].parent);
        EXPECT_EQ(byBuffer.items[i].text, byLine.items[i].text);
    }
}

TEST(Engine, BufferSearchEqualsLineByLineOnGeneratedFiles) {
    // Chosen to differ in what a search can hold on to: plain literals, anchors at either line
    // end, classes without a literal, alternatives, and "^$" and "x*", which match empty text.
    const char* const expressions[] = {"foo", "^foo", "foo$", "[0-9]{3}", "f.o", "^$", "x*", "\xC3\xA9", "\xE9",
                                       "[^a-z ]", "(ab|cd)e", "(\xC3\xA9|\xC3\xA8)x", "[[:upper:]]o", "o x", "^.{3}$", "e$", "^[[:space:]]"};
    orv::test::TempDir dir;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const std::string path = dir.Write("gen.txt", GeneratedContent(seed));
        for (const char* expression : expressions) {
            for (bool caseSensitive : {true, false}) {
                for (bool trickle : {false, true}) {
                    SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + " expression " + expression +
                                 (caseSensitive ? "" : " (case not matched)") + (trickle ? " (a few bytes per read)" : ""));
                    orv::test::TReadHook hook(trickle ? orv::test::TrickleRead : nullptr);
                    // The temporary engine lives until the call ends, long enough for both scans.
                    ExpectBufferSearchEqualsLineByLine(TGrepEngine(expression, caseSensitive), path);
                }
            }
        }
    }
}

// Random lines of a and b, where automata have the most states to build, with the odd c and
// CR: the expressions that once ran far behind grep, through both paths.
TEST(Engine, BufferSearchEqualsLineByLineWhereAutomataGrow) {
    // A fixed seed, so each run of the test sees the same lines.
    std::mt19937 random(5);
    std::string content;
    while (content.size() < 60000) {
        // 20 to 120 letters a line, each a or b with equal chance.
        for (int n = 20 + static_cast<int>(random() % 101); n > 0; --n) content += "ab"[random() % 2];
        if (random() % 50 == 0) content += 'c';
        content += random() % 20 == 0 ? "\r\n" : "\n";
    }
    // For "[ab]*a[ab]{20}[cd]$" a deterministic automaton has to remember which of the last 21
    // letters were a, up to 2^21 combinations, and random letters keep reaching new ones. A c
    // stands only at the end of about one line in fifty, so the expressions that need it read most
    // lines in vain.
    const char* const expressions[] = {"(a.{30}|b.{30}){4}c", "(a|b)*a(a|b){20}", "([ab]*a[ab]{15}){3}",
                                       "[ab]*a[ab]{20}[cd]$", "c", "a{5}c"};
    orv::test::TempDir dir;
    const std::string path = dir.Write("ab.txt", content);
    for (const char* expression : expressions) {
        SCOPED_TRACE(expression);
        ExpectBufferSearchEqualsLineByLine(TGrepEngine(expression, true), path);
    }
}

TEST(Engine, InvalidExpressionThrowsWithTheReason) {
    const struct {
        const char* expression;
        bool caseSensitive;
        const char* message;
    } rows[] = {
        {"(abc", true, "'(abc' is not a valid expression: missing )"},
        {"[[:foo:]]", false, "'[[:foo:]]' is not a valid expression: invalid character class"},
        {"x{2000}", true, "'x{2000}' is not a valid expression: repeat count over 1000"},
        {"abc\\", false, "'abc\\' is not a valid expression: trailing backslash"},
    };
    for (const auto& row : rows) {
        try {
            // The constructor itself must throw, before there is anything to scan with.
            TGrepEngine engine(row.expression, row.caseSensitive);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining rows are still tried.
            ADD_FAILURE() << row.expression << " compiled";
        } catch (const orv::Exception& e) {
            // The message is compared whole: the expression in quotes as it was given, then the
            // reason.
            EXPECT_STREQ(e.what(), row.message);
        }
    }
}

TEST(Engine, SkipsWhatCannotBeOpenedAndGoesOn) {
    orv::test::TempDir dir;
    const std::string good = dir.Write("good.txt", "a\nfoo\n");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here: an engine
    // that waited would hang the test.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    // Four kinds of refusal: no such file, a path that goes through a regular file, a directory,
    // which Linux lets one open for reading but not read, and the FIFO.
    const std::string refused[] = {dir / "missing.txt", good + "/sub", dir.Path(), dir / "fifo"};
    for (TScanPath scanPath : {TScanPath::Lines, TScanPath::Buffer}) {
        TGrepEngine engine("foo", true);
        engine.SetScanPath(scanPath);
        TRecordingSink sink;
        for (const std::string& path : refused) EXPECT_FALSE(engine.ScanFile(path, sink)) << path;
        EXPECT_TRUE(sink.items.empty());
        // The same engine and sink as for the refused paths, so a refusal must leave nothing
        // behind that spoils the next scan.
        EXPECT_TRUE(engine.ScanFile(good, sink));
        EXPECT_EQ(sink.LineNodes(good), Nodes{Node(2, "foo")});
    }
}

// A file that the user may not read, then a readable one; run as nobody when we are root, so
// that the system really refuses the first.
TEST(Engine, SkipsAnUnreadableFileAndGoesOn) {
    orv::test::TempDir dir;
    // The child may run as another user, who needs search permission on the directory; otherwise
    // open.txt would be out of reach as well.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    const std::string locked = dir.Write("locked.txt", "foo\n");
    const std::string open = dir.Write("open.txt", "foo\n");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    // Privileges are dropped in a child because the change cannot be taken back, and the test
    // process still has to clean up and run other tests.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since without root's user id it could no longer be changed. Real,
        // effective and saved ids are all set, so nothing of root remains. File modes do not stop
        // root, so without this step the locked file would be readable.
        if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) _exit(10);
        // Failed expectations in the child would not reach the parent, so the outcome travels in
        // the exit code as bits: 1 and 2 as named in the message below, 3 for both.
        int code = 0;
        for (TScanPath scanPath : {TScanPath::Lines, TScanPath::Buffer}) {
            TGrepEngine engine("foo", true);
            engine.SetScanPath(scanPath);
            TRecordingSink sink;
            if (engine.ScanFile(locked, sink) || !sink.items.empty()) code |= 1;
            // Two items are right: the file node and its one line node.
            if (!engine.ScanFile(open, sink) || sink.items.size() != 2 || sink.items[0].text != open) code |= 2;
        }
        // _exit skips the destructors and exit handlers, which in this process are copies of the
        // parent's.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False if a signal ended the child, so a crash is not mistaken for an exit code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop privileges, 1: read the locked file, 2: missed the open one";
}

TEST(Engine, ReadErrorPartWayKeepsWhatWasFound) {
    orv::test::TempDir dir;
    const std::string path = dir.Write("f.txt", "foo 1\nbar\nfoo 3\nfoo 4\n");
    for (TScanPath scanPath : {TScanPath::Lines, TScanPath::Buffer}) {
        TGrepEngine engine("foo", true);
        engine.SetScanPath(scanPath);
        {
            orv::test::TReadHook hook(orv::test::FailingRead);
            orv::test::FailReadsAfter(12);  // "foo 1\nbar\nfo", then EIO
            TRecordingSink sink;
            // Still true: the error ends the scan, but the hit before it counts.
            EXPECT_TRUE(engine.ScanFile(path, sink));
            EXPECT_EQ(sink.LineNodes(path), Nodes{Node(1, "foo 1")});
        }
        TRecordingSink sink;  // nothing of the error stays: the next scan reads the whole file
        EXPECT_TRUE(engine.ScanFile(path, sink));
        EXPECT_EQ(sink.LineNodes(path), (Nodes{Node(1, "foo 1"), Node(3, "foo 3"), Node(4, "foo 4")}));
    }
}

// The total includes ".", ".." and the descriptor opendir itself uses. These are the same at each
// call, so only the difference between two counts says anything.
int OpenDescriptors() {
    int count = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++count;
        closedir(d);
    }
    return count;
}

// Throws at the n-th append.
class TThrowingSink : public orv::TOutlineSink {
public:
    explicit TThrowingSink(int failAt) : left_(failAt) {}
    std::int32_t Add(std::string_view) override { return Next(); }
    std::int32_t AddChild(std::int32_t, std::string_view) override { return Next(); }

private:
    // Appends left until the throw, the throwing one included: 1 throws at the first append, 3 at
    // the third.
    int left_;
    std::int32_t Next() {
        if (--left_ == 0) throw orv::Exception("the outline is full");
        return 1;
    }
};

TEST(Engine, FileIsClosedWhenTheOutlineThrows) {
    orv::test::TempDir dir;
    const std::string path = dir.Write("f.txt", "foo\nfoo\nfoo\n");
    for (TScanPath scanPath : {TScanPath::Lines, TScanPath::Buffer}) {
        for (int failAt : {1, 3}) {  // the file node, a later line node
            TGrepEngine engine("foo", true);
            engine.SetScanPath(scanPath);
            TThrowingSink sink(failAt);
            // Counted after the engine is built, so that only what ScanFile opens can make a
            // difference.
            const int before = OpenDescriptors();
            EXPECT_THROW(engine.ScanFile(path, sink), orv::Exception);
            // The exception passes through ScanFile, which must close the file on that way out
            // too.
            EXPECT_EQ(OpenDescriptors(), before);
        }
    }
}

TEST(Engine, LineNodesGoUnderTheirFileNodeInABigTree) {
    orv::test::TempDir dir;
    const std::string path = dir.Write("f.txt", "foo\nbar\nfoo\n");
    for (TScanPath scanPath : {TScanPath::Lines, TScanPath::Buffer}) {
        TGrepEngine engine("foo", true);
        engine.SetScanPath(scanPath);
        TRecordingSink sink;
        // Held in 16 bits, 40000 would turn into 40000 - 65536 = -25536, and the line nodes would
        // name a parent that does not exist. LineNodes compares each parent with `first` and would
        // report it.
        sink.first = 40000;  // the tree already holds more than 32767 items
        EXPECT_TRUE(engine.ScanFile(path, sink));
        EXPECT_EQ(sink.LineNodes(path), (Nodes{Node(1, "foo"), Node(3, "foo")}));
    }
}

}  // namespace
