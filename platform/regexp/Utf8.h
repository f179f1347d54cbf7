#pragma once
#include <cstddef>
#include <string>

namespace orv::regexp {

// Text is bytes. A valid UTF-8 sequence is one unit (its code point); every byte that is not
// part of a valid sequence is a unit of its own, numbered kRawByteBase + byte so that it stays
// distinct from every character of the text. The range is the end of plane 16 (private use).
inline constexpr char32_t kRawByteBase = 0x10FF00;

inline bool IsRawByteUnit(char32_t unit) { return unit >= kRawByteBase + 0x80 && unit <= 0x10FFFF; }

// Decodes the unit at `p` (valid sequences by orv::Utf8SequenceLength) and stores its length in bytes into `length` (at least 1).
char32_t DecodeUnit(const unsigned char* p, std::size_t n, std::size_t& length);

void AppendUtf8(std::string& out, char32_t codePoint);

// Writes the text with every raw byte replaced by the UTF-8 form of its unit, so that a UTF-8
// matcher sees each of them as one character. `out` needs room for 4 * n bytes; returns the
// length written.
std::size_t MapRawBytes(const char* text, std::size_t n, char* out);

}  // namespace orv::regexp
