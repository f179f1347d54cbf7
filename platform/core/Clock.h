#pragma once
#include <ctime>

namespace orv {

// The system clock as local wall-clock time, to the millisecond.
struct TLocalTime {
    std::tm tm{};
    int millisecond = 0;
};

TLocalTime Now();

// Tests put a clock of their own in place of the system's; nullptr brings it back.
using TClockSource = TLocalTime (*)();
void SetClockSource(TClockSource source);

}  // namespace orv
