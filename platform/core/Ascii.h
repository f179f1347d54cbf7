#pragma once
#include <cstddef>
#include <string_view>

namespace orv {

// The suite ignores case for the ASCII letters only: every other byte, UTF-8 or not, stays.
constexpr unsigned char AsciiUpper(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
constexpr unsigned char AsciiLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
constexpr char AsciiUpper(char c) { return static_cast<char>(AsciiUpper(static_cast<unsigned char>(c))); }
constexpr char AsciiLower(char c) { return static_cast<char>(AsciiLower(static_cast<unsigned char>(c))); }

constexpr bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

}  // namespace orv
