/*
 * Finds the first place in a text where a literal, or a sequence of byte sets, matches, by ruling
 * out many starts at once with vector compares. TLiteralSearch picks two telling bytes of its
 * literal when built, and its Find confirms with MatchesAt each start where both appear.
 * TSequenceSearch turns its sets into byte ranges and tests them position by position, so a start
 * that survives needs no confirmation. Both Find methods run the widest loop first, then narrower
 * ones, all sharing one start index that moves only past ruled-out starts; this keeps the result
 * the leftmost match.
 */
#include "platform/regexp/LiteralSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>

#include "platform/core/Ascii.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// The AVX2 functions are compiled through a target attribute even when the rest of the build
// assumes a lesser processor, so they may be called only where wide_ is set, which needs
// HasWideVectors to be true.
#define ORV_HAVE_AVX2_PATH 1
#endif

namespace orv::regexp {
namespace {

// Only ASCII letters count, whatever the locale; bytes from 128 up have no other case when
// folding.
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }

// How often each byte turns up in source code and prose, per million bytes (at least 1):
// counted over a system's C headers and its text documentation. '_' and digits are far more
// common in code than their place among letters in prose would say.
constexpr int kFrequency[256] = {
    179, 66, 67, 28, 70, 27, 25, 29, 72, 3412, 23008, 26, 27, 29, 25, 31,
    69, 32, 28, 32, 28, 26, 26, 27, 27, 26, 28, 26, 25, 27, 28, 32,
    143052, 237, 3893, 4362, 131, 108, 870, 824, 10205, 10219, 11564, 370, 8624, 6785, 6608, 13178,
    5805, 4683, 3759, 2274, 1802, 2474, 1734, 1047, 1551, 2306, 3902, 4481, 5263, 3129, 5291, 82,
    602, 8857, 3255, 9191, 4758, 13001, 4012, 3904, 2204, 9787, 440, 2087, 9200, 4627, 9432, 9059,
    8061, 745, 9076, 15517, 10902, 3519, 2500, 1017, 3217, 1549, 330, 1189, 953, 1183, 54, 36805,
    1093, 30719, 7604, 24178, 21499, 61973, 14192, 8915, 13992, 35828, 1406, 6683, 22389, 12445, 36696, 32126,
    17341, 880, 30907, 37618, 47005, 14517, 5973, 3751, 4700, 7712, 1070, 1155, 355, 1152, 80, 33,
    89, 30, 31, 28, 34, 25, 28, 29, 31, 28, 28, 29, 29, 27, 28, 30,
    27, 27, 27, 28, 45, 28, 29, 32, 29, 32, 29, 29, 35, 32, 29, 38,
    411, 31, 29, 28, 29, 29, 27, 28, 27, 41, 28, 34, 29, 31, 30, 31,
    28, 28, 30, 29, 30, 31, 35, 31, 30, 31, 31, 30, 30, 32, 32, 34,
    29, 28, 420, 57, 27, 30, 29, 29, 27, 27, 29, 30, 29, 29, 28, 32,
    39, 29, 29, 28, 28, 29, 29, 33, 27, 28, 30, 31, 29, 30, 31, 32,
    28, 28, 59, 31, 29, 31, 30, 31, 29, 30, 29, 32, 29, 31, 31, 33,
    28, 29, 30, 31, 29, 31, 30, 34, 31, 31, 31, 33, 32, 32, 35, 38,
};

// Frequencies decide only which bytes are tested first, so a poor estimate costs time but doesn't
// change a result.
int Frequency(unsigned char c) { return kFrequency[c]; }

}  // namespace

bool TLiteralSearch::HasWideVectors() { return TSequenceSearch::HasWideVectors(); }

