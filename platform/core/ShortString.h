#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

// Texts such as captions, settings and line nodes keep the 255-byte limit of the suite's
// short strings. Paths never do: they are bytes of any length and are never cut.
inline constexpr std::size_t kShortStringMax = 255;

// The longest prefix of `text` of at most `maxBytes` bytes that does not end inside a
// valid UTF-8 sequence. Bytes that are not valid UTF-8 count as single characters.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes = kShortStringMax);

// Upper-cases the ASCII letters a..z only; every other byte stays as it is.
void FoldCase(char* text, std::size_t length);
void FoldCase(std::string& text);

}  // namespace orv
