#pragma once
#include <string>

namespace orv {

// The process's current directory: absolute and normal, as the kernel names it; "/" when it
// has none that can be named (removed, or out of reach).
std::string CurrentDirectory();

}  // namespace orv
