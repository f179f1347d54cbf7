#include "platform/textfile/LineScan.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORV_HAVE_AVX2_PATH 1
#endif

namespace orv {
namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

#if defined(ORV_HAVE_AVX2_PATH)
bool HasAvx2() {
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    return hasAvx2;
}

// A bit for each of the 32 bytes at `at` that equals the target's.
__attribute__((target("avx2"))) std::uint32_t ByteMask(const char* at, __m256i target) {
    const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, target)));
}

// CountByte for ranges of 32 bytes or more: byte-wise counters over long stretches, a bit
// count per 32 bytes for the rest, and the last 32 bytes read once more, their bytes counted
// already masked off, so that no byte is looked at one by one.
__attribute__((target("avx2,popcnt"))) std::uint64_t CountByteWide(const char* p, const char* end, char byte) {
    std::uint64_t count = 0;
    const __m256i target = _mm256_set1_epi8(byte);
    const __m256i zero = _mm256_setzero_si256();
    while (end - p >= 32 * 32) {
        __m256i counters = zero;
        for (int i = 0; i < 255 && end - p >= 32; ++i, p += 32) {
            const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            counters = _mm256_sub_epi8(counters, _mm256_cmpeq_epi8(chunk, target));
        }
        const __m256i sums = _mm256_sad_epu8(counters, zero);
        count += static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 0)) + static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 1)) +
                 static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 2)) + static_cast<std::uint64_t>(_mm256_extract_epi64(sums, 3));
    }
    for (; end - p >= 32; p += 32) count += static_cast<std::uint64_t>(__builtin_popcount(ByteMask(p, target)));
    if (p < end) {
        const int seen = static_cast<int>(32 - (end - p));  // bytes of the last 32 counted already
        count += static_cast<std::uint64_t>(__builtin_popcount(ByteMask(end - 32, target) >> seen));
    }
    return count;
}
#endif

std::uint64_t CountByte(const char* p, const char* end, char byte) {
    std::uint64_t count = 0;
#if defined(ORV_HAVE_AVX2_PATH)
    if (HasAvx2() && end - p >= 32) return CountByteWide(p, end, byte);
#endif
#if defined(__SSE2__)
    const __m128i target = _mm_set1_epi8(byte);
    const __m128i zero = _mm_setzero_si128();
    // Byte-wise counters go negative by one per hit; folded into the total before they wrap.
    while (end - p >= 16) {
        __m128i counters = _mm_setzero_si128();
        for (int i = 0; i < 255 && end - p >= 16; ++i, p += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(chunk, target));
        }
        const __m128i sums = _mm_sad_epu8(counters, zero);
        count += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; p < end; ++p) count += *p == byte;
    return count;
}

constexpr char kCtrlZ = 26;

// The rest of FindTextEnd once a CR or zero byte has been seen: only the Ctrl-Z matters.
const char* FindCtrlZ(const char* p, const char* end) {
    const void* z = std::memchr(p, kCtrlZ, static_cast<std::size_t>(end - p));
    return z ? static_cast<const char*>(z) : end;
}

// Byte by byte from where FindTextEnd's quick test saw a CR, a zero or a Ctrl-Z (or from its
// last few bytes).
const char* ResolveTextEnd(const char* p, const char* end, bool& crOrZero) {
    for (const char* q = p; q < end; ++q) {
        if (*q == kCtrlZ) return q;
        if (*q == '\r' || *q == '\0') {
            crOrZero = true;
            return FindCtrlZ(q + 1, end);
        }
    }
    return end;
}

#if defined(ORV_HAVE_AVX2_PATH)
// Skips 64 bytes per step while none of them is a CR, a zero or a Ctrl-Z; returns where it
// stopped: at the step that holds one, or before the last 63 bytes or fewer.
__attribute__((target("avx2"))) const char* SkipPlainWide(const char* p, const char* end) {
    const __m256i z = _mm256_set1_epi8(kCtrlZ);
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i zero = _mm256_setzero_si256();
    for (; end - p >= 64; p += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        const __m256i hits = _mm256_or_si256(
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(a, z), _mm256_cmpeq_epi8(a, cr)), _mm256_cmpeq_epi8(a, zero)),
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(b, z), _mm256_cmpeq_epi8(b, cr)), _mm256_cmpeq_epi8(b, zero)));
        if (!_mm256_testz_si256(hits, hits)) break;
    }
    return p;
}
#endif

}  // namespace

const char* FindTextEnd(const char* p, const char* end, bool& crOrZero) {
#if defined(ORV_HAVE_AVX2_PATH)
    if (HasAvx2()) p = SkipPlainWide(p, end);
#endif
    // The same 32 bytes at a time: the whole text without AVX2, the rest of it with.
#if defined(__SSE2__)
    const __m128i z = _mm_set1_epi8(kCtrlZ);
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    for (; end - p >= 32; p += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, z), _mm_cmpeq_epi8(a, cr)), _mm_cmpeq_epi8(a, zero)),
                         _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, z), _mm_cmpeq_epi8(b, cr)), _mm_cmpeq_epi8(b, zero)));
        if (_mm_movemask_epi8(hits)) break;
    }
#endif
    return ResolveTextEnd(p, end, crOrZero);
}

const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)));
        if (mask) return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    for (; p < end; ++p)
        if (IsLineEnd(*p)) return p;
    return end;
}

const char* FindLastLineEnd(const char* begin, const char* p) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; p - begin >= 16; p -= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 16));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)));
        if (mask) return p - 16 + (31 - __builtin_clz(static_cast<unsigned>(mask)));
    }
#endif
    while (p > begin)
        if (IsLineEnd(*--p)) return p;
    return nullptr;
}

const char* FindLineFeed(const char* p, const char* end) {
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    return lf ? static_cast<const char*>(lf) : end;
}

const char* FindLastLineFeed(const char* begin, const char* p) {
    return static_cast<const char*>(::memrchr(begin, '\n', static_cast<std::size_t>(p - begin)));
}

std::uint64_t CountLineFeeds(const char* p, const char* end) { return CountByte(p, end, '\n'); }

bool HoldsCROrZero(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    for (; end - p >= 64; p += 64) {
        __m128i hits = zero;
        for (int i = 0; i < 64; i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, zero)));
        }
        if (_mm_movemask_epi8(hits)) return true;
    }
#endif
    for (; p < end; ++p)
        if (*p == '\r' || *p == '\0') return true;
    return false;
}

std::uint64_t CountLineEnds(const char* p, const char* end) {
    if (p >= end) return 0;
    const std::size_t n = static_cast<std::size_t>(end - p);
    if (!std::memchr(p, '\r', n)) return CountByte(p, end, '\n');
    std::uint64_t count = 0;
    for (const char* q = p; q < end; ++q) {
        if (*q == '\r') ++count;
        else if (*q == '\n' && (q == p || q[-1] != '\r')) ++count;
    }
    return count;
}

}  // namespace orv
