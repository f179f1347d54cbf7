#pragma once
// Small helpers for building test trees with special entries, and for running a check
// with the privileges of an ordinary user (CI runs as root, who is refused nothing).
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace orv::test {

inline void MakeFifo(const std::string& path) {
    if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path);
}

// A bound Unix socket; the descriptor is closed again, the socket entry stays.
inline void MakeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
    if (!bound) throw std::runtime_error("bind " + path);
}

inline void Link(const std::string& target, const std::string& path) {
    if (symlink(target.c_str(), path.c_str()) != 0) throw std::runtime_error("symlink " + path);
}

inline void SetMode(const std::string& path, mode_t mode) {
    if (chmod(path.c_str(), mode) != 0) throw std::runtime_error("chmod " + path);
}

inline int CountOpenFds() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

// In a child process that will only exit: becomes the user nobody when running as root,
// so that permission bits refuse access. False when the privileges could not be dropped.
inline bool BecomeOrdinaryUser() {
    if (geteuid() != 0) return true;
    constexpr uid_t kNobody = 65534;
    return setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
           setresuid(kNobody, kNobody, kNobody) == 0 && geteuid() == kNobody;
}

}  // namespace orv::test
