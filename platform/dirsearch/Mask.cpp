#include "platform/dirsearch/Mask.h"

#include <cstddef>

namespace orv {
namespace {

unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Length of the character at `pos`: a whole valid UTF-8 sequence, otherwise one byte.
std::size_t CharLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;       // no overlong forms
        if (lead == 0xED) high = 0x9F;      // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 1;
    }
    if (pos + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if (i == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 1;
    }
    return length;
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
    if (mask.empty()) return false;
    if (mask == "*.*") return true;

    // Greedy matching that backtracks only to the latest "*": linear in practice, no
    // recursion, and "*" always gives up whole characters.
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && mask[m] == '?') {
            n += CharLength(name, n);
            ++m;
        } else if (m < mask.size() && Lower(static_cast<unsigned char>(mask[m])) ==
                                          Lower(static_cast<unsigned char>(name[n]))) {
            ++n;
            ++m;
        } else if (starMask != std::string_view::npos) {
            starName += CharLength(name, starName);
            n = starName;
            m = starMask + 1;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace orv
