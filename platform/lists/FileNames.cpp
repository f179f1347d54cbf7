#include "platform/lists/FileNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/core/Exception.h"
#include "platform/core/NameOrder.h"
#include "platform/dirsearch/Mask.h"

namespace orv {
namespace {

// Whether the entry's type, as the directory tells it, may be a file's: no stat needed for
// directories and the like, which a big directory may hold by the thousand.
bool MayBeFile(const dirent& entry) {
    return entry.d_type == DT_REG || entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN;
}

bool IsFileEntry(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_REG) return true;
    // A link counts when it leads to a regular file; so does an entry whose type the file
    // system does not report and that is one.
    struct stat info {};
    return fstatat(dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> ListFileNames(const std::string& directory, std::string_view masks) {
    std::vector<std::string_view> parts = SplitMasks(masks);
    std::erase(parts, std::string_view());  // an empty mask selects nothing
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
    if (!dir) throw Exception("Cannot read directory \"" + directory + "\": " + std::strerror(errno));
    std::vector<std::string> names;
    if (parts.empty()) return names;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                throw Exception("Cannot read directory \"" + directory + "\": " + std::strerror(errno));
            break;
        }
        if (entry->d_name[0] == '.' || !MayBeFile(*entry)) continue;  // hidden, "." and ".."; no file
        const std::string_view name(entry->d_name);
        if (std::none_of(parts.begin(), parts.end(), [&](std::string_view mask) { return MatchesMask(name, mask); }))
            continue;
        if (IsFileEntry(dir.get(), *entry)) names.emplace_back(name);
    }
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}

}  // namespace orv
