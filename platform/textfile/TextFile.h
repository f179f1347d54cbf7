#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/ShortString.h"

namespace orv {

// A text file read front to back through a fixed buffer, by the suite's line rules:
// - a line ends at CR, at LF, or at CR LF (one line end); the physical end ends the last line,
//   and a file that ends with a line end has no empty line after it;
// - Ctrl-Z (26) ends the text wherever it stands, also in the skipped rest of a long line;
// - a line is read in its first 255 bytes, the rest of it skipped; a zero byte ends the text
//   of its line (the line still counts);
// - a read error ends the text where it happens, as if the file ended there.
// Only regular files open: a FIFO or a device would block or never end. Use either the line
// calls or the buffer calls on one file, not both.
class TTextFile {
public:
    static constexpr std::size_t kBufferSize = 64 * 1024;
    static constexpr std::size_t kLineMax = kShortStringMax;
    using TReadFunction = ssize_t (*)(int fd, void* buffer, std::size_t count);

    TTextFile() = default;
    ~TTextFile();
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    // False when the path cannot be opened for reading or is not a regular file.
    bool Open(const std::string& path);
    // The same for `name` relative to the open directory `directoryFd` (AT_FDCWD: the
    // current directory), which spares the lookup of the whole path.
    bool OpenAt(int directoryFd, const std::string& name);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // True when no line is left; reads ahead as needed.
    bool Eof();
    // Reads the next line into `line` (kLineMax + 1 bytes), NUL-terminated, and skips the rest
    // of it with its line end. Returns the length of its text (up to the first zero byte).
    std::size_t ReadLine(char* line);

    // Buffer at a time: keeps the last `keep` bytes (at most kLineMax) of the buffered text
    // in front, appends what one read brings, and returns all of it, cut at a Ctrl-Z.
    std::string_view Refill(std::size_t keep);
    // No more bytes will come: the end, a Ctrl-Z or a read error was reached.
    bool AtEnd() const { return atEnd_; }
    // The text the last Refill returned holds no CR and no zero byte: LF is its only line end
    // and no line's text is cut short (seen in the same pass that looks for a Ctrl-Z).
    bool Plain() const { return plain_; }
    // A read error ended the text.
    bool Failed() const { return failed_; }

    // Replaces the read(2) that every file uses (nullptr restores it), so that tests can
    // make reads fail.
    static void SetReadFunction(TReadFunction read);

    // Called after every read from the file: lets a caller keep its window painted while a
    // large file is read, without handling any other message.
    void SetReadHook(std::function<void()> hook) { readHook_ = std::move(hook); }

private:
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0;  // next byte for the line calls
    std::size_t end_ = 0;  // end of the buffered text
    bool atEnd_ = true;    // nothing is open
    bool failed_ = false;
    bool skipLF_ = false;  // the last line ended with a CR: an LF right after it belongs to it
    bool plain_ = true;    // [0, end_) holds no CR and no zero byte
    std::function<void()> readHook_;
    std::uint64_t unread_ = 0;  // bytes of the size at opening not read yet; 0: unknown or done
};

}  // namespace orv
