/*
 * Turns the C library's description of an LC_TIME locale into the small settings model, and writes
 * times and dates with it. CurrentLangInfo gathers the locale's strings, Pieces breaks the
 * strftime formats apart, and MapDate and MapTime accept them only in the few shapes the model can
 * hold; one refusal gives the defaults for everything. The process-wide result is made once, on
 * the first call to LoadFormatSettings or FormatSettings, so the locale has to be set before that.
 * The two formatting functions depend only on their arguments.
 */
#include "platform/regional/Regional.h"

#include <langinfo.h>

#include <clocale>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Ascii.h"

namespace orv {
namespace {

// A separator is one visible ASCII character that is neither a digit nor a letter, so the
// stamp text can be read back unambiguously.
bool IsSeparator(char c) {
    const auto u = static_cast<unsigned char>(c);
    const bool alnum = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    return u > 0x20 && u < 0x7F && !alnum;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length of the sequence: 0xC3 starts two bytes,
        // 0xE5 three. A stray continuation byte such as 0x80 gives 0 and is refused. The size test
        // after it keeps the inner loop within the text.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// One piece of a strftime format: a conversion (with glibc's padding flag) or a literal byte.
struct Piece {
    bool conversion = false;
    char letter = 0;  // the conversion letter, or the literal byte
    char flag = 0;    // '-', '_', '0' or 0
};

// Splits a format into pieces, expanding the composite conversions. Field widths and the
// era and alternative-digit modifiers (%E, %O) have no place in the model: nothing is
// returned for them.
std::optional<std::vector<Piece>> Pieces(std::string_view format, std::string_view ampmFormat, int depth = 0) {
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            pieces.push_back({false, format[i], 0});
            continue;
        }
        if (++i == format.size()) return std::nullopt;
        char flag = 0;
        if (format[i] == '-' || format[i] == '_' || format[i] == '0') {
            flag = format[i];
            if (++i == format.size()) return std::nullopt;
        }
        // A width digit or an E or O modifier is taken as the conversion letter itself: "%Ey"
        // becomes the conversion E and the literal y. MapDate and MapTime know no such letter and
        // so refuse the format.
        const char letter = format[i];
        std::string_view expansion;
        switch (letter) {
        case 'D': expansion = "%m/%d/%y"; break;
        case 'F': expansion = "%Y-%m-%d"; break;
        case 'T': expansion = "%H:%M:%S"; break;
        case 'R': expansion = "%H:%M"; break;
        case 'r': expansion = ampmFormat; break;
        case '%': pieces.push_back({false, '%', 0}); continue;
        default: pieces.push_back({true, letter, flag}); continue;
        }
        // The depth limit ends the recursion when the 12-hour format itself contains %r. The
        // expansion is empty when the locale has no 12-hour format, and %r then means nothing
        // here.
        if (depth > 2 || expansion.empty()) return std::nullopt;
        const auto inner = Pieces(expansion, ampmFormat, depth + 1);
        if (!inner) return std::nullopt;
        pieces.insert(pieces.end(), inner->begin(), inner->end());
    }
    return pieces;
}

bool Padded(const Piece& piece, bool byDefault) {
    if (piece.flag == '0') return true;
    // Padding with blanks ('_') counts as no padding, since the model knows only a leading zero or
    // none.
    if (piece.flag == '-' || piece.flag == '_') return false;
    return byDefault;
}

// Day, month and year, each once, joined by one and the same separator; nothing else.
bool MapDate(const std::vector<Piece>& pieces, TFormatSettings& out) {
    // Three fields and two separators, so fields sit at even places and separators at odd ones. A
    // trailing dot, as in "%d.%m.%Y.", makes six pieces and is refused.
    if (pieces.size() != 5) return false;
    std::string format;
    bool seen[3] = {false, false, false};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (i % 2 == 1) {
            if (p.conversion || !IsSeparator(p.letter) || p.letter != pieces[1].letter) return false;
            format += '/';
            continue;
        }
        if (!p.conversion) return false;
        int field;
        switch (p.letter) {
        case 'd': field = 0; format += Padded(p, true) ? "dd" : "d"; break;
        case 'e': field = 0; format += Padded(p, false) ? "dd" : "d"; break;
        case 'm': field = 1; format += Padded(p, true) ? "mm" : "m"; break;
        case 'y': field = 2; format += "yy"; break;
        case 'Y': field = 2; format += "yyyy"; break;
        default: return false;  // names of months or days, centuries, week numbers...
        }
        // With exactly three fields, refusing a repeat is enough to ensure that day, month and
        // year are all there.
        if (seen[field]) return false;
        seen[field] = true;
    }
    // "%d.%m.%Y" ends up as "dd/mm/yyyy" with '.' as the separator; FormatShortDate puts the two
    // together again.
    out.ShortDateFormat = format;
    out.DateSeparator = pieces[1].letter;
    return true;
}

