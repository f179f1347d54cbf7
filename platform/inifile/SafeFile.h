#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace orv::inifile {

// The content of `path` when it is a regular file that can be read; empty otherwise
// (missing, unreadable, a directory, a FIFO or a device, which is never opened for reading
// in a way that could block).
std::string ReadRegularFile(const std::string& path);

// Replaces the content of the regular file at `path` (or of the file a symlink there points
// to) with change(current content), without ever leaving a half-written file or losing a
// change that another process makes at the same moment: under an exclusive lock on
// "<path>.lock" (beside the name, not the link's target), the current file is read, the new content goes to a uniquely named
// file in the same directory, is flushed to disk and renamed over the file, which keeps its
// mode and owner. A missing file starts empty. Returns false, with the file untouched, when
// the update is refused: a file that is not regular, cannot be read or written, is marked
// read-only or belongs to another user; a directory that refuses the new file; a full disk; a
// link to a missing file in another directory; a lock that another process holds for more
// than a few seconds. A target that is not a regular file is refused
// before anything is created.
bool RewriteFile(const std::string& path, const std::function<std::string(std::string_view)>& change);

// Makes `dir` and its missing parents with mode 0700. True when it is a directory after.
bool MakeDirectories(const std::string& dir);

}  // namespace orv::inifile
