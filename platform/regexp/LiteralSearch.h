#pragma once
#include <cstddef>
#include <string>

namespace orv::regexp {

// Finds a literal in a buffer: looks for its least common byte with memchr (or for both cases
// of it when the text is to be folded), then compares the whole literal around each hit.
class TLiteralSearch {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    TLiteralSearch() = default;
    // `folded`: the text's letters a-z count as A-Z (the literal is then upper-case already).
    TLiteralSearch(std::string literal, bool folded);

    bool Empty() const { return literal_.empty(); }
    std::size_t Size() const { return literal_.size(); }
    // Folded text holds no a-z, so a literal with one of them never occurs.
    bool Impossible() const { return impossible_; }

    // Offset of the first occurrence in text[0, n), or npos.
    std::size_t Find(const char* text, std::size_t n) const;

private:
    std::string literal_;
    bool folded_ = false;
    bool impossible_ = false;
    std::size_t rare_ = 0;        // index of the byte that memchr looks for
    unsigned char rareByte_ = 0;  // and its other case, when folding lets both stand there
    unsigned char rareOther_ = 0;
    bool twoBytes_ = false;

    bool MatchesAt(const char* start) const;
};

}  // namespace orv::regexp
