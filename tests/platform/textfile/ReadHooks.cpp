/*
 * Stands between the text reader and read(2), either splitting the input into uneven pieces or
 * cutting it off with an error. Destroying a hook passes null rather than the function set before
 * it, so hooks must not be nested.
 */
#include "tests/platform/textfile/ReadHooks.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/textfile/TextFile.h"

namespace orv::test {
namespace {
std::size_t gBytesLeft = 0;
}

ssize_t TrickleRead(int fd, void* buffer, std::size_t count) {
    // 1 to 97 bytes, in a fixed order, so that boundaries fall everywhere.
    static unsigned state = 1;
    state = state * 1103515245u + 12345u;
    return ::read(fd, buffer, std::min<std::size_t>(count, 1 + (state >> 16) % 97));
}

void FailReadsAfter(std::size_t bytes) { gBytesLeft = bytes; }

ssize_t FailingRead(int fd, void* buffer, std::size_t count) {
    if (gBytesLeft == 0) {
        errno = EIO;
        return -1;
    }
    // With 6 bytes left, a larger request gets at most 6; the failure comes on a call made once
    // they are used up.
    const ssize_t n = ::read(fd, buffer, std::min(count, gBytesLeft));
    if (n > 0) gBytesLeft -= static_cast<std::size_t>(n);
    return n;
}

TReadHook::TReadHook(ssize_t (*read)(int, void*, std::size_t)) { TTextFile::SetReadFunction(read); }
TReadHook::~TReadHook() { TTextFile::SetReadFunction(nullptr); }

}  // namespace orv::test
