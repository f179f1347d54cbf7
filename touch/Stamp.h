#pragma once
#include <ctime>
#include <string>

#include "platform/regional/Regional.h"

// The stamp text of a run and its conversion back to a date and time, without widgets.

// A date and a time of day as the stamp text gives them (local wall-clock time).
struct TStampTime {
    int year, month, day, hour, minute, second;
    bool operator==(const TStampTime&) const = default;
};

// "12/26/95 23:0:5": today's date in the short date format, a blank, then hour, minute and
// second joined by the time separator, decimal, no leading zeros, "-" for negatives.
std::string StampText(const orv::TFormatSettings& settings, const std::tm& today, int hour, int minute, int second);

// Reads a stamp text back. The order of day, month and year comes from the first of the
// letters y, m, d in the short date format; with two numbers the year is today's; a year of
// one or two digits lies in today's century. Throws orv::Exception
// ("'<text>' is not a valid date and time") when the text does not convert.
TStampTime StrToDateTime(const std::string& text, const orv::TFormatSettings& settings, const std::tm& today);

// Local wall-clock time in the process's time zone -> time_t, seconds in steps of two
// (59 becomes 58). A time that does not exist that day moves forward by the gap (02:30 ->
// 03:30); one that happens twice takes the earlier instant.
std::time_t StampToTimeT(const TStampTime& time);
