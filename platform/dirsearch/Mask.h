#pragma once
#include <string_view>
#include <vector>

namespace orv {

// Whether a whole entry name matches a mask. "*" stands for any run of characters, "?" for
// exactly one (a UTF-8 character, or a single byte where the name is not valid UTF-8);
// ASCII letters match regardless of case; every other byte, a blank included, stands for
// itself. "*.*" selects every name, one without a dot included. An empty mask selects
// nothing.
bool MatchesMask(std::string_view name, std::string_view mask);

// The masks of a text that separates them with ";", in their order, empty and repeated ones
// kept; they view `masks`.
std::vector<std::string_view> SplitMasks(std::string_view masks);

}  // namespace orv
