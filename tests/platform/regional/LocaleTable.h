#pragma once
#include <string>
#include <vector>

#include "platform/regional/Regional.h"

namespace orv::test {

// glibc 2.36's LC_TIME strings (locale -k d_fmt t_fmt t_fmt_ampm am_pm), so the tests need no
// locale installed, with the settings each one must map to.
struct LocaleCase {
    TLangInfo info;
    TFormatSettings expected;
};

inline std::vector<LocaleCase> LocaleTable() {
    const char* kHindiAM = "\xE0\xA4\xAA\xE0\xA5\x82\xE0\xA4\xB0\xE0\xA5\x8D\xE0\xA4\xB5\xE0\xA4\xBE\xE0\xA4\xB9\xE0\xA5\x8D\xE0\xA4\xA8";
    const char* kHindiPM = "\xE0\xA4\x85\xE0\xA4\xAA\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\xB9\xE0\xA5\x8D\xE0\xA4\xA8";
    const TFormatSettings defaults;
    auto settings = [](std::string format, char dateSep, char timeSep, bool twelve, bool zero,
                       std::string am = "am", std::string pm = "pm") {
        return TFormatSettings{std::move(format), dateSep, timeSep, twelve, zero, std::move(am), std::move(pm)};
    };
    return {
        {{"C", "%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p", "AM", "PM"}, defaults},
        {{"POSIX", "%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p", "AM", "PM"}, defaults},
        {{"C.UTF-8", "%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p", "AM", "PM"}, defaults},
        {{"en_US.UTF-8", "%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM"},
         settings("mm/dd/yyyy", '/', ':', true, true, "AM", "PM")},
        {{"en_GB.UTF-8", "%d/%m/%y", "%T", "%l:%M:%S %P %Z", "am", "pm"},
         settings("dd/mm/yy", '/', ':', false, true)},
        {{"de_DE.UTF-8", "%d.%m.%Y", "%T", "", "", ""}, settings("dd/mm/yyyy", '.', ':', false, true)},
        {{"it_IT.UTF-8", "%d/%m/%Y", "%T", "", "", ""}, settings("dd/mm/yyyy", '/', ':', false, true)},
        {{"fi_FI.UTF-8", "%d.%m.%Y", "%H.%M.%S", "", "", ""}, settings("dd/mm/yyyy", '.', '.', false, true)},
        {{"bg_BG.UTF-8", "%e.%m.%Y", "%k:%M:%S", "", "", ""}, settings("d/mm/yyyy", '.', ':', false, false)},
        {{"cs_CZ.UTF-8", "%-d.%-m.%Y", "%H:%M:%S", "", "", ""}, settings("d/m/yyyy", '.', ':', false, true)},
        {{"nl_NL.UTF-8", "%d-%m-%y", "%T", "", "", ""}, settings("dd/mm/yy", '-', ':', false, true)},
        {{"en_CA.UTF-8", "%Y-%m-%d", "%r", "%I:%M:%S %p", "AM", "PM"},
         settings("yyyy/mm/dd", '-', ':', true, true, "AM", "PM")},
        {{"sv_SE.UTF-8", "%Y-%m-%d", "%H:%M:%S", "", "", ""}, settings("yyyy/mm/dd", '-', ':', false, true)},
        {{"el_GR.UTF-8", "%d/%m/%Y", "%r", "%I:%M:%S %p", "\xCF\x80\xCE\xBC", "\xCE\xBC\xCE\xBC"},
         settings("dd/mm/yyyy", '/', ':', true, true, "\xCF\x80\xCE\xBC", "\xCE\xBC\xCE\xBC")},
        // The zone after the marker is dropped; the marker stays after the time.
        {{"hi_IN.UTF-8", "%-d/%-m/%y", "%I:%M:%S %p %Z", "%I:%M:%S %p %Z", kHindiAM, kHindiPM},
         settings("d/m/yy", '/', ':', true, true, kHindiAM, kHindiPM)},
        // Buddhist year, Persian digits, written-out date parts, month names, marker first.
        {{"th_TH.UTF-8", "%d/%m/%Ey", "%H:%M:%S", "%I:%M:%S %p", "AM", "PM"}, defaults},
        {{"fa_IR.UTF-8", "%Oy/%Om/%Od", "%OH:%OM:%OS", "", "", ""}, defaults},
        {{"ja_JP.UTF-8", "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", "%H\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92",
          "%p%I\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92", "\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C"},
         defaults},
        {{"ar_EG.UTF-8", "%d %b, %Y", "%Z %I:%M:%S %p", "%Z %I:%M:%S %p", "\xD8\xB5", "\xD9\x85"}, defaults},
        {{"nb_NO.UTF-8", "%d. %b %Y", "kl. %H.%M %z", "", "", ""}, defaults},
    };
}

}  // namespace orv::test
