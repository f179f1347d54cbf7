#pragma once
#include <string>
#include <string_view>

namespace orv {

// Our own layer rather than QSettings: the private-profile rules (writes in place that keep
// comments and every other line, case-blind names) differ from what QSettings writes.
//
// A settings file bound to a name. Every read and every write goes to the file at once;
// the object holds only the name. A name without "/" lives in the user's configuration
// directory ($XDG_CONFIG_HOME, else ~/.config), which the first write creates.
class TIniFile {
public:
    explicit TIniFile(std::string FileName);

    // The value, cut to 255 bytes without splitting a UTF-8 sequence, or `Default` when the
    // key is missing (a key present with an empty value reads as the empty text).
    std::string ReadString(std::string_view Section, std::string_view Key, std::string_view Default);
    // Any integer but 0 is true; a value that is no 32-bit integer reads as `Default`.
    bool ReadBool(std::string_view Section, std::string_view Key, bool Default);

    // Stores the value, adding the key and its section where missing. A refused write throws
    // orv::Exception("Unable to write to <FileName>") and leaves the file as it was.
    void WriteString(std::string_view Section, std::string_view Key, std::string_view Value);
    // Writes "1" or "0".
    void WriteBool(std::string_view Section, std::string_view Key, bool Value);

    const std::string& FileName() const { return fileName_; }
    // The file that the name stands for.
    const std::string& Path() const { return path_; }

private:
    std::string fileName_;
    std::string path_;
    std::string configDir_;  // empty when the name carries its own directory
};

// The user's configuration directory: $XDG_CONFIG_HOME when it is an absolute path,
// otherwise $HOME/.config (the password database's home when HOME is unset or empty).
std::string ConfigDirectory();

}  // namespace orv
