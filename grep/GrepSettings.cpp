/*
 * Maps the program's settings to sections and keys of one ini file, with a default for each key
 * that is absent. Reads and writes pass straight to file_. Welcome stores the application title
 * under the key that IsFirstRun tests, so a later test finds the title there.
 */
#include "grep/GrepSettings.h"

#include "platform/app/Application.h"
#include "platform/core/Bytes.h"

namespace {

constexpr char kSettingsFile[] = "OrvGrep.ini";
constexpr char kProduct[] = "Product";
constexpr char kName[] = "Name";
constexpr char kNewName[] = "New";
constexpr char kDefaults[] = "Defaults";
constexpr char kCaseMatch[] = "Case Match";
constexpr char kRecurseSubdirs[] = "Recurse Subdirs";
constexpr char kPreferences[] = "Preferences";
constexpr char kBrowser[] = "Browser";
constexpr char kDefaultBrowser[] = "Notepad.exe";

}  // namespace

TGrepSettings::TGrepSettings() : file_(kSettingsFile) {}

// The default equals the value compared with, so a missing key reads as "New" and counts as a
// first run.
bool TGrepSettings::IsFirstRun() { return file_.ReadString(kProduct, kName, kNewName) == kNewName; }

bool TGrepSettings::CaseMatch() { return file_.ReadBool(kDefaults, kCaseMatch, false); }

bool TGrepSettings::RecurseSubdirs() { return file_.ReadBool(kDefaults, kRecurseSubdirs, false); }

std::string TGrepSettings::Browser() { return file_.ReadString(kPreferences, kBrowser, kDefaultBrowser); }

void TGrepSettings::Welcome() {
    const QString title = orv::TApplication::Title();
    // Written first: the box below runs its own event loop, and an IsFirstRun call during it
    // already finds the title.
    file_.WriteString(kProduct, kName, orv::Bytes(title));
    orv::TApplication::ShowInformation(QStringLiteral("Welcome to ") + title +
                                       QStringLiteral(". Press the main dialog's About button to obtain") +
                                       QStringLiteral(" informations about application and license."));
}

void TGrepSettings::Save(bool CaseMatch, bool RecurseSubdirs, const std::string& Browser) {
    file_.WriteBool(kDefaults, kCaseMatch, CaseMatch);
    file_.WriteBool(kDefaults, kRecurseSubdirs, RecurseSubdirs);
    file_.WriteString(kPreferences, kBrowser, Browser);
}
