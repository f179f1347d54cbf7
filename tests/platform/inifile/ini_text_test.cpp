// The private-profile text rules on bytes in memory: lookup, in-place update, integers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/inifile/IniText.h"

namespace {

using orv::ini::FindValue;
using orv::ini::ParseInteger;
using orv::ini::SetValue;

TEST(IniText, FindValueFollowsTheProfileRules) {
    struct Case {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        // No value means the key was not found; an empty string means it is there with nothing
        // after the =.
        std::optional<std::string> expected;
    };
    // Each row isolates one rule. The row with a NUL gives its length, because a string built from
    // a plain literal would end at that byte: "[P]" and its newline make 4 bytes, "B=a", NUL and
    // 0xFF another 5, so 9. In "[P]\r\r\n" the first CR ends the header line and the CR LF after
    // it ends an empty one.
    const Case cases[] = {
        {"plain", "[Defaults]\nCase Match=1\n", "Defaults", "Case Match", "1"},
        {"names ignore ASCII case", "[dEFAULTS]\ncase match=1\n", "Defaults", "CASE MATCH", "1"},
        {"blanks around names and value", "  [ Defaults ]  \n  Case Match  =  1  \n", "Defaults", "Case Match", "1"},
        {"tabs are blanks", "[Defaults]\n\tCase Match\t=\t1\t\n", "Defaults", "Case Match", "1"},
        {"double quotes removed", "[P]\nBrowser=\" my viewer \"\n", "P", "Browser", " my viewer "},
        {"single quotes removed", "[P]\nBrowser='x'\n", "P", "Browser", "x"},
        {"only one pair removed", "[P]\nBrowser=\"\"x\"\"\n", "P", "Browser", "\"x\""},
        {"unmatched quote kept", "[P]\nBrowser=\"x'\n", "P", "Browser", "\"x'"},
        {"a lone quote kept", "[P]\nBrowser=\"\n", "P", "Browser", "\""},
        {"CR before LF is not part of the value", "[P]\r\nName=New\r\n", "P", "Name", "New"},
        {"last line without newline", "[P]\nName=New", "P", "Name", "New"},
        {"empty value is present", "[P]\nBrowser=\n", "P", "Browser", ""},
        {"value keeps = and ;", "[P]\nBrowser=a=b ; c\n", "P", "Browser", "a=b ; c"},
        {"comment line is no key", "[P]\n;Name=Old\n", "P", "Name", std::nullopt},
        {"indented comment is no key", "[P]\n  ; Name=Old\nName=New\n", "P", "Name", "New"},
        {"first duplicate key wins", "[P]\nName=One\nName=Two\n", "P", "Name", "One"},
        {"first duplicate section wins", "[P]\nA=1\n[P]\nA=2\nB=3\n", "P", "B", std::nullopt},
        {"key in another section", "[Q]\nName=x\n[P]\n", "P", "Name", std::nullopt},
        {"key before any section", "Name=x\n[P]\n", "P", "Name", std::nullopt},
        {"line without = is no key", "[P]\nName\n", "P", "Name", std::nullopt},
        {"header with text after ]", "[P] ; the product\nName=x\n", "P", "Name", "x"},
        {"unclosed header opens no section", "[P]\n[Q\nName=x\n", "Q", "Name", std::nullopt},
        {"so its keys stay in the section before", "[P]\n[Q\nName=x\n", "P", "Name", "x"},
        {"byte-order mark", "\xEF\xBB\xBF[P]\nName=x\n", "P", "Name", "x"},
        {"missing section", "", "P", "Name", std::nullopt},
        {"lone CR ends a line", "[P]\rBrowser=/usr/bin/vi\rName=x\r", "P", "Browser", "/usr/bin/vi"},
        {"lone CR ends the last line", "[P]\rName=x\r", "P", "Name", "x"},
        {"CR CR LF is an empty line between", "[P]\r\r\nName=x\n", "P", "Name", "x"},
        {"NUL and high bytes in a value", std::string("[P]\nB=a\0\xFF", 9) + "\n", "P", "B", std::string("a\0\xFF", 3)},
    };
    // The lookup reports absence as an empty optional and takes no default; ReadString and
    // ReadBool are where defaults come in.
    for (const auto& c : cases) EXPECT_EQ(FindValue(c.text, c.section, c.key), c.expected) << c.what;
}

// SetValue returns the whole new text, so comparing it in full also shows that the bytes around
// the change stayed as they were.
TEST(IniText, SetValueChangesOnlyWhatItMust) {
    struct Case {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        const char* value;
        std::string expected;
    };
    // An existing key is changed in place, from the start of its value to the end of the line. A
    // new key goes after the section's last key, not before the next header: in the row with ";
    // about Q" the blank line and the comment stay with [Q]. A new section goes at the end after
    // one blank line, which is not added when the file is empty or already ends in one. New lines
    // copy the line ending in use around them.
    const Case cases[] = {
        {"empty file", "", "Product", "Name", "Orv Windows Grep", "[Product]\nName=Orv Windows Grep\n"},
        {"in place, spacing and CR LF kept", "[P]\r\n  Name =  old  \r\n; c\r\n", "P", "name", "new",
         "[P]\r\n  Name =  new\r\n; c\r\n"},
        {"in place, quotes replaced", "[P]\nB=\"old\"\n", "P", "B", "x", "[P]\nB=x\n"},
        {"in place, no final newline", "[P]\nB=old", "P", "B", "x", "[P]\nB=x"},
        {"in place, first duplicate", "[P]\nB=1\nB=2\n", "P", "B", "0", "[P]\nB=0\nB=2\n"},
        {"key after the section's last key", "[P]\nA=1\n\n; about Q\n[Q]\nC=3\n", "P", "B", "2",
         "[P]\nA=1\nB=2\n\n; about Q\n[Q]\nC=3\n"},
        {"key after a bare header", "[P]\n[Q]\n", "P", "B", "2", "[P]\nB=2\n[Q]\n"},
        {"key takes its line's CR LF", "[P]\r\nA=1\r\n", "P", "B", "2", "[P]\r\nA=1\r\nB=2\r\n"},
        {"key after a last line without newline", "[P]\nA=1", "P", "B", "2", "[P]\nA=1\nB=2\n"},
        {"section at the end, blank line before", "[P]\nA=1\n", "Q", "B", "2", "[P]\nA=1\n\n[Q]\nB=2\n"},
        {"section at the end, file without newline", "; x", "Q", "B", "2", "; x\n\n[Q]\nB=2\n"},
        {"section at the end, CR LF file", "[P]\r\nA=1\r\n", "Q", "B", "2", "[P]\r\nA=1\r\n\r\n[Q]\r\nB=2\r\n"},
        {"section after a trailing blank line", "[P]\nA=1\n\n", "Q", "B", "2", "[P]\nA=1\n\n[Q]\nB=2\n"},
        {"key after a header ending in a lone CR", "[Defaults]\r", "Defaults", "Case Match", "1",
         "[Defaults]\rCase Match=1\r"},
        {"in place, lone CR lines", "[P]\rB=old\rC=2\r", "P", "B", "x", "[P]\rB=x\rC=2\r"},
        {"section at the end, lone-CR file", "[P]\rA=1\r", "Q", "B", "2", "[P]\rA=1\r\r[Q]\rB=2\r"},
        {"existing section in another case", "[preferences]\n", "Preferences", "Browser", "v",
         "[preferences]\nBrowser=v\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(SetValue(c.text, c.section, c.key, c.value), c.expected) << c.what;
}

TEST(IniText, WrittenValuesReadBackUnchanged) {
    // These values clash with what FindValue strips. It drops outer blanks and one pair of quotes,
    // so " leading" and "\"quoted\"" come back whole only if SetValue puts an extra pair around
    // them. The last value has its length given so that the NUL inside it is kept.
    const std::string values[] = {"", "plain", " leading", "trailing\t", "\"quoted\"", "'single'",
                                  "\"", "a=b;c", "[x]", std::string("\xFF\0z", 3)};
    for (const std::string& value : values) {
        const std::string text = SetValue("[P]\nB=old\n", "P", "B", value);
        EXPECT_EQ(FindValue(text, "P", "B"), value) << text;
        // The first check replaces an existing value; this one goes through the path that creates
        // the section and the key, which must protect the value in the same way.
        EXPECT_EQ(FindValue(SetValue("", "P", "B", value), "P", "B"), value);
    }
}

TEST(IniText, NamesAndValuesThatWouldBreakTheFileAreRefused) {
    // Quotes, semicolons, equals signs and brackets do no harm in a value, because it runs to the
    // end of its line. Only CR and LF are refused there, as either would end that line early.
    EXPECT_TRUE(orv::ini::CanStore("Preferences", "Browser", "any ; \"text\" = [x]"));
    EXPECT_FALSE(orv::ini::CanStore("P", "B", "two\nlines"));
    EXPECT_FALSE(orv::ini::CanStore("P", "B", "cr\r"));
    // Names are limited by how they are found again: a ] would close the header too soon, an =
    // would end the key, and a leading ; would turn the line into a comment.
    EXPECT_FALSE(orv::ini::CanStore("P]", "B", "v"));
    EXPECT_FALSE(orv::ini::CanStore("P", "B=C", "v"));
    EXPECT_FALSE(orv::ini::CanStore("P", ";B", "v"));
    EXPECT_FALSE(orv::ini::CanStore("", "B", "v"));
    // Blanks around a name are dropped when it is read, so a name made only of blanks is as good
    // as empty.
    EXPECT_FALSE(orv::ini::CanStore("P", " ", "v"));
}

TEST(IniText, ParseIntegerTakes32BitDecimalAndHex) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    // Decimal numbers must fit a signed 32-bit range, so 2147483648 is refused. Hex may fill all
    // 32 bits and is taken as a bit pattern: $FFFFFFFF is -1, while $100000000 needs a 33rd bit. A
    // sign may stand before $, as in -$10 for -16. Blanks are accepted in front but not behind; a
    // setting such as "Case Match = 1 " still works because FindValue has trimmed it by then.
    const Case cases[] = {
        {"0", 0},           {"1", 1},           {"2", 2},          {"-1", -1},         {"+7", 7},
        {"  12", 12},       {"$1F", 31},        {"$1f", 31},       {"0x10", 16},       {"0X10", 16},
        {"-$10", -16},      {"007", 7},         {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},             {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},          {"$FFFFFFFF", -1}, {"$100000000", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"", std::nullopt}, {" ", std::nullopt},
        {"-", std::nullopt}, {"$", std::nullopt}, {"0x", std::nullopt}, {"yes", std::nullopt},
        {"true", std::nullopt}, {"12a", std::nullopt}, {"1 ", std::nullopt}, {"1.0", std::nullopt},
        {"$1G", std::nullopt}, {"--1", std::nullopt}, {"0x-1", std::nullopt},
        // "0x" counts only as the value's first two characters.
        {"-0x10", std::nullopt}, {" 0x10", std::nullopt}, {"+0x10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
