#pragma once
// Read functions for orv::TTextFile::SetReadFunction: one that hands out 1 to 97 bytes per
// call (every line end and carry then falls on a buffer boundary somewhere), and one that
// fails with EIO once a given number of bytes has been read.
#include <sys/types.h>

#include <cstddef>

namespace orv::test {

ssize_t TrickleRead(int fd, void* buffer, std::size_t count);

// Makes FailingRead fail after `bytes` bytes (counted over all files).
void FailReadsAfter(std::size_t bytes);
ssize_t FailingRead(int fd, void* buffer, std::size_t count);

// Installs a read function for one scope.
class TReadHook {
public:
    explicit TReadHook(ssize_t (*read)(int, void*, std::size_t));
    ~TReadHook();
};

}  // namespace orv::test
