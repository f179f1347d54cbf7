#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/core/Ascii.h"
#include "platform/core/CurrentDirectory.h"
#include "platform/core/ShortString.h"
#include "tests/support/TempDir.h"

namespace {

TEST(CutUtf8, NeverSplitsASequence) {
    struct Case { std::string text; std::size_t max; std::string expected; };
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abcdef", 3, "abc"},
        {"ab\xC3\xA9", 3, "ab"},             // cut inside a 2-byte sequence backs off
        {"ab\xC3\xA9", 4, "ab\xC3\xA9"},
        {"a\xE2\x82\xAC" "b", 2, "a"},       // inside a 3-byte sequence
        {"a\xE2\x82\xAC" "b", 3, "a"},
        {"a\xE2\x82\xAC" "b", 4, "a\xE2\x82\xAC"},
        {"ab\xE9\xE9\xE9", 3, "ab\xE9"},     // Latin-1 bytes are single characters
        {"ab\x80\x80\x80\x80", 4, "ab\x80\x80"},  // stray continuation bytes too
    };
    for (const auto& c : cases) EXPECT_EQ(orv::CutUtf8(c.text, c.max), c.expected) << c.text;
}

TEST(FoldCase, OnlyAsciiLettersChange) {
    std::string text = "abz AZ 09 \xC3\xA9 [:lower:]";
    orv::FoldCase(text);
    EXPECT_EQ(text, "ABZ AZ 09 \xC3\xA9 [:LOWER:]");
}

TEST(FoldCase, NamesCompareEqualIgnoringAsciiCaseOnly) {
    EXPECT_TRUE(orv::SameIgnoringAsciiCase("Notepad.EXE", "notepad.exe"));
    EXPECT_FALSE(orv::SameIgnoringAsciiCase("\xC3\xA9", "\xC3\x89"));  // e and E acute: not ASCII
    EXPECT_FALSE(orv::SameIgnoringAsciiCase("[@", "{`"));              // 0x20 apart, yet no letters
    EXPECT_FALSE(orv::SameIgnoringAsciiCase("ab", "abc"));
}

TEST(CurrentDirectory, IsTheProcesssUntilItIsRemoved) {
    const std::string saved = orv::CurrentDirectory();
    orv::test::TempDir tmp;
    const std::string gone = tmp.MakeDir("gone");
    char real[PATH_MAX];
    ASSERT_NE(realpath(gone.c_str(), real), nullptr);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    EXPECT_EQ(orv::CurrentDirectory(), real);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    EXPECT_EQ(orv::CurrentDirectory(), "/");
    ASSERT_EQ(chdir(saved.c_str()), 0);
}

}  // namespace
