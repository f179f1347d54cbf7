/*
 * Binds a settings file name to a path at construction, then serves each call from the file
 * itself: reads search its whole text, writes hand an edit to RewriteFile. Nothing is cached, so a
 * read sees what other programs have stored since.
 */
#include "platform/inifile/IniFile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/ShortString.h"
#include "platform/inifile/IniText.h"
#include "platform/inifile/SafeFile.h"

namespace orv {
namespace {

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // `pw_dir` may point into `buffer`, so it is copied into the returned string before the buffer
    // goes.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/";
}

}  // namespace

std::string ConfigDirectory() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
    std::string home = HomeDirectory();
    if (home.empty() || home.back() != '/') home += '/';
    return home + ".config";
}

TIniFile::TIniFile(std::string FileName)
    : fileName_(std::move(FileName)) {
    if (fileName_.find('/') == std::string::npos) configDir_ = ConfigDirectory();
    path_ = configDir_.empty() ? fileName_ : configDir_ + "/" + fileName_;
}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Key, std::string_view Default) {
    // A missing or unreadable file reads as empty text and so ends in `Default`.
    const auto value = ini::FindValue(inifile::ReadRegularFile(path_), Section, Key);
    return std::string(CutUtf8(value ? std::string_view(*value) : Default));
}

bool TIniFile::ReadBool(std::string_view Section, std::string_view Key, bool Default) {
    const auto value = ini::FindValue(inifile::ReadRegularFile(path_), Section, Key);
    if (!value) return Default;
    // "true" is no integer and gives `Default`; "$10" gives true.
    const auto number = ini::ParseInteger(*value);
    return number ? *number != 0 : Default;
}

void TIniFile::WriteString(std::string_view Section, std::string_view Key, std::string_view Value) {
    // Order matters: text that cannot be stored is refused before any directory is made, and the
    // directory must exist before RewriteFile puts its lock file there.
    const bool stored = ini::CanStore(Section, Key, Value) &&
                        (configDir_.empty() || inifile::MakeDirectories(configDir_)) &&
                        inifile::RewriteFile(path_, [&](std::string_view current) {
                            // Runs under the lock on freshly read text, so keys another TIniFile
                            // has just stored survive.
                            return ini::SetValue(current, Section, Key, Value);
                        });
    if (!stored) throw Exception("Unable to write to " + fileName_);
}

void TIniFile::WriteBool(std::string_view Section, std::string_view Key, bool Value) {
    WriteString(Section, Key, Value ? "1" : "0");
}

}  // namespace orv
