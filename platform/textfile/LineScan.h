#pragma once
#include <cstddef>
#include <cstdint>

namespace orv {

// Byte scans for text read by the suite's line rules (a line ends at CR, LF or CR LF).

// The first CR or LF in [p, end), or end.
const char* FindLineEnd(const char* p, const char* end);

// The last CR or LF in [begin, p), or nullptr.
const char* FindLastLineEnd(const char* begin, const char* p);

// The number of line ends in [p, end), a CR LF counting once. The range should neither start
// with the LF of a CR LF nor end between its two bytes.
std::uint64_t CountLineEnds(const char* p, const char* end);

// The same three for text known to hold no CR, where LF is the only line end.
const char* FindLineFeed(const char* p, const char* end);
const char* FindLastLineFeed(const char* begin, const char* p);
std::uint64_t CountLineFeeds(const char* p, const char* end);

// Whether [p, end) holds a CR or a zero byte.
bool HoldsCROrZero(const char* p, const char* end);

// The first Ctrl-Z (26) in [p, end), or end; sets `crOrZero` when a CR or a zero byte stands
// before it. One pass for both, as text is read.
const char* FindTextEnd(const char* p, const char* end, bool& crOrZero);

}  // namespace orv
