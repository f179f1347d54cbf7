#pragma once
#include <string>
#include <vector>

namespace orv {

// The names of the subdirectories of `directory` that are not hidden (no leading "."),
// symbolic links to directories included, in the order of CompareNames (ASCII case ignored,
// ties in byte order). Throws orv::Exception naming the directory and the reason when it
// cannot be read.
std::vector<std::string> ListSubdirectories(const std::string& directory);

}  // namespace orv
