#include "platform/textfile/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/textfile/LineScan.h"

namespace orv {
namespace {

TTextFile::TReadFunction gRead = ::read;

// fstat by its own system call: the C library's goes through fstatat with an empty path,
// which the kernel copies in and looks at first, a cost that shows when files are small.
// Only where the kernel's struct stat is the C library's.
int StatusOf(int fd, struct stat& status) {
#if defined(__x86_64__) && defined(SYS_fstat)
    return static_cast<int>(::syscall(SYS_fstat, fd, &status));
#else
    return ::fstat(fd, &status);
#endif
}

}  // namespace

void TTextFile::SetReadFunction(TReadFunction read) { gRead = read ? read : ::read; }

TTextFile::~TTextFile() { Close(); }

bool TTextFile::Open(const std::string& path) { return OpenAt(AT_FDCWD, path); }

bool TTextFile::OpenAt(int directoryFd, const std::string& path) {
    Close();
    // A zero byte would end the path early and name another file.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize + kLineMax);
    // Not yet known to be a regular file: a terminal must not become the controlling one.
    const int fd = ::openat(directoryFd, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    // The one look at the file: its type and its size for reading come from here.
    struct stat status;
    if (StatusOf(fd, status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    // Most files fit in one buffer: for them the read-ahead hint and the read that only
    // finds the end are system calls for nothing.
    unread_ = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    if (unread_ > kBufferSize) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    fd_ = fd;
    pos_ = end_ = 0;
    atEnd_ = failed_ = skipLF_ = false;
    plain_ = true;
    return true;
}

void TTextFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pos_ = end_ = 0;
    atEnd_ = true;
}

std::string_view TTextFile::Refill(std::size_t keep) {
    char* buffer = buffer_.get();
    if (!buffer) return {};
    keep = std::min({keep, end_, kLineMax});
    std::memmove(buffer, buffer + end_ - keep, keep);
    end_ = keep;
    pos_ = 0;
    // What was kept of plain text is plain; of other text it is looked at again.
    plain_ = plain_ || !HoldsCROrZero(buffer, buffer + keep);
    if (!atEnd_) {
        ssize_t n;
        do n = gRead(fd_, buffer + keep, kBufferSize);
        while (n < 0 && errno == EINTR);
        if (readHook_) readHook_();
        if (n <= 0) {
            atEnd_ = true;
            failed_ = n < 0;
        } else {
            bool crOrZero = false;
            const char* read = buffer + keep;
            const char* textEnd = FindTextEnd(read, read + n, crOrZero);
            if (textEnd < read + n) {  // a Ctrl-Z
                n = textEnd - read;
                atEnd_ = true;
            }
            plain_ = plain_ && !crOrZero;
            end_ += static_cast<std::size_t>(n);
            // The file's size when it was opened has been read: that is its end.
            if (unread_ != 0) {
                unread_ -= std::min<std::uint64_t>(unread_, static_cast<std::uint64_t>(n));
                if (unread_ == 0) atEnd_ = true;
            }
        }
    }
    return {buffer, end_};
}

bool TTextFile::Eof() {
    for (;;) {
        if (pos_ < end_) {
            if (skipLF_) {
                skipLF_ = false;
                if (buffer_[pos_] == '\n') {
                    ++pos_;
                    continue;
                }
            }
            return false;
        }
        if (atEnd_) return true;
        Refill(0);
    }
}

std::size_t TTextFile::ReadLine(char* line) {
    std::size_t n = 0;
    if (!Eof()) {
        for (;;) {
            if (pos_ == end_) {
                if (atEnd_) break;
                Refill(0);
                continue;
            }
            const char* p = buffer_.get() + pos_;
            const char* end = buffer_.get() + end_;
            const char* lineEnd = FindLineEnd(p, end);
            const std::size_t take = std::min(static_cast<std::size_t>(lineEnd - p), kLineMax - n);
            std::memcpy(line + n, p, take);
            n += take;
            if (lineEnd < end) {
                pos_ = static_cast<std::size_t>(lineEnd - buffer_.get()) + 1;
                skipLF_ = *lineEnd == '\r';
                break;
            }
            pos_ = end_;
        }
    }
    line[n] = '\0';
    return ::strnlen(line, n);
}

}  // namespace orv
