/*
 * Turns the text of an expression into a TNode tree by recursive descent. Parse runs a TParser:
 * ParseAlt splits at '|', ParseConcat reads the items of one alternative and calls ParseAlt again
 * for a group, ApplyRepeat wraps the item read last, and ParseBracket stores its set beside the
 * tree, which refers to it by index. These methods share one read position and one error. The
 * first failure moves the position to the end, so the loops run out and a tree comes back even
 * then; the caller must look at the error before using it.
 */
#include "platform/regexp/Syntax.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/regexp/Translator.h"
#include "platform/regexp/Utf8.h"

namespace orv::regexp {
namespace {

// Largest bound an interval may have. ErrorText states the same number in its message, so the two
// change together.
constexpr long kMaxRepeat = 1000;
// Bounds the recursion of parsing and of every walk of the tree, far above what a 255-byte
// expression reaches.
constexpr int kMaxDepth = 500;

// A class usable as [:name:]. `name` must be in lower case for EqualsIgnoringCase. `properties`
// points at string literals, so the pointers that AddClass copies into a TCharSet stay valid after
// the parse.
struct TClass {
    const char* name;
    std::vector<TRange> ascii;
    std::vector<const char*> properties;
};

const std::vector<TClass>& Classes() {
    static const std::vector<TClass> classes = {
        {"alpha", {{'A', 'Z'}, {'a', 'z'}}, {"L"}},
        {"digit", {{'0', '9'}}, {}},
        {"alnum", {{'0', '9'}, {'A', 'Z'}, {'a', 'z'}}, {"L"}},
        {"upper", {{'A', 'Z'}}, {"Lu"}},
        {"lower", {{'a', 'z'}}, {"Ll"}},
        {"space", {{'\t', '\r'}, {' ', ' '}}, {"Z"}},
        {"blank", {{'\t', '\t'}, {' ', ' '}}, {"Zs"}},
        {"punct", {{'!', '/'}, {':', '@'}, {'[', '`'}, {'{', '~'}}, {"P", "S"}},
        {"print", {{' ', '~'}}, {"L", "M", "N", "P", "S", "Zs"}},
        {"graph", {{'!', '~'}}, {"L", "M", "N", "P", "S"}},
        {"cntrl", {{0, 0x1F}, {0x7F, 0x7F}}, {"Cc"}},
        {"xdigit", {{'0', '9'}, {'A', 'F'}, {'a', 'f'}}, {}},
    };
    return classes;
}

// [:UPPER:] and [:LOWER:] as case folding leaves them: the line is folded as well, so they
// stand for letters of either case.
const TClass kEitherCase = {"", {{'A', 'Z'}, {'a', 'z'}}, {"Lu", "Ll", "Lt"}};

// Lowers A-Z in `a` only, so `b` must already be in lower case. Both must end together: "alp" and
// "alphabet" each differ from "alpha".
bool EqualsIgnoringCase(std::string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != y) return false;
    }
    return i == a.size() && b[i] == 0;
}

TNode Leaf(TKind kind) {
    TNode node;
    node.kind = kind;
    return node;
}

