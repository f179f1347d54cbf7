#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text rules of a private-profile file, on the file's bytes in memory: sections in
// brackets, "key=value" lines, ";" comments. Names compare without regard to ASCII case;
// the first of duplicate sections or keys wins.
namespace orv::ini {

// The value of `key` in `section`: blanks around it trimmed, one pair of matching quotes
// removed, not cut. Empty when the key is missing.
std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key);

// `text` with `key` of `section` set to `value`. A present value is replaced in place; a
// missing key goes after the last key of its section, a missing section at the end. Every
// other byte stays as it was. The value is quoted when it would not read back unchanged.
std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value);

// Whether a section, key and value can be stored without breaking the file's lines.
bool CanStore(std::string_view section, std::string_view key, std::string_view value);

// A 32-bit integer: leading blanks, an optional sign, then decimal digits, or hexadecimal
// digits after "$"; or hexadecimal digits after "0x" as the first two characters. Empty for
// anything else or a number outside 32 bits.
std::optional<std::int32_t> ParseInteger(std::string_view text);

}  // namespace orv::ini
