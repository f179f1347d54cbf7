#include "platform/dirsearch/Mask.h"

#include <cstddef>

#include "platform/core/Ascii.h"
#include "platform/core/Utf8.h"

namespace orv {
namespace {

// Length of the character at `pos`: a whole valid UTF-8 sequence, otherwise one byte.
std::size_t CharLength(std::string_view text, std::size_t pos) {
    const std::size_t length = Utf8SequenceLength(text, pos);
    return length != 0 ? length : 1;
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
        } else if (m < mask.size() && AsciiLower(mask[m]) == AsciiLower(name[n])) {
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

std::vector<std::string_view> SplitMasks(std::string_view masks) {
    std::vector<std::string_view> parts;
    for (std::size_t semicolon; (semicolon = masks.find(';')) != std::string_view::npos;
         masks.remove_prefix(semicolon + 1))
        parts.push_back(masks.substr(0, semicolon));
    parts.push_back(masks);
    return parts;
}

}  // namespace orv
