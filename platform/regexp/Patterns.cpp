#include "platform/regexp/Patterns.h"

#include <cstdio>

#include "platform/regexp/Utf8.h"

namespace orv::regexp {
namespace {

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

public:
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
            AppendBytes(AsciiBytes(node), out.emplace_back());
            return out.size() <= kMaxSequence;
        }
        case TKind::Set:
            if (sets_[node.set].MayHoldNonAscii()) return false;
            AppendBytes(AsciiBytes(node), out.emplace_back());
            return out.size() <= kMaxSequence;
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

    // The ASCII bytes of a line where the matcher sees a unit that `holds` accepts.
    template <class THolds>
    std::bitset<128> AsciiBytes(THolds holds) const {
        std::bitset<128> bytes;
        for (unsigned b = 1; b < 128; ++b)
            if (LineByte(b) && holds(Seen(static_cast<unsigned char>(b)))) bytes.set(b);
        return bytes;
    }
    // The same for an ASCII character or a set.
    std::bitset<128> AsciiBytes(const TNode& leaf) const {
        if (leaf.kind == TKind::Char) return AsciiBytes([&](unsigned char seen) { return seen == leaf.ch; });
        const TCharSet& set = sets_[leaf.set];
        return AsciiBytes([&](unsigned char seen) { return set.ContainsAscii(seen); });
    }
    static void AppendBytes(const std::bitset<128>& ascii, std::bitset<256>& bytes) {
        for (unsigned b = 1; b < 128; ++b)
            if (ascii[b]) bytes.set(b);
    }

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
            const std::bitset<128> bytes = AsciiBytes([&](unsigned char seen) { return seen == unit; });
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
        const std::bitset<128> bytes = AsciiBytes([&](unsigned char seen) { return set.ContainsAscii(seen); });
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

}  // namespace

std::string ExactPattern(const TNode& root, const std::vector<TCharSet>& sets) {
    std::string out;
    TExactEmitter(sets).Emit(root, out);
    return out;
}

std::string ExactClass(const TCharSet& set) {
    std::string out;
    TExactEmitter::Set(set, out);
    return out;
}

TPrefilter PrefilterPattern(const TNode& root, const std::vector<TCharSet>& sets, bool folded) {
    TPrefilter prefilter;
    TPrefilterEmitter emitter(sets, folded);
    // Ungreedy: a match ends as early as it can, so the automaton stops at the first place
    // that proves a line and never follows a loop to the line's end.
    prefilter.pattern = "(?U)";
    emitter.Emit(root, prefilter.pattern);
    prefilter.exact = emitter.exact;
    if (!emitter.ByteSequence(root, prefilter.byteSequence)) prefilter.byteSequence.clear();
    return prefilter;
}

std::string RequiredLiteral(const TNode& root) {
    std::string literal;
    CollectLiteral(root, literal);
    return literal;
}

bool IsWholeLiteral(const TNode& node) {
    if (node.kind == TKind::Char) return LiteralUnit(node.ch);
    if (node.kind != TKind::Concat) return false;
    for (const TNode& kid : node.kids)
        if (kid.kind != TKind::Char || !LiteralUnit(kid.ch)) return false;
    return true;
}

}  // namespace orv::regexp
