#pragma once
#include <QString>

#include <string>

#include "platform/inifile/IniFile.h"

// The program's settings in OrvGrep.ini: which keys, their defaults, and the first run's
// greeting. One object is one reading (with the first-run write) or one saving; it holds
// only the file's name, so every read and write goes to the file at once.
class TGrepSettings {
public:
    TGrepSettings();

    // "Name" of "Product" is missing or holds exactly "New".
    bool IsFirstRun();
    bool CaseMatch();
    bool RecurseSubdirs();
    // The viewer program; "Notepad.exe" when the key is missing.
    std::string Browser();

    // Writes the application title as "Name" of "Product", then shows the welcome message.
    // A refused write throws before the message shows.
    void Welcome();

    // Writes the three values in this order; a refused write throws and leaves the rest unwritten.
    void Save(bool CaseMatch, bool RecurseSubdirs, const std::string& Browser);

private:
    orv::TIniFile file_;
};
