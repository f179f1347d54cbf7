#include "platform/regexp/LiteralSearch.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#include "platform/core/Ascii.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORV_HAVE_AVX2_PATH 1
#endif

namespace orv::regexp {
namespace {

bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }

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
        if (AsciiUpper(static_cast<unsigned char>(start[i])) != static_cast<unsigned char>(literal_[i])) return false;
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

bool TSequenceSearch::HasWideVectors() {
#if defined(ORV_HAVE_AVX2_PATH)
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    return hasAvx2;
#else
    return false;
#endif
}

TSequenceSearch::TSequenceSearch(const std::vector<std::bitset<256>>& sets, bool wide) : wide_(wide && HasWideVectors()) {
    std::vector<TRanges> ranges;
    std::vector<long> frequency;
    for (const std::bitset<256>& set : sets) {
        TRanges r;
        long total = 0;
        for (unsigned b = 0; b < 256; ++b) {
            if (!set[b]) continue;
            unsigned e = b;
            while (e + 1 < 256 && set[e + 1]) ++e;
            if (r.count == kMaxRanges) return;
            r.low[r.count] = static_cast<unsigned char>(b);
            r.span[r.count] = static_cast<unsigned char>(e - b);
            ++r.count;
            for (unsigned c = b; c <= e; ++c) total += Frequency(static_cast<unsigned char>(c));
            b = e;
        }
        ranges.push_back(r);
        frequency.push_back(total);
    }
    sets_ = sets;
    ranges_ = std::move(ranges);
    order_.resize(sets_.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return frequency[a] < frequency[b]; });
}

#if defined(ORV_HAVE_AVX2_PATH)
// The 32-starts-at-once form of the loop in Find, for processors that have AVX2. Advances `i`
// past the starts it has ruled out.
__attribute__((target("avx2"))) std::size_t TSequenceSearch::FindWide(const char* text, std::size_t last,
                                                                       std::size_t& i) const {
    const std::size_t k = sets_.size();
    const __m256i zero = _mm256_setzero_si256();
    for (; i + 31 <= last; i += 32) {
        unsigned mask = 0xFFFFFFFFu;
        for (std::size_t t = 0; t < k && mask; ++t) {
            const std::size_t j = order_[t];
            const TRanges& r = ranges_[j];
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + j));
            __m256i in = zero;
            for (int x = 0; x < r.count; ++x) {
                const __m256i offset = _mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(r.low[x])));
                in = _mm256_or_si256(
                    in, _mm256_cmpeq_epi8(_mm256_subs_epu8(offset, _mm256_set1_epi8(static_cast<char>(r.span[x]))), zero));
            }
            mask &= static_cast<unsigned>(_mm256_movemask_epi8(in));
        }
        if (mask) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
    return npos;
}
#endif

std::size_t TSequenceSearch::Find(const char* text, std::size_t n) const {
    const std::size_t k = sets_.size();
    if (k == 0) return 0;
    if (n < k) return npos;
    const std::size_t last = n - k;  // the last possible start
    std::size_t i = 0;
#if defined(ORV_HAVE_AVX2_PATH)
    if (wide_) {
        const std::size_t at = FindWide(text, last, i);
        if (at != npos) return at;
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 15 <= last; i += 16) {
        unsigned mask = 0xFFFF;
        for (std::size_t t = 0; t < k && mask; ++t) {
            const std::size_t j = order_[t];
            const TRanges& r = ranges_[j];
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + j));
            __m128i in = zero;
            for (int x = 0; x < r.count; ++x) {
                // (byte - low) <= span, unsigned: saturating subtraction leaves zero.
                const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(r.low[x])));
                in = _mm_or_si128(in, _mm_cmpeq_epi8(_mm_subs_epu8(offset, _mm_set1_epi8(static_cast<char>(r.span[x]))), zero));
            }
            mask &= static_cast<unsigned>(_mm_movemask_epi8(in));
        }
        if (mask) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    for (; i <= last; ++i) {
        std::size_t j = 0;
        while (j < k && sets_[j][static_cast<unsigned char>(text[i + j])]) ++j;
        if (j == k) return i;
    }
    return npos;
}

}  // namespace orv::regexp