// The hour, the separator, the minute, optionally the separator and the second, then
// optionally blanks and the marker. Time-zone fields and blanks around them are dropped.
bool MapTime(std::vector<Piece> pieces, const TLangInfo& info, TFormatSettings& out) {
    std::vector<Piece> kept;
    for (const Piece& p : pieces)
        if (!(p.conversion && (p.letter == 'Z' || p.letter == 'z'))) kept.push_back(p);
    auto blank = [](const Piece& p) { return !p.conversion && p.letter == ' '; };
    std::size_t begin = 0, end = kept.size();
    while (begin < end && blank(kept[begin])) ++begin;
    while (end > begin && blank(kept[end - 1])) --end;
    // Hour, separator and minute are read below without further bounds checks, which this test
    // makes possible.
    if (end - begin < 3) return false;

    const Piece& hour = kept[begin];
    if (!hour.conversion) return false;
    // From here on `out` is filled before the rest is checked, so after a false return it may be
    // half changed and must be thrown away, as FormatSettingsFrom does.
    switch (hour.letter) {
    case 'H': out.TwelveHourClock = false; out.HourLeadingZero = Padded(hour, true); break;
    case 'k': out.TwelveHourClock = false; out.HourLeadingZero = Padded(hour, false); break;
    case 'I': out.TwelveHourClock = true; out.HourLeadingZero = Padded(hour, true); break;
    case 'l': out.TwelveHourClock = true; out.HourLeadingZero = Padded(hour, false); break;
    default: return false;
    }
    const Piece& separator = kept[begin + 1];
    if (separator.conversion || !IsSeparator(separator.letter)) return false;
    out.TimeSeparator = separator.letter;
    std::size_t i = begin + 2;
    if (!(kept[i].conversion && kept[i].letter == 'M')) return false;
    ++i;
    if (i + 1 < end && !kept[i].conversion && kept[i].letter == separator.letter) {
        if (!(kept[i + 1].conversion && kept[i + 1].letter == 'S')) return false;
        i += 2;
    }
    bool lowerMarker = false;
    if (i < end) {
        while (i < end && blank(kept[i])) ++i;
        // The marker has to be the last piece. It is also accepted after a 24-hour time, where
        // FormatLongTime leaves it out.
        if (i + 1 != end || !kept[i].conversion || (kept[i].letter != 'p' && kept[i].letter != 'P')) return false;
        lowerMarker = kept[i].letter == 'P';
    }
    // Both markers are taken or neither: if one is empty or not UTF-8, the default pair stays, so
    // a locale's marker is never mixed with a default one.
    if (!info.AMString.empty() && !info.PMString.empty() && IsValidUtf8(info.AMString) && IsValidUtf8(info.PMString)) {
        out.TimeAMString = info.AMString;
        out.TimePMString = info.PMString;
        if (lowerMarker)
            for (std::string* marker : {&out.TimeAMString, &out.TimePMString})
                for (char& c : *marker) c = AsciiLower(c);
    }
    return true;
}

std::string Digits(int value, bool twoDigits) {
    std::string text = std::to_string(value);
    if (twoDigits && value >= 0 && value < 10) text.insert(text.begin(), '0');
    return text;
}

}  // namespace

TFormatSettings FormatSettingsFrom(const TLangInfo& info) {
    const TFormatSettings defaults;
    const std::string_view name = info.Name;
    if (name == "C" || name == "POSIX" || name.starts_with("C.")) return defaults;
    TFormatSettings settings;
    const auto date = Pieces(info.DateFormat, info.TimeFormatAmPm);
    const auto time = Pieces(info.TimeFormat, info.TimeFormatAmPm);
    // Both optionals are tested before they are dereferenced. If only the time fails, a date
    // already mapped is dropped too, so the result never mixes locale and default formats.
    if (!date || !time || !MapDate(*date, settings) || !MapTime(*time, info, settings)) return defaults;
    return settings;
}

TLangInfo CurrentLangInfo() {
    // A null second argument only asks for the name and changes nothing. The strings are copied at
    // once into the result, because later setlocale or nl_langinfo calls may overwrite the C
    // library's own.
    const char* name = std::setlocale(LC_TIME, nullptr);
    return {name ? name : "C", nl_langinfo(D_FMT), nl_langinfo(T_FMT), nl_langinfo(T_FMT_AMPM),
            nl_langinfo(AM_STR), nl_langinfo(PM_STR)};
}

namespace {
// `current` is written only under this flag, so once loaded it can be read through the returned
// reference without a lock.
std::once_flag loaded;
TFormatSettings current;
}  // namespace

void LoadFormatSettings() {
    std::call_once(loaded, [] { current = FormatSettingsFrom(CurrentLangInfo()); });
}

const TFormatSettings& FormatSettings() {
    LoadFormatSettings();
    return current;
}

std::string FormatLongTime(const TFormatSettings& settings, int hour, int minute, int second) {
    int shown = hour;
    if (settings.TwelveHourClock) {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        shown = hour % 12;
        if (shown == 0) shown = 12;
    }
    std::string text = Digits(shown, settings.HourLeadingZero) + settings.TimeSeparator + Digits(minute, true) +
                       settings.TimeSeparator + Digits(second, true);
    if (settings.TwelveHourClock) {
        // Chosen by the original hour, since `shown` is 12 at both midnight and noon.
        const std::string& marker = hour < 12 ? settings.TimeAMString : settings.TimePMString;
        if (!marker.empty()) text += ' ' + marker;
    }
    return text;
}

std::string FormatShortDate(const TFormatSettings& settings, int year, int month, int day) {
    std::string text;
    const std::string& format = settings.ShortDateFormat;
    for (std::size_t i = 0; i < format.size();) {
        // Setting bit 0x20 folds upper case to lower for the comparison only; other characters are
        // copied from the format unchanged.
        const char lower = static_cast<char>(format[i] | 0x20);
        if (lower != 'd' && lower != 'm' && lower != 'y') {
            text += format[i] == '/' ? settings.DateSeparator : format[i];
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && static_cast<char>(format[i + run] | 0x20) == lower) ++run;
        i += run;
        // The second remainder keeps the two digits in 0 to 99 for negative years too: 2024 gives
        // 24, -5 gives 95. A run of three or more d or m still gives the two-digit number, never a
        // name.
        if (lower == 'y')
            text += run <= 2 ? Digits(((year % 100) + 100) % 100, true) : std::to_string(year);
        else
            text += Digits(lower == 'd' ? day : month, run >= 2);
    }
    return text;
}

}  // namespace orv
