/*
 * Compares names in two passes, so that 0 means identical bytes and sorting has one definite
 * result.
 */
#include "platform/core/NameOrder.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Ascii.h"

namespace orv {

int CompareNames(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = AsciiUpper(static_cast<unsigned char>(a[i]));
        const unsigned char y = AsciiUpper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // The sizes are equal here, so `common` covers both names: "README" comes before "readme", as
    // 'R' is the smaller byte.
    const int bytes = std::memcmp(a.data(), b.data(), common);
    return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

}  // namespace orv
