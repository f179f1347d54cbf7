#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orv {

// Attribute bits of a directory entry.
inline constexpr std::uint8_t faReadOnly = 0x01;   // the user may not write the file
inline constexpr std::uint8_t faHidden = 0x02;     // the name begins with "." (not "." or "..")
inline constexpr std::uint8_t faSysFile = 0x04;    // not a plain file or directory, or on a pseudo file system
inline constexpr std::uint8_t faVolumeID = 0x08;   // never set: Linux has no volume-label entries
inline constexpr std::uint8_t faDirectory = 0x10;
inline constexpr std::uint8_t faArchive = 0x20;    // every regular file
inline constexpr std::uint8_t faAnyFile = 0x3F;
// A request bit, never an entry's: only entries with faDirectory come. Lets a search for
// subdirectories pass over files and links without looking at each one.
inline constexpr std::uint8_t faDirectoriesOnly = 0x40;
// A request bit: the caller reads only the names and the type bits (hidden, system,
// directory, archive). A plain file that the directory already lists as one is then not
// looked at: its Time and Size stay 0 and it never has faReadOnly, and a single file
// mounted over it from a pseudo file system is not told apart (a reader that takes only
// regular files still decides for itself). Saves a system call per file for a caller that
// opens the file anyway.
inline constexpr std::uint8_t faNoDetails = 0x80;

// One entry of a directory search. A search owns its record from FindFirst to FindClose
// (or the record's end); the record is move-only because it holds the open directory.
struct TSearchRec {
    std::uint8_t Attr = 0;
    std::int64_t Time = 0;  // last write, seconds since the epoch
    std::int64_t Size = 0;  // bytes
    std::string Name;       // the entry's name as the directory holds it (bytes)

    struct State;
    std::unique_ptr<State> FindState;  // the search's own progress; nothing else touches it

    TSearchRec();
    ~TSearchRec();
    TSearchRec(TSearchRec&&) noexcept;
    TSearchRec& operator=(TSearchRec&&) noexcept;

    // The descriptor of the directory the search is reading, so that the caller can open
    // the entry relative to it (openat) instead of by its whole path; -1 without a search.
    // Valid until the next FindNext or FindClose.
    int DirectoryFd() const;
};

// Starts a search of `dir` (ending in "/", or empty for the current directory) for the
// names that `mask` selects (see MatchesMask). An entry comes when each of its hidden,
// system and directory bits is also set in `attr`; read-only and archive do not matter.
// So faArchive yields exactly the plain, read-only and archive files, and faDirectory adds
// the directories that are neither hidden nor system, "." and ".." included. Entries come
// one at a time in the directory's own order.
//
// A regular file the user may not write (by its mode bits, or on a read-only mount) is
// read-only; root may write every file.
//
// Symbolic links take the type of their target: a link to a regular file is that file;
// a link to a directory or to anything else, and a dangling one, is a system entry, so a
// walk never follows one into a loop. Everything on a pseudo file system (proc, sysfs,
// ...) is a system entry: reading there can block or never end.
//
// Returns 0 with the first entry in `rec`; otherwise a negative errno (-ENOENT when
// nothing, or nothing more, matches) and no entry.
int FindFirstIn(const std::string& dir, std::string_view mask, int attr, TSearchRec& rec);

// The same for a directory the caller holds open as `directoryFd`; the search reads
// through a descriptor of its own, so the caller's stays open and keeps its offset.
int FindFirstAt(int directoryFd, std::string_view mask, int attr, TSearchRec& rec);

// The same with directory and mask in one text, split after its last "/".
int FindFirst(const std::string& pathAndMask, int attr, TSearchRec& rec);

// The next entry of the search that `rec` holds, with FindFirst's results.
int FindNext(TSearchRec& rec);

// Ends the search and closes its directory. Harmless on a record without a search.
void FindClose(TSearchRec& rec);

}  // namespace orv
