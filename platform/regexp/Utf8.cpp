#include "platform/regexp/Utf8.h"

#include <cstring>

namespace orv::regexp {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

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

std::size_t ValidSequenceLength(const unsigned char* p, std::size_t n) {
    if (n == 0) return 0;
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;        // no overlong forms
        else if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        else if (c == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (n < length || p[1] < low || p[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(p[i])) return 0;
    return length;
}

char32_t DecodeUnit(const unsigned char* p, std::size_t n, std::size_t& length) {
    length = ValidSequenceLength(p, n);
    switch (length) {
    case 1: return p[0];
    case 2: return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3: return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    case 4:
        return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
               (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    default:
        length = 1;
        return kRawByteBase + p[0];
    }
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    unsigned char bytes[4];
    out.append(reinterpret_cast<const char*>(bytes), EncodeUtf8(codePoint, bytes));
}

bool IsValidUtf8(const char* text, std::size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = ValidSequenceLength(p + i, n - i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::size_t MapRawBytes(const char* text, std::size_t n, char* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    auto* o = reinterpret_cast<unsigned char*>(out);
    std::size_t i = 0, written = 0;
    while (i < n) {
        std::size_t length = ValidSequenceLength(p + i, n - i);
        if (length != 0) {
            std::memcpy(o + written, p + i, length);
            written += length;
            i += length;
        } else {
            written += EncodeUtf8(kRawByteBase + p[i], o + written);
            ++i;
        }
    }
    return written;
}

}  // namespace orv::regexp
