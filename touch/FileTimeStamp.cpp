#include "touch/FileTimeStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "touch/Stamp.h"

namespace {

// Closes the descriptor when the stamp is done, also when the conversion throws.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) {
        // Linux has no share modes: this open takes no lock and denies nobody.
        // O_NONBLOCK keeps a FIFO or a device that replaced the file from holding the run.
        fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat info;
        if (fd_ >= 0 && (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) Close();
    }
    ~OpenFile() { Close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Fd() const { return fd_; }

private:
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

}  // namespace

TStampResult StampFile(const std::string& fullPath, const std::string& stampText,
                       const orv::TFormatSettings& settings, const std::tm& today) {
    const OpenFile file(fullPath);
    const TStampTime time = StrToDateTime(stampText, settings, today);
    if (file.Fd() < 0) return {TStampResult::NotOpened};
    const timespec times[2] = {{0, UTIME_OMIT}, {StampToTimeT(time), 0}};
    if (futimens(file.Fd(), times) != 0) return {TStampResult::Refused, errno};
    return {TStampResult::Stamped};
}

std::string FullPath(const std::string& directory, const std::string& entry) {
    std::string path = directory;
    if (path.empty() || path.back() != '/') path += '/';
    return path + entry;
}
