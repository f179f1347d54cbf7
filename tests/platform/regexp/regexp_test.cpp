// The regular-expression library through its C interface: a table of expressions and lines,
// the expressions that do not compile, and the buffer search's promises on the same table.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/ShortString.h"
#include "platform/regexp/Regexp.h"

namespace {

enum TCase { Matched, Folded };  // Folded: expression and line upper-cased first, as the engine does

struct TRow {
    const char* expression;
    std::string line;
    bool matches;
    TCase mode = Matched;
};

std::string Times(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const TRow kRows[] = {
    // literals, '.', anchors
    {"abc", "xxabcxx", true},
    {"abc", "ab c", false},
    {".", "", false},
    {"a.c", "abc", true},
    {"a.c", "ac", false},
    {"^abc", "abcd", true},
    {"^abc", "xabc", false},
    {"abc$", "xabc", true},
    {"abc$", "abcx", false},
    {"^$", "", true},
    {"^$", "x", false},
    {"a^b", "a^b", false},
    {"a$b", "a$b", false},
    {"(^a|b)c", "xac", false},
    {"(^a|b)c", "ac", true},
    // repetition
    {"ab*c", "ac", true},
    {"ab+c", "ac", false},
    {"ab+c", "abbc", true},
    {"ab?c", "abbc", false},
    {"ab?c", "abc", true},
    {"a{2}", "xaax", true},
    {"a{2}", "xax", false},
    {"^a{2}$", "aaa", false},
    {"^a{2,}$", "aaaa", true},
    {"^a{2,3}$", "aaaa", false},
    {"^a{,2}$", "aa", true},
    {"^a{,2}$", "aaa", false},
    {"^a{0}b$", "b", true},
    {"^a{255}$", Times(255, "a"), true},
    {"^a{255}$", Times(254, "a"), false},
    {"a{1000}", Times(999, "a"), false},
    {"a**", "aaa", true},
    {"^a+?$", "", true},  // (a+)? as egrep reads it, not a lazy +
    {"^(ab){2}{2}$", "abababab", true},
    {"^(ab){2}{2}$", "abab", false},
    // alternation and groups; empty ones match the empty string
    {"cat|dog", "hotdog", true},
    {"cat|dog", "cow", false},
    {"^(cat|dog)s$", "dogs", true},
    {"(ab)+$", "xabab", true},
    {"a|", "zzz", true},
    {"()", "x", true},
    {"x()y", "xy", true},
    {"(|a)b", "b", true},
    {"a)", "a)", true},  // an unmatched ) is a character
    // literal '{' and repeat operators with nothing to repeat
    {"a{", "a{", true},
    {"a{x}", "a{x}", true},
    {"a{,}", "a{,}", true},
    {"a{1", "a{1", true},
    {"{1}a", "{1}a", true},
    {"*a", "*a", true},
    {"*a", "a", false},
    {"(*a)", "*a", true},
    {"x|*b", "*b", true},
    {"^*a", "*a", true},
    {"+a", "+a", true},
    {"?a", "?a", true},
    // backslash: the next character is literal, letters included
    {"a\\.c", "a.c", true},
    {"a\\.c", "abc", false},
    {"\\*", "*", true},
    {"\\w", "w", true},
    {"\\w", "x", false},
    {"\\(", "(", true},
    {"\\\\", "\\", true},
    // bracket expressions
    {"[abc]", "b", true},
    {"[abc]", "d", false},
    {"[^abc]", "abc", false},
    {"[^abc]", "abcd", true},
    {"[a-c]x", "bx", true},
    {"[]a]", "]", true},
    {"[^]a]", "]", false},
    {"[a-]", "-", true},
    {"[-a]", "-", true},
    {"[\\]", "\\", true},  // a backslash is itself inside brackets
    {"[\\n]", "n", true},
    {"[.]", "x", false},
    {"[*+?]", "+", true},
    {"[[.a.]]", "a", true},
    {"[[=e=]x]", "e", true},
    // classes, their names in any case
    {"[[:alpha:]]", "1a", true},
    {"^[[:alpha:]]+$", "ab1", false},
    {"[[:digit:]]", "x5", true},
    {"[[:space:]]", "a b", true},
    {"[[:space:]]", "ab", false},
    {"^[[:upper:]]+$", "ABC", true},
    {"^[[:upper:]]+$", "AbC", false},
    {"[[:lower:]]", "ABC", false},
    {"[[:ALPHA:]]", "x", true},
    {"[[:Digit:]]", "3", true},
    {"[[:punct:]]", "a,b", true},
    {"^[[:xdigit:]]+$", "fF09", true},
    {"^[[:blank:]]", "\tx", true},
    {"[[:cntrl:]]", "a\x01", true},
    {"^[[:print:]]+$", "a b", true},
    {"^[[:graph:]]+$", "a b", false},
    {"[[:alnum:]_]", "_", true},
    {"[^[:alpha:]]", "abc", false},
    {"^[[:UPPER:]]+$", "AbC", true},  // as folding leaves it: either case
    {"[[:LOWER:]]", "x", true},
    {"[[:LOWER:]]", "1", false},
    // UTF-8: one character is one unit
    {"^.$", "\xC3\xA9", true},
    {"^..$", "\xC3\xA9", false},
    {"^[\xC3\xA9]$", "\xC3\xA9", true},
    {"^\xC3\xA9+$", "\xC3\xA9\xC3\xA9", true},
    {"^[\xC3\xA0-\xC3\xBD]$", "\xC3\xA9", true},
    {"[[:alpha:]]", "\xC3\xA9", true},
    {"^[^a]$", "\xC3\xA9", true},
    {"^.{3}$", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", true},
    // Latin-1 and binary lines: literal bytes match, '.' takes each raw byte
    {"caf.", "caf\xE9", true},
    {"^caf.$", "caf\xE9", true},
    {"^caf..$", "caf\xE9", false},
    {"caf\xE9", "caf\xE9", true},
    {"\xE9", "\xC3\xA9", false},
    {"\xC3\xA9", "caf\xE9", false},
    {"^.$", "\xFF", true},
    {"^..$", "\xC3\xA9\xFF", true},
    {"^[^a]$", "\xE9", true},
    {"^[\xE0-\xFF]$", "\xE9", true},
    {"\x02", "\x01\x02\xFE", true},
    {"(\xC3\xA9|\xC3\xA8)x", "\xC3\xA8x", true},  // alternatives that share their first byte
    {"\xF4", "\x13\xF4\xF4", true},
    // case not matched: the engine upper-cases expression and line (a-z only)
    {"hello", "Say HELLO", true, Folded},
    {"HeLLo", "hello", true, Folded},
    {"hello", "HELLO", false},
    {"\xC3\xA9", "\xC3\x89", false, Folded},  // accented letters are never folded
    {"[[:lower:]]", "ABC", true, Folded},
    {"[[:upper:]]", "abc", true, Folded},
    {"^[a-z]+$", "MiXeD", true, Folded},
    {"x{2}", "XX", true, Folded},
    {"[^a]", "a", false, Folded},
    {"[^a]", "b", true, Folded},
};

struct THandle {
    explicit THandle(std::string expression, bool folded) {
        if (folded) orv::FoldCase(expression);
        re = orv_regexp_compile(expression.c_str(), &error);
    }
    ~THandle() { orv_regexp_free(re); }
    OrvRegexp* re = nullptr;
    uint16_t error = 1;
};

TEST(Regexp, MatchesTheTable) {
    for (const TRow& row : kRows) {
        SCOPED_TRACE(std::string("expression ") + row.expression + " line " + row.line);
        const bool folded = row.mode == Folded;
        THandle h(row.expression, folded);
        ASSERT_EQ(h.error, 0) << orv_regexp_error_text(h.error);
        std::string line = row.line;
        if (folded) orv::FoldCase(line);
        EXPECT_EQ(orv_regexp_match(h.re, line.c_str(), nullptr) == 0, row.matches);
    }
}

// The buffer search must find every matching line of the table, and a result of 2 inside the
// line must be right; the raw line is searched, folded or not.
TEST(Regexp, BufferSearchKeepsItsPromisesOnTheTable) {
    for (const TRow& row : kRows) {
        SCOPED_TRACE(std::string("expression ") + row.expression + " line " + row.line);
        const bool folded = row.mode == Folded;
        THandle h(row.expression, folded);
        size_t start = 0, end = 0;
        if (orv_regexp_find(h.re, folded, nullptr, 0, &start, &end) < 0) continue;
        const int found = orv_regexp_find(h.re, folded, row.line.data(), row.line.size(), &start, &end);
        if (row.line.empty()) continue;  // an empty buffer holds no line
        if (row.matches) {
            ASSERT_GT(found, 0);
            EXPECT_LE(start, row.line.size());
        }
        if (found == 2 && end <= row.line.size()) {
            EXPECT_TRUE(row.matches);
        }
    }
}

// Where the buffer search points: the proof of a match ends as early as it can, so that the
// automaton never follows a loop to the end of the line; a one-byte literal leads the search.
TEST(Regexp, BufferSearchStopsAtTheFirstProof) {
    const struct {
        const char* expression;
        std::string text;
        int result;
        size_t start, end;
    } rows[] = {
        {"a+", "xaaaa\n", 2, 1, 2},
        {"(a|b)*a(a|b){2}", "abababab\n", 2, 0, 3},
        {"(a|b)*a(a|b){2}c", "ababab\nabbc\n", 2, 7, 11},  // the line without the c is passed over
        {"(a|b)*a(a|b){2}c", "ababab\nabc\n", 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expression);
        THandle h(row.expression, false);
        size_t start = 0, end = 0;
        EXPECT_EQ(orv_regexp_find(h.re, 0, row.text.data(), row.text.size(), &start, &end), row.result);
        if (row.result > 0) {
            EXPECT_EQ(start, row.start);
            EXPECT_EQ(end, row.end);
        }
    }
}

TEST(Regexp, FailedCompilesExplainThemselves) {
    const struct {
        const char* expression;
        const char* reason;
    } rows[] = {
        {"(abc", "missing )"},
        {"a(b|c", "missing )"},
        {"[abc", "missing ]"},
        {"[[:alpha:]", "missing ]"},
        {"[[:alpha", "missing ]"},
        {"abc\\", "trailing backslash"},
        {"a{1001}", "repeat count over 1000"},
        {"a{1,1001}", "repeat count over 1000"},
        {"a{99999999999999999999}", "repeat count over 1000"},
        {"a{3,2}", "invalid repeat count"},
        {"[z-a]", "invalid range end"},
        {"[a-c-e]", "invalid range end"},
        {"[a-[:alpha:]]", "invalid range end"},
        {"[[:foo:]]", "invalid character class"},
        {"[[.ab.]]", "invalid collating element"},
        {"((a{1000}){1000}){1000}", "expression too large"},
        {"((a{100}){100})", "expression too large"},
        {"[[:alpha:]]{1000}[[:alpha:]]{1000}", "expression too large"},  // twice what one repeat may be
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expression);
        uint16_t error = 0;
        OrvRegexp* re = orv_regexp_compile(row.expression, &error);
        ASSERT_NE(error, 0);
        EXPECT_STREQ(orv_regexp_error_text(error), row.reason);
        // What a failed compile hands back is harmless to match and to free.
        EXPECT_NE(orv_regexp_match(re, "abc", nullptr), 0);
        orv_regexp_free(re);
    }
}

// The matcher's budget holds one repeat of any class up to the count limit.
TEST(Regexp, OneRepeatOfAnyClassCompiles) {
    const char* const expressions[] = {
        "[[:alpha:]]{1000}", "[[:digit:]]{1000}", "[[:alnum:]]{1000}", "[[:upper:]]{1000}",  "[[:lower:]]{1000}",
        "[[:space:]]{1000}", "[[:blank:]]{1000}", "[[:punct:]]{1000}", "[[:print:]]{1000}",  "[[:graph:]]{1000}",
        "[[:cntrl:]]{1000}", "[[:xdigit:]]{1000}", "[^[:print:]]{1000}", "[[:UPPER:]]{1000}", ".{1000}",
        "[[:alpha:]]{300}",
    };
    for (const char* expression : expressions) {
        SCOPED_TRACE(expression);
        THandle h(expression, false);
        EXPECT_EQ(h.error, 0) << orv_regexp_error_text(h.error);
    }
    THandle h("^[[:alpha:]]{300}$", false);
    const std::string letters = Times(150, "a\xC3\xA9");  // 300 letters, half of them beyond ASCII
    EXPECT_EQ(orv_regexp_match(h.re, letters.c_str(), nullptr), 0);
}

// An expression far over the budget is refused before it takes more memory than the budget: a
// child whose address space is limited to about that much compiles one of 330 KB.
TEST(Regexp, RefusesEarlyWhatExceedsTheBudget) {
    std::string expression;
    for (int i = 0; i < 30000; ++i) expression += "[[:alpha:]]";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (256 << 20);
        const rlimit space = {limit, limit};
        if (pages == 0 || setrlimit(RLIMIT_AS, &space) != 0) _exit(10);
        uint16_t error = 0;
        orv_regexp_free(orv_regexp_compile(expression.c_str(), &error));
        _exit(std::strcmp(orv_regexp_error_text(error), "expression too large") == 0 ? 0
              : std::strcmp(orv_regexp_error_text(error), "out of memory") == 0 ? 2 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit set, 2: ran out of memory first, 3: another result";
}

TEST(Regexp, StoresNothingBeyondTheFourByteArea) {
    struct {
        uint32_t area;
        unsigned char guard[8];
    } block;
    std::memset(&block, 0xAB, sizeof block);
    THandle h("b", false);
    EXPECT_EQ(orv_regexp_match(h.re, "abc", &block.area), 0);
    for (unsigned char byte : block.guard) EXPECT_EQ(byte, 0xAB);
}

TEST(Regexp, LongLinesAndNestingStayLinear) {
    // The classic exponential cases of backtracking matchers end at once here.
    THandle h("^(a+)+$", false);
    const std::string line = Times(5000, "a") + "b";
    EXPECT_NE(orv_regexp_match(h.re, line.c_str(), nullptr), 0);
    THandle deep(Times(200, "(") + "a" + Times(200, ")"), false);
    EXPECT_EQ(deep.error, 0);
    EXPECT_EQ(orv_regexp_match(deep.re, "xa", nullptr), 0);
}

}  // namespace
