#include "platform/regexp/LiteralSearch.h"

#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv::regexp {
namespace {

bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
unsigned char Fold(unsigned char c) { return IsLower(c) ? static_cast<unsigned char>(c - 'a' + 'A') : c; }

// How often a byte turns up in source code and prose, roughly (higher is more common).
int Frequency(unsigned char c) {
    static const char kLetters[] = "etaoinsrlcdupmhfgbywvkxqjz";  // most common first
    if (c == ' ' || c == '\t' || c == '\n') return 255;
    if (IsLower(c)) return 240 - 4 * static_cast<int>(std::strchr(kLetters, c) - kLetters);
    if (IsUpper(c)) return 120 - 3 * static_cast<int>(std::strchr(kLetters, c - 'A' + 'a') - kLetters);
    if (c >= '0' && c <= '9') return 130;
    if (std::strchr("();,.=_*-/>\"'{}", c) && c != 0) return 150;
    if (std::strchr("[]&:#<+!|%", c) && c != 0) return 100;
    if (c < 0x20 || c == 0x7F) return 5;
    if (c >= 0x80) return 30;
    return 50;
}

// First byte in [p, p + n) that equals a or b.
const char* FindEither(const char* p, std::size_t n, unsigned char a, unsigned char b) {
    const char* end = p + n;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(static_cast<char>(a));
    const __m128i vb = _mm_set1_epi8(static_cast<char>(b));
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)));
        if (mask) return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == a || c == b) return p;
    }
    return nullptr;
}

}  // namespace

TLiteralSearch::TLiteralSearch(std::string literal, bool folded) : literal_(std::move(literal)), folded_(folded) {
    int best = 1 << 30;
    for (std::size_t i = 0; i < literal_.size(); ++i) {
        const auto c = static_cast<unsigned char>(literal_[i]);
        if (folded_ && IsLower(c)) impossible_ = true;
        const bool both = folded_ && IsUpper(c);
        const int frequency = both ? Frequency(c) + Frequency(static_cast<unsigned char>(c - 'A' + 'a')) : Frequency(c);
        if (frequency < best) {
            best = frequency;
            rare_ = i;
            rareByte_ = c;
            twoBytes_ = both;
            rareOther_ = both ? static_cast<unsigned char>(c - 'A' + 'a') : c;
        }
    }
}

bool TLiteralSearch::MatchesAt(const char* start) const {
    if (!folded_) return std::memcmp(start, literal_.data(), literal_.size()) == 0;
    for (std::size_t i = 0; i < literal_.size(); ++i)
        if (Fold(static_cast<unsigned char>(start[i])) != static_cast<unsigned char>(literal_[i])) return false;
    return true;
}

std::size_t TLiteralSearch::Find(const char* text, std::size_t n) const {
    if (literal_.empty()) return 0;
    if (impossible_ || n < literal_.size()) return npos;
    const char* p = text + rare_;
    const char* stop = text + (n - literal_.size()) + rare_ + 1;  // past the last possible hit
    while (p < stop) {
        const std::size_t left = static_cast<std::size_t>(stop - p);
        const char* hit = twoBytes_ ? FindEither(p, left, rareByte_, rareOther_)
                                    : static_cast<const char*>(std::memchr(p, rareByte_, left));
        if (!hit) return npos;
        if (MatchesAt(hit - rare_)) return static_cast<std::size_t>(hit - rare_ - text);
        p = hit + 1;
    }
    return npos;
}

}  // namespace orv::regexp
