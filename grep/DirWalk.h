#pragma once
// The directory walker: files a mask selects, depth first, with a callback per file and per
// subdirectory.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dirsearch/DirSearch.h"

namespace orv {

// Called with an entry's full path and its search record, both lent for the call; true
// lets the walk go on. An empty callback counts as one that answers true.
using TWalkEvent = std::function<bool(const std::string& Path, const TSearchRec& Rec)>;

// Walks StartDir ("/" is added when missing; "" becomes "/"): in each directory, one pass
// per mask of Masks (split at ";"; an empty text means "*.*") calls OnFile for each file
// the mask selects, so a file two masks select comes twice; then, when Recurse is set,
// each subdirectory is announced to OnDirectory with its path ending in "/" and walked.
// Hidden and system entries are skipped; names are kept exactly as the directory holds
// them. Paths that would not fit PATH_MAX are left out. Stops at the first false and
// returns the number of OnFile calls that answered true. Shows the hourglass meanwhile
// and the default cursor after, also when a callback's exception passes through.
std::int32_t WalkDirectory(const std::string& StartDir, const std::string& Masks, bool Recurse,
                           const TWalkEvent& OnDirectory, const TWalkEvent& OnFile);

// The state of one walk and its steps; WalkDirectory is the entry point.
struct TWalkContext {
    std::string StartDir;  // ends in "/"
    std::string Masks;
    bool Recurse = false;
    TWalkEvent OnDirectory;
    TWalkEvent OnFile;
    std::int32_t FileCount = 0;
    std::vector<std::string> MaskList;  // in the order of the text, empty and repeated ones kept
};

// Fills MaskList from Masks and sets FileCount to 0.
void SplitMasks(TWalkContext& Context);
// Each returns false when a callback has stopped the walk.
bool VisitDirectory(TWalkContext& Context, const std::string& Dir);
bool VisitFiles(TWalkContext& Context, const std::string& Dir, const std::string& Mask);
bool VisitSubdirectories(TWalkContext& Context, const std::string& Dir);

}  // namespace orv
