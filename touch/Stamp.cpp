#include "touch/Stamp.h"

#include <cstdint>
#include <optional>

#include "platform/core/Exception.h"

namespace {

// Reads the stamp text as the platform's date and time conversion does: numbers of at most
// four digits, blanks before a number or a separator skipped.
class Scanner {
public:
    explicit Scanner(const std::string& text) : text_(text) {}

    bool Number(int& value, int& digits) {
        SkipBlanks();
        value = 0;
        digits = 0;
        while (pos_ < text_.size() && digits < 4 && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        return digits > 0;
    }
    bool Number(int& value) {
        int digits;
        return Number(value, digits);
    }
    bool Char(char c) {
        SkipBlanks();
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool AtEnd() {
        SkipBlanks();
        return pos_ == text_.size();
    }

private:
    void SkipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    const std::string& text_;
    std::size_t pos_ = 0;
};

enum class DateOrder { MDY, DMY, YMD };

DateOrder OrderOf(const std::string& format) {
    for (char c : format) {
        switch (c | 0x20) {
        case 'y': return DateOrder::YMD;
        case 'd': return DateOrder::DMY;
        case 'm': return DateOrder::MDY;
        default: break;
        }
    }
    return DateOrder::MDY;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool ScanDate(Scanner& in, const orv::TFormatSettings& settings, const std::tm& today, TStampTime& out) {
    int n1, n2, n3 = 0, digits1, digits2, digits3 = 0;
    if (!in.Number(n1, digits1) || !in.Char(settings.DateSeparator) || !in.Number(n2, digits2)) return false;
    const bool threeNumbers = in.Char(settings.DateSeparator);
    if (threeNumbers && !in.Number(n3, digits3)) return false;

    const int thisYear = today.tm_year + 1900;
    int yearDigits = 4;
    const DateOrder order = OrderOf(settings.ShortDateFormat);
    if (!threeNumbers) {
        out.year = thisYear;
        if (order == DateOrder::DMY) out.day = n1, out.month = n2;
        else out.month = n1, out.day = n2;
    } else if (order == DateOrder::YMD) {
        out.year = n1, yearDigits = digits1, out.month = n2, out.day = n3;
    } else if (order == DateOrder::DMY) {
        out.day = n1, out.month = n2, out.year = n3, yearDigits = digits3;
    } else {
        out.month = n1, out.day = n2, out.year = n3, yearDigits = digits3;
    }
    // A short year is written from today's date, so it belongs to today's century.
    if (yearDigits <= 2) out.year += thisYear / 100 * 100;
    return out.year >= 1 && out.month >= 1 && out.month <= 12 && out.day >= 1 &&
           out.day <= DaysInMonth(out.year, out.month);
}

bool ScanTime(Scanner& in, const orv::TFormatSettings& settings, TStampTime& out) {
    out.second = 0;
    if (!in.Number(out.hour) || !in.Char(settings.TimeSeparator) || !in.Number(out.minute)) return false;
    if (in.Char(settings.TimeSeparator) && !in.Number(out.second)) return false;
    return in.AtEnd() && out.hour <= 23 && out.minute <= 59 && out.second <= 59;
}

// Days since 1970-01-01 of a Gregorian date (calendar arithmetic only, no time zone).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

long OffsetAt(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

}  // namespace

std::string StampText(const orv::TFormatSettings& settings, const std::tm& today, int hour, int minute, int second) {
    return orv::FormatShortDate(settings, today.tm_year + 1900, today.tm_mon + 1, today.tm_mday) + ' ' +
           std::to_string(hour) + settings.TimeSeparator + std::to_string(minute) + settings.TimeSeparator +
           std::to_string(second);
}

TStampTime StrToDateTime(const std::string& text, const orv::TFormatSettings& settings, const std::tm& today) {
    Scanner in(text);
    TStampTime result{};
    if (!ScanDate(in, settings, today, result) || !ScanTime(in, settings, result))
        throw orv::Exception("'" + text + "' is not a valid date and time");
    return result;
}

std::time_t StampToTimeT(const TStampTime& time) {
    // The C library's own pick anchors the search for the offsets in force around the wall
    // time; which of two instants (or which side of a gap) it picks differs between libraries.
    std::tm wanted{};
    wanted.tm_year = time.year - 1900;
    wanted.tm_mon = time.month - 1;
    wanted.tm_mday = time.day;
    wanted.tm_hour = time.hour;
    wanted.tm_min = time.minute;
    wanted.tm_sec = time.second / 2 * 2;
    wanted.tm_isdst = -1;
    const std::int64_t wall = DaysFromCivil(time.year, time.month, time.day) * 86400 + time.hour * 3600 +
                              time.minute * 60 + wanted.tm_sec;
    std::tm copy = wanted;
    std::time_t anchor = std::mktime(&copy);
    if (anchor == static_cast<std::time_t>(-1)) anchor = static_cast<std::time_t>(wall);

    // Offsets a day before and after the anchor, and at it: a wall time is read with the one
    // whose instant really shows it; of two such, the earlier instant wins (the fold); with
    // none (the gap), the offset before the change moves the time forward by the gap.
    const long before = OffsetAt(anchor - 86400);
    const long offsets[] = {before, OffsetAt(anchor), OffsetAt(anchor + 86400)};
    std::optional<std::time_t> best;
    for (long offset : offsets) {
        const auto candidate = static_cast<std::time_t>(wall - offset);
        if (OffsetAt(candidate) == offset && (!best || candidate < *best)) best = candidate;
    }
    return best ? *best : static_cast<std::time_t>(wall - before);
}