// `wide` is a request: it takes effect only if the processor has AVX2.
TLiteralSearch::TLiteralSearch(std::string literal, bool folded, bool wide)
    : literal_(std::move(literal)), folded_(folded), wide_(wide && HasWideVectors()) {
    long rarest = 1L << 40, next = 1L << 40;
    // Keeps the two least frequent positions. For a folded "THE" the sums of both cases are T
    // 57907, H 16196 and E 74974: H displaces T, which becomes the second probe, and E is too
    // common for either, so rare_ is at 1 and next_ at 0.
    for (std::size_t i = 0; i < literal_.size(); ++i) {
        const auto c = static_cast<unsigned char>(literal_[i]);
        // A folded search upper-cases the text but not the literal, so a lower-case letter in the
        // literal can't be matched and Find gives up at once.
        if (folded_ && IsLower(c)) impossible_ = true;
        const bool both = folded_ && IsUpper(c);
        // `at` is the byte's offset from the start of the literal. Where there is no second case,
        // `other` equals `byte`, and testing both is harmless.
        const TProbe probe{i, c, both ? static_cast<unsigned char>(c - 'A' + 'a') : c};
        const long frequency = both ? Frequency(c) + Frequency(probe.other) : Frequency(c);
        if (frequency < rarest) {
            // The former rarest is still rarer than the former second, so it moves down instead of
            // being dropped.
            next_ = rare_;
            next = rarest;
            rare_ = probe;
            rarest = frequency;
        } else if (frequency < next) {
            next_ = probe;
            next = frequency;
        }
    }
    // A single byte leaves no second position, so both probes test the same one; next_ must not
    // stay unset, since the loops read it regardless.
    if (literal_.size() < 2) next_ = rare_;
}

// Reads literal_.size() bytes from `start`, so callers must pass a start no later than `last` in
// Find.
bool TLiteralSearch::MatchesAt(const char* start) const {
    if (!folded_) return std::memcmp(start, literal_.data(), literal_.size()) == 0;
    for (std::size_t i = 0; i < literal_.size(); ++i)
        if (AsciiUpper(static_cast<unsigned char>(start[i])) != static_cast<unsigned char>(literal_[i])) return false;
    return true;
}

#if defined(ORV_HAVE_AVX2_PATH)
namespace {

// Where the byte at each of 32 starts equals the probe's byte or its other case.
template <bool kBothCases>
__attribute__((target("avx2"))) __m256i Hits(const char* at, __m256i byte, __m256i other) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i hits = _mm256_cmpeq_epi8(bytes, byte);
    return kBothCases ? _mm256_or_si256(hits, _mm256_cmpeq_epi8(bytes, other)) : hits;
}

}  // namespace

// The 32-starts-at-once form of the loop in Find, two vectors per step, for processors that
// have AVX2. Advances `i` past the starts it has ruled out.
template <bool kBothCases>
__attribute__((target("avx2"))) std::size_t TLiteralSearch::FindWide(const char* text, std::size_t last,
                                                                      std::size_t& i) const {
    const __m256i rareByte = _mm256_set1_epi8(static_cast<char>(rare_.byte));
    const __m256i rareOther = _mm256_set1_epi8(static_cast<char>(rare_.other));
    const __m256i nextByte = _mm256_set1_epi8(static_cast<char>(next_.byte));
    const __m256i nextOther = _mm256_set1_epi8(static_cast<char>(next_.other));
    const char* rare = text + rare_.at;
    const char* next = text + next_.at;
    // The bound is on starts, yet it covers the loads too: the furthest byte read is i + 63 plus a
    // probe offset, at most last + size - 1, the final byte of the text.
    for (; i + 63 <= last; i += 64) {
        const __m256i low = _mm256_and_si256(Hits<kBothCases>(rare + i, rareByte, rareOther),
                                             Hits<kBothCases>(next + i, nextByte, nextOther));
        const __m256i high = _mm256_and_si256(Hits<kBothCases>(rare + i + 32, rareByte, rareOther),
                                              Hits<kBothCases>(next + i + 32, nextByte, nextOther));
        const __m256i any = _mm256_or_si256(low, high);
        // Most of the speed comes from here: with no candidate among the 64 starts, the masks are
        // not even built.
        if (_mm256_testz_si256(any, any)) continue;
        // Bit p stands for start i + p. The casts to 32 bits unsigned matter: movemask returns an
        // int, and a set bit 31 would otherwise spread through the upper half as false candidates.
        const std::uint64_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
                                   static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32;
        // Takes candidates from the lowest bit up, clearing one each time, so the first confirmed
        // one is the leftmost.
        for (std::uint64_t m = mask; m; m &= m - 1) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctzll(m));
            if (MatchesAt(text + at)) return at;
        }
    }
    return npos;
}
#endif

