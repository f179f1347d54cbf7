#pragma once
#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

namespace orv::regexp {

// Finds a literal in a buffer: compares its two least common bytes (both cases of a letter
// when the text is to be folded) at 16 or 32 starts at once, then the whole literal at each
// start where both stand. One rare byte alone stops too often in text where it is common
// after all ('_' in code); two seldom do.
class TLiteralSearch {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    TLiteralSearch() = default;
    // `folded`: the text's letters a-z count as A-Z (the literal is then upper-case already).
    // `wide`: use 32-byte vectors (AVX2); by default when the processor has them.
    TLiteralSearch(std::string literal, bool folded, bool wide = HasWideVectors());

    static bool HasWideVectors();

    bool Empty() const { return literal_.empty(); }
    std::size_t Size() const { return literal_.size(); }
    // Folded text holds no a-z, so a literal with one of them never occurs.
    bool Impossible() const { return impossible_; }

    // Offset of the first occurrence in text[0, n), or npos.
    std::size_t Find(const char* text, std::size_t n) const;

private:
    // One of the two compared positions: the byte there, and its other case when folding
    // lets both stand there (else the byte again).
    struct TProbe {
        std::size_t at = 0;
        unsigned char byte = 0;
        unsigned char other = 0;
    };
    std::string literal_;
    bool folded_ = false;
    bool impossible_ = false;
    bool wide_ = false;
    TProbe rare_, next_;  // the least common byte and the next least common one

    bool MatchesAt(const char* start) const;
    template <bool kBothCases>
    std::size_t FindWide(const char* text, std::size_t last, std::size_t& i) const;
};

// Finds a fixed sequence of bytes, each from a set (a literal, a class, folded letters), with
// vector compares over 16 starts at once; the rarest set is tested first.
class TSequenceSearch {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    TSequenceSearch() = default;
    // Empty when a set needs more ranges than the compares allow. `wide`: use 32-byte vectors
    // (AVX2); by default when the processor has them.
    explicit TSequenceSearch(const std::vector<std::bitset<256>>& sets, bool wide = HasWideVectors());

    static bool HasWideVectors();

    bool Empty() const { return sets_.empty(); }
    std::size_t Size() const { return sets_.size(); }

    // The first offset in text[0, n) where the sequence starts, or npos.
    std::size_t Find(const char* text, std::size_t n) const;

private:
    static constexpr int kMaxRanges = 4;
    struct TRanges {
        int count = 0;
        unsigned char low[kMaxRanges];
        unsigned char span[kMaxRanges];  // high - low
    };
    std::vector<std::bitset<256>> sets_;
    std::vector<TRanges> ranges_;
    std::vector<std::size_t> order_;  // positions, rarest set first
    bool wide_ = false;

    std::size_t FindWide(const char* text, std::size_t last, std::size_t& i) const;
};

}  // namespace orv::regexp
