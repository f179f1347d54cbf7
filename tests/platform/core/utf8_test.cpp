// The one UTF-8 rule, and the short-string cut that follows it: shortest forms only, no
// surrogates, nothing past U+10FFFF.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ShortString.h"
#include "platform/core/Utf8.h"

namespace {

struct SequenceCase {
    const char* what;
    std::string bytes;
    std::size_t length;  // of the valid sequence at the start, 0 when there is none
};

const SequenceCase kSequences[] = {
    {"ASCII", "A", 1},
    {"DEL", "\x7F", 1},
    {"lowest two-byte form", "\xC2\x80", 2},
    {"highest two-byte form", "\xDF\xBF", 2},
    {"overlong NUL", std::string("\xC0\x80", 2), 0},
    {"overlong two-byte form", "\xC1\xBF", 0},
    {"lowest three-byte form", "\xE0\xA0\x80", 3},
    {"overlong three-byte form", "\xE0\x9F\xBF", 0},
    {"overlong three-byte NUL", "\xE0\x80\x80", 0},
    {"last before the surrogates", "\xED\x9F\xBF", 3},
    {"first surrogate", "\xED\xA0\x80", 0},
    {"last surrogate", "\xED\xBF\xBF", 0},
    {"highest three-byte form", "\xEF\xBF\xBF", 3},
    {"lowest four-byte form", "\xF0\x90\x80\x80", 4},
    {"overlong four-byte form", "\xF0\x8F\xBF\xBF", 0},
    {"U+10FFFF", "\xF4\x8F\xBF\xBF", 4},
    {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
    {"lead byte F5", "\xF5\x80\x80\x80", 0},
    {"byte FF", "\xFF", 0},
    {"stray continuation byte", "\x80", 0},
    {"sequence cut short", "\xE2\x82", 0},
    {"second byte no continuation", "\xE2\x28\xA1", 0},
    {"last byte no continuation", "\xF0\x90\x80\x28", 0},
    {"Latin-1 e acute", "\xE9", 0},
};

TEST(Utf8, SequencesByTheOneRule) {
    for (const auto& c : kSequences) {
        EXPECT_EQ(orv::Utf8SequenceLength(c.bytes, 0), c.length) << c.what;
        EXPECT_EQ(orv::IsValidUtf8(c.bytes), c.length == c.bytes.size()) << c.what;
        // The cut one byte short of the end keeps a valid sequence whole or drops it; the
        // bytes of anything else are characters of their own.
        const std::string text = "a" + c.bytes;
        const std::string expected = c.length > 1 ? "a" : text.substr(0, text.size() - 1);
        EXPECT_EQ(orv::CutUtf8(text, text.size() - 1), expected) << c.what;
    }
}

TEST(Utf8, TextIsValidOnlyWhenEveryByteIsPartOfASequence) {
    EXPECT_TRUE(orv::IsValidUtf8(""));
    EXPECT_TRUE(orv::IsValidUtf8("gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80"));
    EXPECT_FALSE(orv::IsValidUtf8("gr\xC3\xBC\xC3 \xE2\x82\xAC"));
    EXPECT_FALSE(orv::IsValidUtf8("valid until the end \xE2\x82"));
}

}  // namespace
