// The text-file reader: the line rules over a table of contents, read in whole buffers and a
// few bytes at a time; a read error part-way; the paths that must not open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/textfile/LineScan.h"
#include "platform/textfile/TextFile.h"
#include "tests/platform/textfile/ReadHooks.h"
#include "tests/support/TempDir.h"

namespace {

using orv::TTextFile;
using Lines = std::vector<std::string>;

Lines ReadAll(const std::string& path) {
    TTextFile file;
    EXPECT_TRUE(file.Open(path));
    Lines lines;
    char line[TTextFile::kLineMax + 1];
    while (!file.Eof()) {
        const std::size_t length = file.ReadLine(line);
        lines.emplace_back(line, length);
    }
    return lines;
}

const std::string kLong(300, 'x');
const std::string k255(255, 'x');

const struct {
    const char* name;
    std::string content;
    Lines lines;
} kCases[] = {
    {"empty file", "", {}},
    {"no final line end", "a", {"a"}},
    {"final LF adds no line", "a\n", {"a"}},
    {"LF", "a\nb", {"a", "b"}},
    {"CR LF", "a\r\nb\r\n", {"a", "b"}},
    {"CR", "a\rb\r", {"a", "b"}},
    {"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
    {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
    {"empty lines", "\n\n", {"", ""}},
    {"Ctrl-Z ends the text", "a\x1a" "b\nc\n", {"a"}},
    {"Ctrl-Z alone", "\x1a", {}},
    {"Ctrl-Z after a line end", "a\n\x1a", {"a"}},
    {"NUL ends the line's text", std::string("a\0b\nc", 5), {"a", "c"}},
    {"long line cut at 255", kLong + "\nnext", {k255, "next"}},
    {"Ctrl-Z in the skipped rest", kLong.substr(0, 280) + "\x1a" + "yy\nnext", {k255}},
    {"255 bytes then CR LF", k255 + "\r\ny", {k255, "y"}},
    {"256 bytes then CR LF", k255 + "z\r\ny", {k255, "y"}},
    {"CR LF across the buffer's end", std::string(65534, 'x') + "\r\ny", {k255, "y"}},
    {"CR at the buffer's end", std::string(65535, 'x') + "\ry", {k255, "y"}},
};

TEST(TextFile, ReadsLinesByTheRules) {
    orv::test::TempDir dir;
    for (bool trickle : {false, true}) {
        orv::test::TReadHook hook(trickle ? orv::test::TrickleRead : nullptr);
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (trickle ? " (read a few bytes at a time)" : ""));
            EXPECT_EQ(ReadAll(dir.Write("f.txt", c.content)), c.lines);
        }
    }
}

// The scan that each read's bytes go through: the first Ctrl-Z, and whether a CR or a zero
// stands before it, with each of them at every offset of texts around the vector widths.
TEST(LineScan, TextEndAsAPlainLoopFindsIt) {
    const std::vector<std::string> kMarks = {"\x1a", "\r", std::string(1, '\0'), "\r\x1a", "\x1a\r"};
    for (std::size_t size = 0; size <= 200; ++size) {
        for (std::size_t at = 0; at <= size; ++at) {
            for (const std::string& placed : kMarks) {  // the second mark 37 bytes after the first
                std::string text(size, 'x');
                for (std::size_t i = 0; i < placed.size() && at + i * 37 < size; ++i) text[at + i * 37] = placed[i];
                const std::size_t z = text.find('\x1a');
                const std::size_t expectedEnd = z == std::string::npos ? size : z;
                const bool expectedCR = text.substr(0, expectedEnd).find_first_of(std::string("\r\0", 2)) != std::string::npos;
                bool crOrZero = false;
                const char* end = orv::FindTextEnd(text.data(), text.data() + size, crOrZero);
                ASSERT_EQ(static_cast<std::size_t>(end - text.data()), expectedEnd) << size << " " << at;
                ASSERT_EQ(crOrZero, expectedCR) << size << " " << at;
            }
        }
    }
}

// Line feeds counted over every range of a text long enough for the counters' wide steps.
TEST(LineScan, LineFeedsCountedAsAPlainLoopCountsThem) {
    std::string text;
    for (unsigned state = 5; text.size() < 3000;) {
        state = state * 1103515245u + 12345u;
        text += (state >> 16) % 7 == 0 ? '\n' : 'x';
    }
    for (std::size_t from = 0; from < 70; ++from) {
        for (std::size_t to = from; to <= text.size(); to += 1 + to % 13) {
            const auto expected = static_cast<std::uint64_t>(std::count(text.begin() + from, text.begin() + to, '\n'));
            ASSERT_EQ(orv::CountLineFeeds(text.data() + from, text.data() + to), expected) << from << " " << to;
        }
    }
}

TEST(TextFile, ReadErrorEndsTheTextWhereItHappens) {
    orv::test::TempDir dir;
    const std::string path = dir.Write("f.txt", "one\ntwo\nthree\n");
    orv::test::TReadHook hook(orv::test::FailingRead);
    orv::test::FailReadsAfter(6);
    TTextFile file;
    ASSERT_TRUE(file.Open(path));
    Lines lines;
    char line[TTextFile::kLineMax + 1];
    while (!file.Eof()) lines.emplace_back(line, file.ReadLine(line));
    EXPECT_EQ(lines, (Lines{"one", "tw"}));
    EXPECT_TRUE(file.Failed());
}

TEST(TextFile, OpensOnlyRegularFiles) {
    orv::test::TempDir dir;
    const std::string regular = dir.Write("file", "x\n");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    const std::string refused[] = {
        dir / "missing",
        regular + "/sub",  // ENOTDIR, for root too
        dir.Path(),        // a directory
        dir / "fifo",      // would block a plain open, and never end
        regular + std::string("\0x", 2),
        "",
    };
    TTextFile file;
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(file.Open(path));
        EXPECT_TRUE(file.Eof());
    }
    EXPECT_TRUE(file.Open(regular));
}

}  // namespace
