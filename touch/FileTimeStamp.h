#pragma once
#include <ctime>
#include <string>

#include "platform/regional/Regional.h"

// Setting one file's modification time from a stamp text.

struct TStampResult {
    enum Kind { NotOpened, Stamped, Refused } kind;
    int error = 0;  // errno of the refusal
};

// Opens the file for reading (regular files only; never blocks), converts the stamp text
// (also when the open failed, so a bad text raises at once), sets the modification time
// through the descriptor with the access time left alone, and closes on every path.
// Throws orv::Exception when the text does not convert.
TStampResult StampFile(const std::string& fullPath, const std::string& stampText,
                       const orv::TFormatSettings& settings, const std::tm& today);

// The directory, "/" unless it already ends in one, and the entry's bytes; never cut.
std::string FullPath(const std::string& directory, const std::string& entry);
