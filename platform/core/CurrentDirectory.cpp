#include "platform/core/CurrentDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace orv {

std::string CurrentDirectory() {
    const std::unique_ptr<char, decltype(&std::free)> path(getcwd(nullptr, 0), &std::free);
    // Older C libraries name a directory outside the process's root "(unreachable)/...".
    if (!path || path.get()[0] != '/') return "/";
    return path.get();
}

}  // namespace orv
