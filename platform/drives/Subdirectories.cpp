#include "platform/drives/Subdirectories.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/core/Exception.h"
#include "platform/core/NameOrder.h"

namespace orv {
namespace {

[[noreturn]] void Fail(const std::string& directory, int error) {
    throw Exception("Cannot read directory \"" + directory + "\": " + std::strerror(error));
}

bool IsDirectoryEntry(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_DIR) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    // Links count when they lead to a directory; so do entries whose type the file system
    // does not report. Only these cost a stat, relative to the open directory.
    struct stat info {};
    return fstatat(dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::vector<std::string> ListSubdirectories(const std::string& directory) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
    if (!dir) Fail(directory, errno);
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry) {
            if (errno != 0) Fail(directory, errno);
            break;
        }
        if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
        if (IsDirectoryEntry(dir.get(), *entry)) names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}

}  // namespace orv
