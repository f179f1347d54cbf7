#pragma once
// The library's expression syntax (egrep-style, see the README's "Expressions") parsed into a
// tree that the pattern writers and the size estimate walk.
#include <cstdint>
#include <string_view>
#include <vector>

namespace orv::regexp {

struct TRange {
    char32_t lo, hi;
};

// A bracket expression. Every class lists its ASCII members in `ranges`; its Unicode
// properties add only members outside ASCII, so ASCII membership is decided by `ranges` alone.
struct TCharSet {
    bool negated = false;
    std::vector<TRange> ranges;
    std::vector<const char*> properties;

    bool ContainsAscii(unsigned char c) const {
        bool in = false;
        for (const TRange& r : ranges)
            if (c >= r.lo && c <= r.hi) {
                in = true;
                break;
            }
        return in != negated;
    }
    bool MayHoldNonAscii() const {
        if (negated || !properties.empty()) return true;
        for (const TRange& r : ranges)
            if (r.hi >= 0x80) return true;
        return false;
    }
};

enum class TKind { Empty, Char, Any, Set, Bol, Eol, Concat, Alt, Repeat };

struct TNode {
    TKind kind = TKind::Empty;
    char32_t ch = 0;  // Char
    int set = -1;     // Set: index into the parser's sets
    long min = 0;     // Repeat; max -1 is no upper bound
    long max = 0;
    int depth = 0;
    std::vector<TNode> kids;
};

// Parses an expression; on failure sets `error` (a TError) and the tree is not to be used.
// `sets` receives the bracket expressions that Set nodes refer to.
TNode Parse(std::string_view expression, std::vector<TCharSet>& sets, std::uint16_t& error);

}  // namespace orv::regexp
