#include <gtest/gtest.h>

#include <clocale>

#include "platform/regional/Regional.h"
#include "tests/platform/regional/LocaleTable.h"

namespace {

using orv::FormatSettingsFrom;
using orv::TFormatSettings;
using orv::TLangInfo;

void ExpectSettings(const TFormatSettings& actual, const TFormatSettings& expected, const std::string& name) {
    EXPECT_EQ(actual.ShortDateFormat, expected.ShortDateFormat) << name;
    EXPECT_EQ(actual.DateSeparator, expected.DateSeparator) << name;
    EXPECT_EQ(actual.TimeSeparator, expected.TimeSeparator) << name;
    EXPECT_EQ(actual.TwelveHourClock, expected.TwelveHourClock) << name;
    EXPECT_EQ(actual.HourLeadingZero, expected.HourLeadingZero) << name;
    EXPECT_EQ(actual.TimeAMString, expected.TimeAMString) << name;
    EXPECT_EQ(actual.TimePMString, expected.TimePMString) << name;
}

TEST(FormatSettingsFrom, RealLocalesMapToTheModel) {
    for (const auto& c : orv::test::LocaleTable()) ExpectSettings(FormatSettingsFrom(c.info), c.expected, c.info.Name);
}

TEST(FormatSettingsFrom, FormatsOutsideTheModelTakeTheDefaults) {
    const TFormatSettings defaults;
    const char* dates[] = {
        "%d/%m/%Y %H",   // more than a date
        "%d/%m",         // no year
        "%d/%m-%Y",      // two separators
        "%d/%d/%Y",      // a field twice
        "%d %m %Y",      // a blank cannot be told from the one before the time
        "%4Y-%m-%d",     // a field width
        "%d/%m/%EY",     // an era year
        "%A %d/%m/%Y",   // a day name
        "%C%y-%m-%d",    // a century
        "",
    };
    for (const char* date : dates)
        ExpectSettings(FormatSettingsFrom({"xx_XX", date, "%H:%M:%S", "", "", ""}), defaults, date);
    const char* times[] = {"%p %I:%M:%S", "%H", "%H:%S", "%H:%M:%S:%S", "%H:%M-%S", "%r", "%M:%H", ""};
    for (const char* time : times)
        ExpectSettings(FormatSettingsFrom({"xx_XX", "%d.%m.%Y", time, "", "", ""}), defaults, time);
}

TEST(FormatSettingsFrom, CompositeAndPaddingConversions) {
    const TFormatSettings us = FormatSettingsFrom({"xx_XX", "%D", "%R", "", "", ""});
    EXPECT_EQ(us.ShortDateFormat, "mm/dd/yy");
    EXPECT_EQ(us.DateSeparator, '/');
    EXPECT_FALSE(us.TwelveHourClock);

    const TFormatSettings iso = FormatSettingsFrom({"xx_XX", "%F", "%-I:%M %P", "", "AM", "PM"});
    EXPECT_EQ(iso.ShortDateFormat, "yyyy/mm/dd");
    EXPECT_EQ(iso.DateSeparator, '-');
    EXPECT_TRUE(iso.TwelveHourClock);
    EXPECT_FALSE(iso.HourLeadingZero);
    EXPECT_EQ(iso.TimeAMString, "am");  // %P writes the marker in lower case

    // A 12-hour clock whose locale has no markers keeps the defaults'; so do markers that are
    // not UTF-8 (a legacy code set).
    EXPECT_EQ(FormatSettingsFrom({"xx_XX", "%F", "%I:%M:%S %p", "", "", ""}).TimePMString, "pm");
    EXPECT_EQ(FormatSettingsFrom({"xx_XX", "%F", "%I:%M:%S %p", "", "\xF0\xEC", "\xEC\xEC"}).TimeAMString, "am");
}

TEST(FormatLongTime, HourMinutesSecondsAndMarker) {
    const TFormatSettings defaults;
    const auto table = orv::test::LocaleTable();
    auto of = [&](const std::string& name) {
        for (const auto& c : table)
            if (c.info.Name == name) return c.expected;
        ADD_FAILURE() << name;
        return defaults;
    };
    struct Case { TFormatSettings settings; int h, m, s; std::string expected; };
    const Case cases[] = {
        {defaults, 14, 5, 9, "2:05:09 pm"},
        {defaults, 0, 0, 0, "12:00:00 am"},
        {defaults, 12, 0, 0, "12:00:00 pm"},
        {defaults, 11, 59, 59, "11:59:59 am"},
        {of("en_US.UTF-8"), 14, 5, 9, "02:05:09 PM"},
        {of("de_DE.UTF-8"), 9, 5, 9, "09:05:09"},
        {of("de_DE.UTF-8"), 23, 59, 0, "23:59:00"},
        {of("bg_BG.UTF-8"), 9, 5, 9, "9:05:09"},
        {of("fi_FI.UTF-8"), 14, 5, 9, "14.05.09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orv::FormatLongTime(c.settings, c.h, c.m, c.s), c.expected) << c.expected;
}

TEST(FormatShortDate, FieldsPaddingAndSeparator) {
    TFormatSettings settings;
    EXPECT_EQ(orv::FormatShortDate(settings, 1995, 12, 26), "12/26/95");
    EXPECT_EQ(orv::FormatShortDate(settings, 2005, 1, 2), "1/2/05");
    settings.ShortDateFormat = "dd/MM/yyyy";
    settings.DateSeparator = '.';
    EXPECT_EQ(orv::FormatShortDate(settings, 2026, 3, 4), "04.03.2026");
    settings.ShortDateFormat = "yyyy-M-d";  // a literal other than "/" is written as it is
    EXPECT_EQ(orv::FormatShortDate(settings, 2026, 3, 4), "2026-3-4");
}

// The process has not run setlocale(LC_ALL, ""), so its LC_TIME is the C locale.
TEST(LoadFormatSettings, CLocaleGivesTheDefaultsOnce) {
    ASSERT_NE(std::setlocale(LC_TIME, "C"), nullptr);
    orv::LoadFormatSettings();
    const TFormatSettings& first = orv::FormatSettings();
    ExpectSettings(first, TFormatSettings{}, "C");
    EXPECT_EQ(orv::FormatLongTime(first, 14, 5, 9), "2:05:09 pm");
    orv::LoadFormatSettings();
    EXPECT_EQ(&orv::FormatSettings(), &first);
}

}  // namespace
