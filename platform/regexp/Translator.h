#pragma once
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::regexp {

// Why an expression does not compile; the numbers cross the C interface as its error word.
enum TError : std::uint16_t {
    kOk = 0,
    kMissingParen,
    kMissingBracket,
    kTrailingBackslash,
    kRepeatTooLarge,
    kBadRepeat,
    kBadRange,
    kBadClass,
    kBadCollating,
    kTooLarge,
    kNoMemory,
};

const char* ErrorText(std::uint16_t code);

// An expression in the library's own (egrep-style) syntax, turned into RE2 patterns.
struct TTranslation {
    std::uint16_t error = kOk;
    // Matches one line's text, read as UTF-8 units (raw bytes mapped, see Utf8.h); UTF-8 mode.
    std::string exact;
    // Finds, in raw bytes (Latin-1 mode), every place where a line could match: whenever a line
    // matches, the prefilter matches inside its text. [0] for lines as they are, [1] for lines
    // upper-cased (a-z) before matching. The prefilter never crosses a line end, except that a
    // match may begin with the CR in front of a line start.
    std::string prefilter[2];
    // A prefilter match that lies inside a line's text proves that the line matches.
    bool prefilterExact = false;
    // Bytes that every match contains (empty when there are none), and whether the
    // expression is exactly that text.
    std::string literal;
    bool literalIsWhole = false;
    // When the whole prefilter is a fixed sequence of single bytes, each from a set (a literal
    // or a class, repeated a fixed number of times): those sets, per prefilter. Empty otherwise.
    std::vector<std::bitset<256>> byteSequence[2];
    // The estimated instructions of the exact program (see ProgramSize.h).
    std::uint64_t programSize = 0;
};

TTranslation Translate(std::string_view expression);

}  // namespace orv::regexp
