#include "platform/regexp/Translator.h"

#include <bitset>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/regexp/Utf8.h"

namespace orv::regexp {
namespace {

constexpr long kMaxRepeat = 1000;
// Bounds the recursion of parsing and emitting, far above what a 255-byte expression reaches.
constexpr int kMaxDepth = 500;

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

bool EqualsIgnoringCase(std::string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != y) return false;
    }
    return i == a.size() && b[i] == 0;
}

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

    char32_t NextUnit() {
        std::size_t length;
        const char32_t unit = DecodeUnit(p_, static_cast<std::size_t>(end_ - p_), length);
        p_ += length;
        return unit;
    }

    void Fail(std::uint16_t code) {
        if (error == kOk) error = code;
        p_ = end_;
    }

    TNode ParseAlt(int depth) {
        std::vector<TNode> alternatives;
        alternatives.push_back(ParseConcat(depth));
        while (error == kOk && !AtEnd() && *p_ == '|') {
            ++p_;
            alternatives.push_back(ParseConcat(depth));
        }
        if (alternatives.size() == 1) return std::move(alternatives[0]);
        return Compound(TKind::Alt, std::move(alternatives));
    }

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
                canRepeat = false;
                break;
            case '\\':
                ++p_;
                if (AtEnd()) {
                    Fail(kTrailingBackslash);
                    break;
                }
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
                if (error == kOk) ApplyRepeat(items, min, max);
                break;
            }
            default:
                literal = true;
                break;
            }
            if (error != kOk) break;
            if (literal) {
                items.push_back(CharNode(NextUnit()));
                canRepeat = true;
            }
        }
        std::vector<TNode> flat;
        for (TNode& item : items) Append(flat, std::move(item));
        if (flat.empty()) return Leaf(TKind::Empty);
        if (flat.size() == 1) return std::move(flat[0]);
        return Compound(TKind::Concat, std::move(flat));
    }

    static bool IsSimpleRepeat(long min, long max) {
        return (min == 0 && max == -1) || (min == 1 && max == -1) || (min == 0 && max == 1);
    }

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
        if (last.depth > kMaxDepth) Fail(kTooLarge);
    }

    // At a '{': reads {m}, {m,}, {m,n} or {,n} and moves past it. Anything else is no interval:
    // returns false and leaves the position alone, so that the '{' is a literal character.
    bool ParseInterval(long& min, long& max) {
        const unsigned char* q = p_ + 1;
        auto number = [&](long& value) {
            if (q >= end_ || !IsDigit(*q)) return false;
            value = 0;
            for (; q < end_ && IsDigit(*q); ++q)
                if (value <= kMaxRepeat) value = value * 10 + (*q - '0');
            return true;
        };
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
        p_ = q + 1;
        if (lo > kMaxRepeat || hi > kMaxRepeat) Fail(kRepeatTooLarge);
        else if (hi != -1 && lo > hi) Fail(kBadRepeat);
        min = lo;
        max = hi;
        return true;
    }

    struct TElement {
        bool isClass = false;
        char32_t unit = 0;
    };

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
            if (lo.isClass) continue;
            if (!StartsRange()) {
                set.ranges.push_back({lo.unit, lo.unit});
                continue;
            }
            ++p_;
            TElement hi;
            if (!ParseElement(hi, set)) break;
            if (hi.isClass || hi.unit < lo.unit) {
                Fail(kBadRange);
                break;
            }
            set.ranges.push_back({lo.unit, hi.unit});
            // A range's end cannot begin another range.
            if (StartsRange()) {
                Fail(kBadRange);
                break;
            }
        }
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

    static bool AddClass(std::string_view name, TCharSet& set) {
        const TClass* found = nullptr;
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

void AppendHex(std::string& out, const char* format, unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

const char* RepeatSuffix(long min, long max, char* buffer, std::size_t size) {
    if (min == 0 && max == -1) return "*";
    if (min == 1 && max == -1) return "+";
    if (min == 0 && max == 1) return "?";
    if (max == -1) std::snprintf(buffer, size, "{%ld,}", min);
    else if (min == max) std::snprintf(buffer, size, "{%ld}", min);
    else std::snprintf(buffer, size, "{%ld,%ld}", min, max);
    return buffer;
}

// Concatenation, alternation and repeats read the same in every pattern we write; each
// emitter supplies the leaves.
template <class Emitter>
void EmitStructure(Emitter& emitter, const TNode& node, std::string& out) {
    switch (node.kind) {
    case TKind::Concat:
        for (const TNode& kid : node.kids) emitter.Emit(kid, out);
        break;
    case TKind::Alt:
        out += "(?:";
        for (std::size_t i = 0; i < node.kids.size(); ++i) {
            if (i) out += '|';
            emitter.Emit(node.kids[i], out);
        }
        out += ')';
        break;
    case TKind::Repeat: {
        out += "(?:";
        emitter.Emit(node.kids[0], out);
        out += ')';
        char buffer[32];
        out += RepeatSuffix(node.min, node.max, buffer, sizeof buffer);
        break;
    }
    default: break;
    }
}

// Emits the pattern that matches one line's text, in RE2's UTF-8 mode.
class TExactEmitter {
public:
    explicit TExactEmitter(const std::vector<TCharSet>& sets) : sets_(sets) {}

    void Emit(const TNode& node, std::string& out) const {
        switch (node.kind) {
        case TKind::Empty: out += "(?:)"; break;
        case TKind::Char: Unit(node.ch, out); break;
        case TKind::Any: out += "(?s:.)"; break;
        case TKind::Set: Set(sets_[node.set], out); break;
        case TKind::Bol: out += "\\A"; break;
        case TKind::Eol: out += "\\z"; break;
        case TKind::Concat:
        case TKind::Alt:
        case TKind::Repeat: EmitStructure(*this, node, out); break;
        }
    }

private:
    const std::vector<TCharSet>& sets_;

    static void Unit(char32_t unit, std::string& out) {
        if ((unit >= '0' && unit <= '9') || (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z'))
            out += static_cast<char>(unit);
        else
            AppendHex(out, "\\x{%X}", static_cast<unsigned>(unit));
    }

    static void Set(const TCharSet& set, std::string& out) {
        out += set.negated ? "[^" : "[";
        for (const TRange& r : set.ranges) {
            Unit(r.lo, out);
            if (r.hi != r.lo) {
                out += '-';
                Unit(r.hi, out);
            }
        }
        for (const char* property : set.properties) {
            out += "\\p{";
            out += property;
            out += '}';
        }
        out += ']';
    }
};

// Emits the prefilter over raw bytes (RE2's Latin-1 mode): a pattern that matches wherever the
// exact pattern could match a line, folded or not. Where bytes cannot tell (a character of any
// length, a class beyond ASCII, the end of a line's text) it widens and clears `exact`.
class TPrefilterEmitter {
public:
    TPrefilterEmitter(const std::vector<TCharSet>& sets, bool folded) : sets_(sets), folded_(folded) {}

    bool exact = true;

    void Emit(const TNode& node, std::string& out) {
        switch (node.kind) {
        case TKind::Empty: out += "(?:)"; break;
        case TKind::Char: Unit(node.ch, out); break;
        case TKind::Any:
            exact = false;
            out += kAnyUnit;
            break;
        case TKind::Set: Set(sets_[node.set], out); break;
        // A line starts at the start of the text searched, after an LF, or after a CR; the CR
        // is taken into the match (the finder steps over it).
        case TKind::Bol: out += "(?:(?m:^)|\\r)"; break;
        // The end of a line's text may also be its 255th byte or a zero byte: not visible here.
        case TKind::Eol:
            exact = false;
            out += "(?:)";
            break;
        case TKind::Concat:
        case TKind::Alt:
        case TKind::Repeat: EmitStructure(*this, node, out); break;
        }
    }

    // Appends the byte sets of a fixed sequence of single bytes that matches exactly what
    // `node` matches; false when it is no such sequence (or a long one).
    bool ByteSequence(const TNode& node, std::vector<std::bitset<256>>& out) const {
        switch (node.kind) {
        case TKind::Char: {
            if (IsRawByteUnit(node.ch)) return false;
            if (node.ch >= 0x80) {
                std::string utf8;
                AppendUtf8(utf8, node.ch);
                for (unsigned char b : utf8) out.emplace_back().set(b);
                return out.size() <= kMaxSequence;
            }
            std::bitset<256>& bytes = out.emplace_back();
            for (unsigned b = 1; b < 128; ++b)
                if (LineByte(b) && Seen(static_cast<unsigned char>(b)) == node.ch) bytes.set(b);
            return out.size() <= kMaxSequence;
        }
        case TKind::Set: {
            const TCharSet& set = sets_[node.set];
            if (set.MayHoldNonAscii()) return false;
            std::bitset<256>& bytes = out.emplace_back();
            for (unsigned b = 1; b < 128; ++b)
                if (LineByte(b) && set.ContainsAscii(Seen(static_cast<unsigned char>(b)))) bytes.set(b);
            return out.size() <= kMaxSequence;
        }
        case TKind::Concat:
            for (const TNode& kid : node.kids)
                if (!ByteSequence(kid, out)) return false;
            return true;
        case TKind::Repeat:
            if (node.min != node.max || node.min < 1) return false;
            for (long i = 0; i < node.min; ++i)
                if (!ByteSequence(node.kids[0], out)) return false;
            return true;
        default:
            return false;
        }
    }

private:
    static constexpr std::size_t kMaxSequence = 16;
    // One unit of a line: any byte a line's text can hold, or a whole multi-byte sequence.
    static constexpr const char* kAnyUnit = "(?:[^\\x00\\n\\r]|[\\xC2-\\xF4][\\x80-\\xBF]{1,3})";

    const std::vector<TCharSet>& sets_;
    const bool folded_;

    // The byte that a line holds where the matcher sees `b` (folding maps a-z to A-Z).
    unsigned char Seen(unsigned char b) const {
        return folded_ && b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 'a' + 'A') : b;
    }

    // Bytes that can stand in a line's text: no NUL (it ends the text), no CR or LF (line ends).
    static bool LineByte(unsigned b) { return b != 0 && b != '\n' && b != '\r'; }

    static void ByteClass(const std::bitset<128>& bytes, bool withHigh, std::string& out) {
        if (bytes.none() && !withHigh) {
            out += "[^\\x00-\\xFF]";  // matches nothing
            return;
        }
        out += '[';
        for (unsigned b = 0; b < 128; ++b) {
            if (!bytes[b]) continue;
            unsigned e = b;
            while (e + 1 < 128 && bytes[e + 1]) ++e;
            AppendHex(out, "\\x%02X", b);
            if (e > b) AppendHex(out, "-\\x%02X", e);
            b = e;
        }
        if (withHigh) out += "\\x80-\\xFF";
        out += ']';
    }

    // A byte as a literal. A byte from 0x80 up goes in a class with NUL: RE2 (2022-06) in
    // Latin-1 mode loses such bytes when it factors the common start out of alternatives
    // ("\xE9y|\xE9x" then matches nothing). NUL never lies inside a line's text, so the
    // class matches the same texts.
    static void Byte(unsigned char b, std::string& out) {
        AppendHex(out, b < 0x80 ? "\\x%02X" : "[\\x00\\x%02X]", b);
    }

    static void Bytes(char32_t unit, std::string& out) {
        std::string utf8;
        AppendUtf8(utf8, unit);
        for (unsigned char b : utf8) Byte(b, out);
    }

    void Unit(char32_t unit, std::string& out) {
        if (unit < 0x80) {
            std::bitset<128> bytes;
            for (unsigned b = 1; b < 128; ++b)
                if (LineByte(b) && Seen(static_cast<unsigned char>(b)) == unit) bytes.set(b);
            if (bytes.count() == 1) {
                for (unsigned b = 1; b < 128; ++b)
                    if (bytes[b]) AppendHex(out, "\\x%02X", b);
            } else {
                ByteClass(bytes, false, out);
            }
        } else if (IsRawByteUnit(unit)) {
            // The raw byte itself, or the (valid, private-use) character that shares its unit.
            exact = false;
            out += "(?:";
            Byte(static_cast<unsigned char>(unit - kRawByteBase), out);
            out += '|';
            Bytes(unit, out);
            out += ')';
        } else {
            Bytes(unit, out);
        }
    }

    void Set(const TCharSet& set, std::string& out) {
        std::bitset<128> bytes;
        for (unsigned b = 1; b < 128; ++b)
            if (LineByte(b) && set.ContainsAscii(Seen(static_cast<unsigned char>(b)))) bytes.set(b);
        if (!set.MayHoldNonAscii()) {
            ByteClass(bytes, false, out);
            return;
        }
        exact = false;
        out += "(?:";
        ByteClass(bytes, true, out);
        out += "|[\\xC2-\\xF4][\\x80-\\xBF]{1,3})";
    }
};

bool LiteralUnit(char32_t unit) { return unit != '\n' && unit != '\r' && !IsRawByteUnit(unit); }

void Consider(const std::string& run, std::string& best) {
    if (run.size() > best.size()) best = run;
}

// The longest run of literal characters that every match must contain.
void CollectLiteral(const TNode& node, std::string& best) {
    switch (node.kind) {
    case TKind::Char:
        if (LiteralUnit(node.ch)) {
            std::string run;
            AppendUtf8(run, node.ch);
            Consider(run, best);
        }
        break;
    case TKind::Concat: {
        std::string run;
        for (const TNode& kid : node.kids) {
            if (kid.kind == TKind::Char && LiteralUnit(kid.ch)) {
                AppendUtf8(run, kid.ch);
                continue;
            }
            Consider(run, best);
            run.clear();
            CollectLiteral(kid, best);
        }
        Consider(run, best);
        break;
    }
    case TKind::Repeat:
        if (node.min >= 1) CollectLiteral(node.kids[0], best);
        break;
    default:
        break;
    }
}

bool IsWholeLiteral(const TNode& node) {
    if (node.kind == TKind::Char) return LiteralUnit(node.ch);
    if (node.kind != TKind::Concat) return false;
    for (const TNode& kid : node.kids)
        if (kid.kind != TKind::Char || !LiteralUnit(kid.ch)) return false;
    return true;
}

}  // namespace

const char* ErrorText(std::uint16_t code) {
    switch (code) {
    case kOk: return "no error";
    case kMissingParen: return "missing )";
    case kMissingBracket: return "missing ]";
    case kTrailingBackslash: return "trailing backslash";
    case kRepeatTooLarge: return "repeat count over 1000";
    case kBadRepeat: return "invalid repeat count";
    case kBadRange: return "invalid range end";
    case kBadClass: return "invalid character class";
    case kBadCollating: return "invalid collating element";
    case kTooLarge: return "expression too large";
    case kNoMemory: return "out of memory";
    default: return "unknown error";
    }
}

TTranslation Translate(std::string_view expression) {
    TTranslation result;
    TParser parser(expression);
    const TNode root = parser.Parse();
    if (parser.error != kOk) {
        result.error = parser.error;
        return result;
    }
    TExactEmitter(parser.sets).Emit(root, result.exact);
    for (int folded = 0; folded < 2; ++folded) {
        TPrefilterEmitter emitter(parser.sets, folded != 0);
        // Ungreedy: a match ends as early as it can, so the automaton stops at the first place
        // that proves a line and never follows a loop to the line's end.
        result.prefilter[folded] = "(?U)";
        emitter.Emit(root, result.prefilter[folded]);
        result.prefilterExact = emitter.exact;  // the same for both: folding is exact on bytes
        if (!emitter.ByteSequence(root, result.byteSequence[folded])) result.byteSequence[folded].clear();
    }
    CollectLiteral(root, result.literal);
    result.literalIsWhole = IsWholeLiteral(root);
    return result;
}

}  // namespace orv::regexp
