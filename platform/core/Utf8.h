#pragma once
#include <cstddef>
#include <string_view>

namespace orv {

// The suite's one UTF-8 rule. A sequence is valid when it is the shortest form of a code point
// up to U+10FFFF that is no surrogate; overlong forms, surrogates and stray bytes are not, and
// whoever reads text as characters counts each of their bytes as a character of its own.

// Length of the valid UTF-8 sequence that starts at `p` (with `n` bytes available), or 0.
inline std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t n) {
    if (n == 0) return 0;
    const unsigned char lead = p[0];
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {     // C0 and C1 start only overlong forms
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;        // overlong below U+0800
        else if (lead == 0xED) high = 0x9F;  // surrogates U+D800..U+DFFF
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;        // overlong below U+10000
        else if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (n < length || p[1] < low || p[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    return length;
}

inline std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
    return Utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data()) + pos, text.size() - pos);
}

// True when every byte of the text belongs to a valid sequence.
inline bool IsValidUtf8(const char* text, std::size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(p + i, n - i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

inline bool IsValidUtf8(std::string_view text) { return IsValidUtf8(text.data(), text.size()); }

}  // namespace orv
