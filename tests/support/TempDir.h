#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace orv::test {

// The whole content of a file, as bytes; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

// A temporary directory removed with everything in it when the object goes. Paths are bytes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Path of `relative` below the directory.
    std::string operator/(std::string_view relative) const;
    // Writes a file (creating parent directories) and returns its full path.
    std::string Write(std::string_view relative, std::string_view content) const;
    // Makes a directory (and its parents) and returns its full path.
    std::string MakeDir(std::string_view relative) const;

private:
    std::string path_;
};

}  // namespace orv::test
