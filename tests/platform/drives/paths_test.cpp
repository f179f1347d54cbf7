/*
 * Checks path text rules on literal strings and directory listing on real folders. The path tests
 * compare results with tables of expected strings, so they need nothing set up on disk. The
 * listing tests each build their own temporary tree, call ListSubdirectories on it and compare the
 * names it returns, or the text of the exception it throws. No state passes from one test to
 * another.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/drives/Path.h"
#include "platform/drives/Subdirectories.h"
#include "tests/support/TempDir.h"

namespace orv {
namespace {

TEST(Paths, NormalizeResolvesRelativeDotsAndSlashes) {
    const struct { const char* path; const char* base; const char* normal; } cases[] = {
        {"/", "/x", "/"},           {"/a/b/", "/", "/a/b"},       {"//a///b", "/", "/a/b"},
        {"/a/./b/.", "/", "/a/b"},  {"/a/b/..", "/", "/a"},       {"/..", "/", "/"},
        {"/../../a", "/", "/a"},    {"b", "/a", "/a/b"},          {"../c", "/a/b", "/a/c"},
        {"", "/a/b", "/a/b"},       {".", "/a", "/a"},            {"..", "/", "/"},
        {"/a/..b/.c", "/", "/a/..b/.c"},  {"caf\xe9/", "/", "/caf\xe9"},
    };
    // A relative path is joined to its base before dots are resolved: "../c" on "/a/b" becomes
    // "/a/b/../c", then "/a/c". An absolute path ignores the base, and ".." at the root stays
    // there.
    for (const auto& c : cases) EXPECT_EQ(NormalizePath(c.path, c.base), c.normal) << c.path;
}

TEST(Paths, PrefixChainNameAndJoin) {
    EXPECT_TRUE(IsPathPrefix("/", "/a"));
    EXPECT_TRUE(IsPathPrefix("/a", "/a"));
    EXPECT_TRUE(IsPathPrefix("/a", "/a/b"));
    // A prefix has to end at a slash or at the end of the path, so sharing the letters "/a" is not
    // enough.
    EXPECT_FALSE(IsPathPrefix("/a", "/ab"));
    EXPECT_FALSE(IsPathPrefix("/a/b", "/a"));
    EXPECT_FALSE(IsPathPrefix("/", "a"));

    EXPECT_EQ(PathChain("/"), (std::vector<std::string>{"/"}));
    EXPECT_EQ(PathChain("/a/bc/d"), (std::vector<std::string>{"/", "/a", "/a/bc", "/a/bc/d"}));

    EXPECT_EQ(PathName("/"), "/");
    EXPECT_EQ(PathName("/a/bc"), "bc");
    EXPECT_EQ(JoinPath("/", "a"), "/a");
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
}

TEST(Subdirectories, VisibleDirectoriesSortedWithCaseIgnored) {
    test::TempDir dir;
    for (const char* name : {"b", "A", "a", "c.d", ".hidden", "caf\xe9", "Zeta", "target"}) dir.MakeDir(name);
    dir.Write("file.txt", "x");
    // This file is the only thing in "b", which makes "b" a non-empty directory whose listing is
    // still empty.
    dir.Write("b/inner", "x");
    ASSERT_EQ(symlink((dir / "target").c_str(), (dir / "link").c_str()), 0);
    // Of the three links only the first leads to a directory, so "link" is listed while "broken"
    // and "filelink" are left out.
    ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "broken").c_str()), 0);
    ASSERT_EQ(symlink((dir / "file.txt").c_str(), (dir / "filelink").c_str()), 0);

    EXPECT_EQ(ListSubdirectories(dir.Path()),
              (std::vector<std::string>{"A", "a", "b", "c.d", "caf\xe9", "link", "target", "Zeta"}));
    EXPECT_TRUE(ListSubdirectories(dir / "b").empty());
}

TEST(Subdirectories, UnreadableDirectoryNamesItAndTheReason) {
    test::TempDir dir;
    const std::string file = dir.Write("file", "x");
    const struct { std::string path; const char* reason; } cases[] = {
        {file + "/sub", "Not a directory"},  // refused for root too
        {dir / "missing", "No such file or directory"},
    };
    for (const auto& c : cases) {
        try {
            ListSubdirectories(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const Exception& error) {
            const std::string message = error.what();
            // The message has to carry both the path asked for and the system's reason.
            EXPECT_NE(message.find(c.path), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace orv