std::size_t TLiteralSearch::Find(const char* text, std::size_t n) const {
    if (literal_.empty()) return 0;
    if (impossible_ || n < literal_.size()) return npos;
    // Can't wrap below zero, because shorter texts have returned already. With n = 100 and a
    // 3-byte literal, last is 97: the wide loop takes starts 0 to 63, the 16-byte loop 64 to 95,
    // and the plain loop 96 and 97.
    const std::size_t last = n - literal_.size();  // the last possible start
    std::size_t i = 0;
#if defined(ORV_HAVE_AVX2_PATH)
    if (wide_) {
        // When neither probe has a second case, the cheaper form with half the compares is enough.
        const bool bothCases = rare_.other != rare_.byte || next_.other != next_.byte;
        const std::size_t at = bothCases ? FindWide<true>(text, last, i) : FindWide<false>(text, last, i);
        if (at != npos) return at;
    }
#endif
#if defined(__SSE2__)
    const __m128i rareByte = _mm_set1_epi8(static_cast<char>(rare_.byte));
    const __m128i rareOther = _mm_set1_epi8(static_cast<char>(rare_.other));
    const __m128i nextByte = _mm_set1_epi8(static_cast<char>(next_.byte));
    const __m128i nextOther = _mm_set1_epi8(static_cast<char>(next_.other));
    // Starts at 0, or where the wide loop stopped.
    for (; i + 15 <= last; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + rare_.at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + next_.at));
        const __m128i inA = _mm_or_si128(_mm_cmpeq_epi8(a, rareByte), _mm_cmpeq_epi8(a, rareOther));
        const __m128i inB = _mm_or_si128(_mm_cmpeq_epi8(b, nextByte), _mm_cmpeq_epi8(b, nextOther));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(inA, inB))); mask; mask &= mask - 1) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            if (MatchesAt(text + at)) return at;
        }
    }
#endif
    // Handles the last few starts, or all of them where no vector loop was compiled.
    for (; i <= last; ++i) {
        const auto a = static_cast<unsigned char>(text[i + rare_.at]);
        const auto b = static_cast<unsigned char>(text[i + next_.at]);
        if ((a == rare_.byte || a == rare_.other) && (b == next_.byte || b == next_.other) && MatchesAt(text + i))
            return i;
    }
    return npos;
}

bool TSequenceSearch::HasWideVectors() {
#if defined(ORV_HAVE_AVX2_PATH)
    // The processor is asked once; later calls reuse the answer.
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
            // A set with too many separate ranges abandons the whole construction. The members are
            // filled only after the loop, so sets_ stays empty and Find returns 0, as for an empty
            // list.
            if (r.count == kMaxRanges) return;
            r.low[r.count] = static_cast<unsigned char>(b);
            // The span is the distance to the last byte, not a count, so a full set fits as low 0,
            // span 255. Digits with A to F give two ranges: '0' with span 9 and 'A' with span 5.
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
    // Positions with the rarest sets come first, to empty the mask soonest. An empty set has total
    // 0, leads the order and rules out every start.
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
        // Each position can only clear bits, so the order doesn't affect the result, and the loop
        // ends once no start is left.
        for (std::size_t t = 0; t < k && mask; ++t) {
            const std::size_t j = order_[t];
            const TRanges& r = ranges_[j];
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + j));
            __m256i in = zero;
            for (int x = 0; x < r.count; ++x) {
                // The subtraction wraps, so bytes below the range become large. For 'A' with span
                // 5, 'C' gives 2, which saturates to 0 and is inside; '9' gives 248, leaves 243
                // and is outside.
                const __m256i offset = _mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(r.low[x])));
                in = _mm256_or_si256(
                    in, _mm256_cmpeq_epi8(_mm256_subs_epu8(offset, _mm256_set1_epi8(static_cast<char>(r.span[x]))), zero));
            }
            mask &= static_cast<unsigned>(_mm256_movemask_epi8(in));
        }
        // A remaining bit has passed all k sets, so the lowest one is the answer.
        if (mask) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
    return npos;
}
#endif

std::size_t TSequenceSearch::Find(const char* text, std::size_t n) const {
    const std::size_t k = sets_.size();
    // An empty sequence matches at the start, even in an empty text.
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
    // Tests the original sets in their own order, not the ranges, and stops at the first byte that
    // doesn't fit.
    for (; i <= last; ++i) {
        std::size_t j = 0;
        while (j < k && sets_[j][static_cast<unsigned char>(text[i + j])]) ++j;
        if (j == k) return i;
    }
    return npos;
}

}  // namespace orv::regexp