TNode CharNode(char32_t unit) {
    TNode node = Leaf(TKind::Char);
    node.ch = unit;
    return node;
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The state of a single parse: nothing resets the position, the error or the sets, so each
// expression needs a new object. It reads the caller's bytes in place, and they must outlive it.
class TParser {
public:
    explicit TParser(std::string_view text)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}

    std::uint16_t error = kOk;
    std::vector<TCharSet> sets;

    TNode Parse() { return ParseAlt(0); }

private:
    const unsigned char* p_;
    const unsigned char* end_;

    bool AtEnd() const { return p_ >= end_; }

    // Needs at least one byte before end_, because DecodeUnit reads the first byte; callers make
    // sure of that with AtEnd or StartsRange.
    char32_t NextUnit() {
        std::size_t length;
        const char32_t unit = DecodeUnit(p_, static_cast<std::size_t>(end_ - p_), length);
        p_ += length;
        return unit;
    }

    // The first code stays, so a Compound built while the parser unwinds cannot replace it with
    // kTooLarge.
    void Fail(std::uint16_t code) {
        if (error == kOk) error = code;
        p_ = end_;
    }

    // An empty alternative is kept: "a|" yields an Alt whose second kid is Empty. A single
    // alternative adds no node, so "(ab)" yields the Concat itself.
    TNode ParseAlt(int depth) {
        std::vector<TNode> alternatives;
        alternatives.push_back(ParseConcat(depth));
        while (error == kOk && !AtEnd() && *p_ == '|') {
            ++p_;
            alternatives.push_back(ParseConcat(depth));
        }
        // A vector element is not moved implicitly on return; without std::move the whole subtree
        // would be copied.
        if (alternatives.size() == 1) return std::move(alternatives[0]);
        return Compound(TKind::Alt, std::move(alternatives));
    }

    // A leaf has depth 0 and a parent one more than its deepest kid. The depths are read before
    // the kids are moved into the node.
    TNode Compound(TKind kind, std::vector<TNode> kids) {
        TNode node = Leaf(kind);
        for (const TNode& kid : kids) node.depth = std::max(node.depth, kid.depth + 1);
        node.kids = std::move(kids);
        if (node.depth > kMaxDepth) Fail(kTooLarge);
        return node;
    }

    // A group's concatenation goes into the enclosing one, so literals run on across it.
    static void Append(std::vector<TNode>& items, TNode node) {
        if (node.kind == TKind::Concat) {
            for (TNode& kid : node.kids) items.push_back(std::move(kid));
        } else if (node.kind != TKind::Empty) {
            items.push_back(std::move(node));
        }
    }

    // Stops in front of a '|', or of the ')' that closes a group, and leaves it to the caller. At
    // depth 0 a ')' is a literal character, so the top level reads the text to its end.
    TNode ParseConcat(int depth) {
        std::vector<TNode> items;
        bool canRepeat = false;  // a repeat with nothing to repeat is a literal character
        while (!AtEnd()) {
            const unsigned char c = *p_;
            if (c == '|' || (c == ')' && depth > 0)) break;
            bool literal = false;
            switch (c) {
            case '(': {
                ++p_;
                // Groups are counted apart from the depth kept in nodes, which does not show them:
                // "((a))" comes back as a bare Char of depth 0 after two nested calls.
                if (depth + 1 > kMaxDepth) {
                    Fail(kTooLarge);
                    break;
                }
                TNode inner = ParseAlt(depth + 1);
                if (error != kOk) break;
                if (AtEnd() || *p_ != ')') {
                    Fail(kMissingParen);
                    break;
                }
                ++p_;
                // Keep an empty group as a node: a repeat after it applies to it.
                items.push_back(std::move(inner));
                canRepeat = true;
                break;
            }
            case '[':
                ++p_;
                items.push_back(ParseBracket());
                canRepeat = true;
                break;
            case '.':
                ++p_;
                items.push_back(Leaf(TKind::Any));
                canRepeat = true;
                break;
            case '^':
            case '$':
                ++p_;
                items.push_back(Leaf(c == '^' ? TKind::Bol : TKind::Eol));
                // An anchor takes no repeat, so the star in "^*" is a literal character.
                canRepeat = false;
                break;
            case '\\':
                ++p_;
                if (AtEnd()) {
                    Fail(kTrailingBackslash);
                    break;
                }
                // Whatever follows the backslash is literal, so "\d" is the letter d. Taking a
                // whole unit keeps an escaped multi-byte character in one Char.
                items.push_back(CharNode(NextUnit()));
                canRepeat = true;
                break;
            case '*':
            case '+':
            case '?':
                if (!canRepeat) {
                    literal = true;
                    break;
                }
                ++p_;
                ApplyRepeat(items, c == '+' ? 1 : 0, c == '?' ? 1 : -1);
                break;
            case '{': {
                long min = 0, max = 0;
                if (!canRepeat || !ParseInterval(min, max)) {
                    literal = true;
                    break;
                }
                // For a well-formed interval with bad bounds ParseInterval returns true and sets
                // the error, so the '{' is not mistaken for a literal.
                if (error == kOk) ApplyRepeat(items, min, max);
                break;
            }
            default:
                literal = true;
                break;
            }
            if (error != kOk) break;
            if (literal) {
                // The position still stands on the character here. In "**" the first star is read
                // as a literal, and the second then repeats it.
                items.push_back(CharNode(NextUnit()));
                canRepeat = true;
            }
        }
        // Groups are merged only once the repeats are in place. In "x(ab)*" the star has to wrap
        // the Concat of a and b; merged earlier, it would wrap b alone. Empty items drop out, so
        // "a()b" is the Concat of a and b.
        std::vector<TNode> flat;
        for (TNode& item : items) Append(flat, std::move(item));
        if (flat.empty()) return Leaf(TKind::Empty);
        if (flat.size() == 1) return std::move(flat[0]);
        return Compound(TKind::Concat, std::move(flat));
    }

    // Goes by the bounds, not the spelling: {0,1} counts as ?, while {2} does not.
    static bool IsSimpleRepeat(long min, long max) {
        return (min == 0 && max == -1) || (min == 1 && max == -1) || (min == 0 && max == 1);
    }

    // Replaces the last item by a Repeat that owns it. `items` must not be empty, which canRepeat
    // ensures, as it is set only after an item was added.
    void ApplyRepeat(std::vector<TNode>& items, long min, long max) {
        TNode& last = items.back();
        // Stacked *, + and ? fold into one: the same operator twice is itself, any mix is *.
        if (last.kind == TKind::Repeat && IsSimpleRepeat(last.min, last.max) && IsSimpleRepeat(min, max)) {
            if (last.min != min || last.max != max) {
                last.min = 0;
                last.max = -1;
            }
            return;
        }
        TNode repeat = Leaf(TKind::Repeat);
        repeat.min = min;
        repeat.max = max;
        repeat.depth = last.depth + 1;
        repeat.kids.push_back(std::move(last));
        last = std::move(repeat);
        // Repeats such as "a{2}{2}{2}" deepen the tree without any recursion in the parser, so the
        // limit is tested here too.
        if (last.depth > kMaxDepth) Fail(kTooLarge);
    }

    // At a '{': reads {m}, {m,}, {m,n} or {,n} and moves past it. Anything else is no interval:
    // returns false and leaves the position alone, so that the '{' is a literal character.
    bool ParseInterval(long& min, long& max) {
        const unsigned char* q = p_ + 1;
        auto number = [&](long& value) {
            if (q >= end_ || !IsDigit(*q)) return false;
            value = 0;
            // Reads all digits but stops adding them once the value exceeds kMaxRepeat: 99999 ends
            // as 9999. The value never passes 10009, so it cannot overflow and still fails the
            // test below.
            for (; q < end_ && IsDigit(*q); ++q)
                if (value <= kMaxRepeat) value = value * 10 + (*q - '0');
            return true;
        };
        // "{3}" gives 3 and 3, "{3,}" gives 3 and -1, "{,5}" gives 0 and 5; "{,}" is no interval.
        long lo = 0, hi = -1;
        const bool haveLo = number(lo);
        if (q < end_ && *q == '}') {
            if (!haveLo) return false;
            hi = lo;
        } else if (q < end_ && *q == ',') {
            ++q;
            const bool haveHi = number(hi);
            if (!haveLo && !haveHi) return false;
            if (!haveHi) hi = -1;
            if (q >= end_ || *q != '}') return false;
        } else {
            return false;
        }
        // Has to come before the tests of the bounds: Fail moves the position to the end, and this
        // would move it back.
        p_ = q + 1;
        if (lo > kMaxRepeat || hi > kMaxRepeat) Fail(kRepeatTooLarge);
        else if (hi != -1 && lo > hi) Fail(kBadRepeat);
        min = lo;
        max = hi;
        return true;
    }

    // What ParseElement has read. `unit` counts only when isClass is false; a class has by then
    // been added to the set.
    struct TElement {
        bool isClass = false;
        char32_t unit = 0;
    };

    // Starts just behind the '['. A ']' in first place, also after '^', is a member: "[]a]" holds
    // ']' and 'a'.
    TNode ParseBracket() {
        TCharSet set;
        if (!AtEnd() && *p_ == '^') {
            set.negated = true;
            ++p_;
        }
        for (bool first = true;; first = false) {
            if (AtEnd()) {
                Fail(kMissingBracket);
                break;
            }
            if (*p_ == ']' && !first) {
                ++p_;
                break;
            }
            TElement lo;
            if (!ParseElement(lo, set)) break;
            // A class begins no range, so the '-' in "[[:digit:]-z]" is read next as a plain
            // member.
            if (lo.isClass) continue;
            if (!StartsRange()) {
                set.ranges.push_back({lo.unit, lo.unit});
                continue;
            }
            ++p_;
            TElement hi;
            if (!ParseElement(hi, set)) break;
            // Refuses "[a-[:digit:]]" and "[z-a]"; equal ends, as in "[a-a]", are allowed.
            if (hi.isClass || hi.unit < lo.unit) {
                Fail(kBadRange);
                break;
            }
            set.ranges.push_back({lo.unit, hi.unit});
            // A range's end cannot begin another range.
            if (StartsRange()) {
                // "[a-c-e]" ends here, while "[a-c-]" passes with '-' as a member.
                Fail(kBadRange);
                break;
            }
        }
        // The node keeps an index into `sets`, so entries must not be reordered or removed
        // afterwards.
        sets.push_back(std::move(set));
        TNode node = Leaf(TKind::Set);
        node.set = static_cast<int>(sets.size() - 1);
        return node;
    }

    // A '-' that neither ends the bracket expression nor stands last in it.
    bool StartsRange() const { return end_ - p_ >= 2 && p_[0] == '-' && p_[1] != ']'; }

    // One element of a bracket expression: a character (a backslash is literal here), a class
    // [:name:], or a one-character collating symbol [.c.] or equivalence class [=c=].
    bool ParseElement(TElement& element, TCharSet& set) {
        if (end_ - p_ >= 2 && p_[0] == '[' && (p_[1] == ':' || p_[1] == '.' || p_[1] == '=')) {
            const unsigned char kind = p_[1];
            const unsigned char* name = p_ + 2;
            // Searches for the closing pair, not for the next ']', so "[.].]" names the character
            // ']'.
            const unsigned char* q = name;
            while (end_ - q >= 2 && !(q[0] == kind && q[1] == ']')) ++q;
            if (end_ - q < 2) {
                Fail(kMissingBracket);
                return false;
            }
            p_ = q + 2;
            const std::string_view text(reinterpret_cast<const char*>(name), static_cast<std::size_t>(q - name));
            if (kind == ':') {
                if (!AddClass(text, set)) {
                    Fail(kBadClass);
                    return false;
                }
                element.isClass = true;
                return true;
            }
            std::size_t length = 0;
            // An empty name must not reach DecodeUnit, which reads a first byte. The length test
            // then refuses longer names: "[.ab.]" decodes one byte of two.
            if (!text.empty()) element.unit = DecodeUnit(name, text.size(), length);
            if (text.empty() || length != text.size()) {
                Fail(kBadCollating);
                return false;
            }
            return true;
        }
        element.unit = NextUnit();
        return true;
    }

    // Adds to what the set already holds, so "[[:digit:]a-f]" collects both parts. An unknown name
    // returns false and leaves the set as it was.
    static bool AddClass(std::string_view name, TCharSet& set) {
        const TClass* found = nullptr;
        // Tested first, because the search below would take UPPER for "upper" and leave out the
        // lower-case letters.
        if (name == "UPPER" || name == "LOWER") {
            found = &kEitherCase;
        } else {
            for (const TClass& c : Classes())
                if (EqualsIgnoringCase(name, c.name)) found = &c;
        }
        if (!found) return false;
        set.ranges.insert(set.ranges.end(), found->ascii.begin(), found->ascii.end());
        set.properties.insert(set.properties.end(), found->properties.begin(), found->properties.end());
        return true;
    }
};

}  // namespace

// Set nodes hold indices, not pointers, so moving the sets out of the parser leaves the tree
// valid.
TNode Parse(std::string_view expression, std::vector<TCharSet>& sets, std::uint16_t& error) {
    TParser parser(expression);
    TNode root = parser.Parse();
    error = parser.error;
    sets = std::move(parser.sets);
    return root;
}

}  // namespace orv::regexp
