#include "platform/core/NameOrder.h"

#include <algorithm>
#include <cstring>

namespace orv {
namespace {

inline unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = Folded(a[i]), y = Folded(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int bytes = std::memcmp(a.data(), b.data(), common);
    return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

}  // namespace orv
