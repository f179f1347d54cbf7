#pragma once
// The directory walker: files a mask selects, depth first, with a callback per file and per
// subdirectory. It opens no file and knows nothing of what the callbacks do.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/dirsearch/DirSearch.h"

namespace orv {

// Called with an entry's full path and its search record, both lent for the call; true
// lets the walk go on. An empty callback counts as one that answers true.
// A file's record holds its name and type bits only (see faNoDetails), and its
// DirectoryFd() opens the file relative to its directory during the call; a
// subdirectory's record is complete.
using TWalkEvent = std::function<bool(const std::string& Path, const TSearchRec& Rec)>;

// Walks StartDir ("/" is added when missing; "" becomes "/"): in each directory, one pass
// per mask of Masks (split at ";"; an empty text means "*.*") calls OnFile for each file
// the mask selects, so a file two masks select comes twice; then, when Recurse is set,
// each subdirectory is announced to OnDirectory with its path ending in "/" and walked.
// Hidden and system entries are skipped; names are kept exactly as the directory holds
// them. Paths that would not fit PATH_MAX are left out. Stops at the first false and
// returns the number of OnFile calls that answered true. Shows the hourglass meanwhile
// and the default cursor after, also when a callback's exception passes through.
//
// A directory is entered beneath the start directory with no symbolic link anywhere on
// the way, so a directory swapped for a link after it was listed is never followed out of
// the tree. At most three directories are open at any time, whatever the depth: a level's
// subdirectories are listed and the level closed before they are walked. A directory
// that cannot be opened for lack of descriptors throws orv::Exception rather than being
// left out; any other failure to open one leaves it out without a word.
std::int32_t WalkDirectory(const std::string& StartDir, const std::string& Masks, bool Recurse,
                           const TWalkEvent& OnDirectory, const TWalkEvent& OnFile);

}  // namespace orv
