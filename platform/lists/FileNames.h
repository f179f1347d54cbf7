#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// The names of the files in `directory` that a file list shows: regular files and links to
// them (read-only ones too) whose name is not hidden (no leading ".") and matches one of the
// masks of `masks` (separated by ";", see MatchesMask). No directories, devices, FIFOs or
// sockets. Each name comes once, in the order of CompareNames. Throws orv::Exception naming
// the directory and the reason when it cannot be read.
std::vector<std::string> ListFileNames(const std::string& directory, std::string_view masks);

}  // namespace orv
