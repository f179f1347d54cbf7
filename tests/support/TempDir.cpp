#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orv::test {
namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    // Directories made unreadable or unwritable by a test must still go.
    chmod(path, 0700);
    return remove(path);
}

void MakeParents(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TempDir::TempDir() {
    path_ = "/tmp/orv-test-XXXXXX";
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make a temporary directory");
}

// nftw keeps at most this many directories open and reopens the others by path, so the tree
// still goes in a test that runs under a low open-file limit (or walks thousands of levels).
constexpr int kRemovalDescriptors = 4;

TempDir::~TempDir() {
    // Restore permissions top-down first so the walk below can enter every directory.
    nftw(path_.c_str(), [](const char* p, const struct stat* st, int type, struct FTW*) {
        if (type == FTW_D || type == FTW_DNR) chmod(p, 0700);
        (void)st;
        return 0;
    }, kRemovalDescriptors, FTW_PHYS);
    nftw(path_.c_str(), RemoveEntry, kRemovalDescriptors, FTW_DEPTH | FTW_PHYS);
}

std::string TempDir::operator/(std::string_view relative) const {
    return path_ + "/" + std::string(relative);
}

std::string TempDir::Write(std::string_view relative, std::string_view content) const {
    const std::string path = *this / relative;
    MakeParents(path);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot write " + path);
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n <= 0) { close(fd); throw std::runtime_error("cannot write " + path); }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return path;
}

std::string TempDir::MakeDir(std::string_view relative) const {
    const std::string path = *this / relative;
    MakeParents(path + "/");
    return path;
}

}  // namespace orv::test
