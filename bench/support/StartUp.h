#pragma once
// A program's start-up measured from outside: the benchmark starts itself again as a child
// that opens one program's main window in a directory and reports when a chosen control of
// it is first painted, and what memory the process holds then.
#include <cstdint>
#include <string>

namespace bench {

std::int64_t MonotonicNs();

struct StartUp {
    double seconds = -1;  // from the spawn to the paint; negative when the child failed
    long rssKb = -1;      // VmRSS and VmHWM of the child at the paint
    long hwmKb = -1;
};

// The child's side, for `self --first-paint PROGRAM DIR CONTROL`: PROGRAM is "grep" or "touch";
// CONTROL, whose first paint ends the start-up, is "dirs" for the directory list and anything
// else for the main list (the time-stamp program's file list, the search program's result
// tree). Returns the exit code; prints "<monotonic ns> <VmRSS kB> <VmHWM kB>" at the paint.
int FirstPaintChild(int argc, char** argv, const std::string& program, const std::string& dir,
                    const std::string& control);

// Starts `self` as that child once.
StartUp Start(const char* self, const char* program, const std::string& dir, const char* control);

// The fastest of `rounds` start-ups, with the smallest memory seen (it hardly varies).
StartUp BestStart(int rounds, const char* self, const char* program, const std::string& dir, const char* control);

}  // namespace bench
