#include "platform/dirsearch/OpenFileLimit.h"

#include <sys/resource.h>

namespace orv {

std::uint64_t RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur != limit.rlim_max) {
        rlimit wanted = limit;
        wanted.rlim_cur = limit.rlim_max;
        // An unlimited hard limit is refused for descriptors (the kernel caps them at
        // fs.nr_open); its default is then the most we can have.
        if (setrlimit(RLIMIT_NOFILE, &wanted) != 0 && limit.rlim_max == RLIM_INFINITY) {
            wanted.rlim_cur = 1 << 20;
            setrlimit(RLIMIT_NOFILE, &wanted);
        }
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur;
}

}  // namespace orv
