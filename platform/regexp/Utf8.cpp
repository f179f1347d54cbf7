/*
 * Converts between bytes and the units that the matcher sees. Decoding and mapping both rely on
 * Utf8SequenceLength to tell valid sequences from raw bytes, so an expression and a line are split
 * into units by the same rule.
 */
#include "platform/regexp/Utf8.h"

#include <cstring>

#include "platform/core/Utf8.h"

namespace orv::regexp {
namespace {

// Writes 1 to 4 bytes, so `out` needs room for 4. The code point is not checked. U+00E9 becomes C3
// A9.
std::size_t EncodeUtf8(char32_t cp, unsigned char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

}  // namespace

char32_t DecodeUnit(const unsigned char* p, std::size_t n, std::size_t& length) {
    length = Utf8SequenceLength(p, n);
    switch (length) {
    case 1: return p[0];
    case 2: return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3: return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    case 4:
        return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
               (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    default:
        // No valid sequence starts here, so one byte is consumed and callers always advance. A
        // lone E9 becomes unit 0x10FFE9.
        length = 1;
        return kRawByteBase + p[0];
    }
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    unsigned char bytes[4];
    // EncodeUtf8 fills the buffer while the arguments are evaluated, before append reads it.
    out.append(reinterpret_cast<const char*>(bytes), EncodeUtf8(codePoint, bytes));
}

std::size_t MapRawBytes(const char* text, std::size_t n, char* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    auto* o = reinterpret_cast<unsigned char*>(out);
    std::size_t i = 0, written = 0;
    while (i < n) {
        std::size_t length = Utf8SequenceLength(p + i, n - i);
        if (length != 0) {
            std::memcpy(o + written, p + i, length);
            written += length;
            i += length;
        } else {
            // A raw byte grows to four bytes, E9 to F4 8F BF A9, which is why `out` needs 4 * n.
            written += EncodeUtf8(kRawByteBase + p[i], o + written);
            ++i;
        }
    }
    return written;
}

}  // namespace orv::regexp
