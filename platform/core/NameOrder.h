#pragma once
#include <string_view>

namespace orv {

// The order of names in the suite's lists: ASCII letters compared without case (as upper
// case), then, between names equal that way, their bytes. Negative, 0 or positive.
int CompareNames(std::string_view a, std::string_view b);

inline bool NameLess(std::string_view a, std::string_view b) { return CompareNames(a, b) < 0; }

}  // namespace orv
