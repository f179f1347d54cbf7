/*
 * Reads the time from the installed source, or from the system clock when there is none.
 */
#include "platform/core/Clock.h"

#include <time.h>

namespace orv {
namespace {
TClockSource clockSource = nullptr;
}  // namespace

TLocalTime Now() {
    if (clockSource) return clockSource();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    TLocalTime local;
    localtime_r(&now.tv_sec, &local.tm);
    // Rounds down, so the result stays within 0..999.
    local.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return local;
}

void SetClockSource(TClockSource source) { clockSource = source; }

}  // namespace orv
