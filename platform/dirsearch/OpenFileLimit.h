#pragma once
#include <cstdint>

namespace orv {

// A walk keeps one directory open per level, so deep trees need more descriptors than the
// usual soft limit of 1024. Raises the soft limit of open files to the hard limit and
// returns the soft limit now in effect (0 when it cannot be read). Called at start-up.
std::uint64_t RaiseOpenFileLimit();

}  // namespace orv
