#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/core/Exception.h"
#include "tests/platform/regional/LocaleTable.h"
#include "touch/FileTimeStamp.h"
#include "touch/Stamp.h"

namespace {

using orv::TFormatSettings;

std::tm Day(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    return t;
}

TFormatSettings DateFormat(std::string format, char separator) {
    TFormatSettings settings;
    settings.ShortDateFormat = std::move(format);
    settings.DateSeparator = separator;
    return settings;
}

TEST(StampText, DateBlankAndTimeWithoutLeadingZeros) {
    const TFormatSettings defaults;
    EXPECT_EQ(StampText(defaults, Day(1995, 12, 26), 23, 0, 5), "12/26/95 23:0:5");
    EXPECT_EQ(StampText(defaults, Day(2005, 1, 2), -1, 60, 123), "1/2/05 -1:60:123");
    TFormatSettings fi = DateFormat("dd/mm/yyyy", '.');
    fi.TimeSeparator = '.';
    EXPECT_EQ(StampText(fi, Day(2026, 3, 4), 7, 8, 9), "04.03.2026 7.8.9");
}

TEST(StrToDateTime, ReadsTheFormatsOrder) {
    const TFormatSettings mdy;
    const TFormatSettings dmy = DateFormat("dd.MM.yyyy", '.');
    const TFormatSettings ymd = DateFormat("yyyy-MM-dd", '-');
    const std::tm y1995 = Day(1995, 12, 26), y2026 = Day(2026, 6, 1);
    struct Case { const TFormatSettings& settings; const std::tm& today; std::string text; TStampTime expected; };
    const Case cases[] = {
        {mdy, y1995, "12/26/95 23:0:5", {1995, 12, 26, 23, 0, 5}},
        {mdy, y2026, "12/26/95 23:0:5", {2095, 12, 26, 23, 0, 5}},  // a short year is in today's century
        {mdy, y2026, "1/2/5 0:0:0", {2005, 1, 2, 0, 0, 0}},
        {mdy, y2026, "1/2/0 0:0:0", {2000, 1, 2, 0, 0, 0}},
        {mdy, y2026, "12/26/0095 1:2:3", {95, 12, 26, 1, 2, 3}},    // four digits stay as they are
        {mdy, y2026, "12/26 1:2:3", {2026, 12, 26, 1, 2, 3}},       // two numbers: this year
        {mdy, y2026, "  12 / 26 /95   23 :0 : 5  ", {2095, 12, 26, 23, 0, 5}},
        {mdy, y2026, "12/26/95 23:59", {2095, 12, 26, 23, 59, 0}},
        {mdy, y2026, "2/29/2024 0009:0059:0059", {2024, 2, 29, 9, 59, 59}},
        {dmy, y2026, "26.12.2026 23:0:5", {2026, 12, 26, 23, 0, 5}},
        {dmy, y2026, "26.12 23:0:5", {2026, 12, 26, 23, 0, 5}},
        {dmy, y1995, "1.2.95 1:2:3", {1995, 2, 1, 1, 2, 3}},
        {ymd, y2026, "2026-12-26 23:0:5", {2026, 12, 26, 23, 0, 5}},
        {ymd, y2026, "12-26 23:0:5", {2026, 12, 26, 23, 0, 5}},     // two numbers: month, day
        {ymd, y2026, "26-1-2 0:0:0", {2026, 1, 2, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(StrToDateTime(c.text, c.settings, c.today), c.expected) << c.text;
        } catch (const orv::Exception& e) {
            ADD_FAILURE() << c.text << ": " << e.what();
        }
    }
}

TEST(StrToDateTime, InvalidTextsQuoteTheWholeText) {
    const TFormatSettings mdy;
    const char* texts[] = {
        "12/26/95 24:0:0", "12/26/95 -1:0:0", "12/26/95 23:60:0", "12/26/95 23:0:60",
        "12/26/95 :0:0",   // an emptied field
        "12/26/95 -:0:0",  // a lone sign
        "12/26/95 23::5", "12/26/95 23:0:", "12/26/95 23", "12/26/95", "12/26/95 1:2:3 x",
        "12/26/95 00001:0:0",  // five digits
        "13/26/95 1:0:0", "0/26/95 1:0:0", "2/29/95 1:0:0", "4/31/2026 1:0:0", "12/0/95 1:0:0",
        "12/26/0000 1:0:0",  // year 0 written in full
        "12-26-95 1:0:0", "12/26/95/1 1:0:0", "", " ",
    };
    for (const char* text : texts) {
        try {
            StrToDateTime(text, mdy, Day(1995, 12, 26));
            ADD_FAILURE() << "converted: " << text;
        } catch (const orv::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid date and time");
        }
    }
}

// Whatever the locale, the stamp text written with its settings reads back as that day.
TEST(StampText, EveryLocaleReadsBackToday) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::tm days[] = {local, Day(2026, 12, 31), Day(2005, 1, 2), Day(1999, 7, 4), Day(2000, 2, 29), Day(2099, 10, 10)};
    for (const auto& c : orv::test::LocaleTable()) {
        const TFormatSettings settings = orv::FormatSettingsFrom(c.info);
        for (const std::tm& today : days) {
            const std::string text = StampText(settings, today, 23, 0, 5);
            const TStampTime expected{today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, 23, 0, 5};
            try {
                EXPECT_EQ(StrToDateTime(text, settings, today), expected) << c.info.Name << " " << text;
            } catch (const orv::Exception& e) {
                ADD_FAILURE() << c.info.Name << ": " << e.what();
            }
        }
    }
}

// The time zone is set in the test's own environment: a POSIX TZ string needs no zone data.
class LocalTime : public testing::Test {
protected:
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    static std::time_t Utc(int y, int mo, int d, int h, int mi, int s) {
        std::tm t = Day(y, mo, d);
        t.tm_hour = h, t.tm_min = mi, t.tm_sec = s;
        return timegm(&t);  // the expected instants, written in UTC
    }

private:
    std::optional<std::string> saved_ = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

TEST_F(LocalTime, WallClockWithTwoSecondStepsGapsAndFolds) {
    struct Case { const char* tz; TStampTime wall; std::time_t expected; };
    const char* cet = "CET-1CEST,M3.5.0,M10.5.0/3";
    const char* est = "EST5EDT,M3.2.0,M11.1.0";
    const Case cases[] = {
        {cet, {2026, 7, 15, 12, 30, 58}, Utc(2026, 7, 15, 10, 30, 58)},   // summer time
        {cet, {2026, 7, 15, 23, 59, 59}, Utc(2026, 7, 15, 21, 59, 58)},   // odd second steps down
        {cet, {2026, 12, 26, 23, 0, 5}, Utc(2026, 12, 26, 22, 0, 4)},     // winter time
        {cet, {2026, 3, 29, 1, 59, 59}, Utc(2026, 3, 29, 0, 59, 58)},     // spring: before the gap
        {cet, {2026, 3, 29, 2, 30, 0}, Utc(2026, 3, 29, 1, 30, 0)},       // in the gap: 03:30 summer time
        {cet, {2026, 3, 29, 2, 0, 0}, Utc(2026, 3, 29, 1, 0, 0)},
        {cet, {2026, 3, 29, 3, 0, 0}, Utc(2026, 3, 29, 1, 0, 0)},
        {cet, {2026, 3, 29, 12, 0, 0}, Utc(2026, 3, 29, 10, 0, 0)},
        {cet, {2026, 10, 25, 1, 59, 58}, Utc(2026, 10, 24, 23, 59, 58)},  // autumn: before the fold
        {cet, {2026, 10, 25, 2, 30, 0}, Utc(2026, 10, 25, 0, 30, 0)},     // in the fold: the earlier
        {cet, {2026, 10, 25, 2, 0, 0}, Utc(2026, 10, 25, 0, 0, 0)},
        {cet, {2026, 10, 25, 3, 0, 0}, Utc(2026, 10, 25, 2, 0, 0)},
        {cet, {2026, 10, 25, 12, 0, 0}, Utc(2026, 10, 25, 11, 0, 0)},
        {cet, {1975, 6, 1, 12, 0, 1}, Utc(1975, 6, 1, 10, 0, 0)},         // outside 1980-2099 as it is
        {cet, {2150, 1, 1, 0, 0, 1}, Utc(2149, 12, 31, 23, 0, 0)},
        {est, {2026, 3, 8, 2, 30, 0}, Utc(2026, 3, 8, 7, 30, 0)},         // gap west of Greenwich
        {est, {2026, 11, 1, 1, 30, 0}, Utc(2026, 11, 1, 5, 30, 0)},       // fold: the earlier
        {est, {2026, 11, 1, 2, 30, 0}, Utc(2026, 11, 1, 7, 30, 0)},
    };
    for (const auto& c : cases) {
        Zone(c.tz);
        const auto& w = c.wall;
        EXPECT_EQ(StampToTimeT(w), c.expected)
            << c.tz << " " << w.year << "-" << w.month << "-" << w.day << " " << w.hour << ":" << w.minute << ":" << w.second;
    }
}

TEST(FullPath, OneSeparatorAndTheWholeName) {
    EXPECT_EQ(FullPath("/", "name"), "/name");
    EXPECT_EQ(FullPath("/tmp", "a.txt"), "/tmp/a.txt");
    EXPECT_EQ(FullPath("/tmp/", "a.txt"), "/tmp/a.txt");
    EXPECT_EQ(FullPath("/d", "10:30 a\\b \xE9.txt"), "/d/10:30 a\\b \xE9.txt");
    const std::string deep = "/" + std::string(4000, 'x');
    EXPECT_EQ(FullPath(deep, std::string(300, 'y')), deep + "/" + std::string(300, 'y'));
}

}  // namespace
