#pragma once
#include <string>

namespace orv {

// The regional date and time settings of the process, in the model the programs use: a
// Gregorian year, ASCII digits, a day/month/year order with one date separator, and on a
// 12-hour clock the marker after the time.
struct TFormatSettings {
    std::string ShortDateFormat = "m/d/yy";  // letters d, m, y (any case), separators as "/"
    char DateSeparator = '/';
    char TimeSeparator = ':';
    bool TwelveHourClock = true;             // false: 24-hour clock
    bool HourLeadingZero = false;
    std::string TimeAMString = "am";
    std::string TimePMString = "pm";

    bool operator==(const TFormatSettings&) const = default;
};

// Read once from the process's LC_TIME locale (call after QApplication's constructor ran
// setlocale); later calls return the same values.
const TFormatSettings& FormatSettings();
void LoadFormatSettings();

// The strings the C library gives for an LC_TIME locale (nl_langinfo and the locale's name).
struct TLangInfo {
    std::string Name;              // setlocale(LC_TIME, nullptr): "C", "de_DE.UTF-8", ...
    std::string DateFormat;        // D_FMT
    std::string TimeFormat;        // T_FMT
    std::string TimeFormatAmPm;    // T_FMT_AMPM, what %r stands for
    std::string AMString;          // AM_STR
    std::string PMString;          // PM_STR
};

// The current LC_TIME locale's strings.
TLangInfo CurrentLangInfo();

// Pure mapping from a locale's strings to the settings; the C and POSIX locales, and
// locales that cannot be brought down to the model, give the defaults.
TFormatSettings FormatSettingsFrom(const TLangInfo& info);

// The long time format of the clock: "2:05:09 pm" with the defaults, "14:05:09" on a
// 24-hour clock with a leading zero.
std::string FormatLongTime(const TFormatSettings& settings, int hour, int minute, int second);

// A date written with the short date format: d and m without, dd and mm with a leading zero,
// y and yy the last two year digits, yyy and more the full year; "/" is the date separator.
std::string FormatShortDate(const TFormatSettings& settings, int year, int month, int day);

}  // namespace orv
