/*
 * Checks the time helpers of Util, and the DataManager calls that match them, against a clock held
 * still by WallClock::SetFixed. The fixture puts the process in UTC, and tests about local time
 * lay a second ZoneGuard over it, which gives UTC back when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "level/DataManager.h"
#include "level/Util.h"
#include "platform/runtime/WallClock.h"
#include "tests/level/LevelTestSupport.h"

namespace {

constexpr int64_t kNoon = 1706702400;  // 2024-01-31 12:00:00 UTC

class UtilTest : public ::testing::Test {
  protected:
    void TearDown() override { WallClock::ClearFixed(); }
    ZoneGuard zone{"UTC0"};
};

TEST_F(UtilTest, UnixTimeAsTextAndNumber) {
    WallClock::SetFixed(kNoon);
    EXPECT_EQ(Util::GetTimeStamp(), "1706702400");
    EXPECT_EQ(Util::GetNowTime(), 1706702400);
    EXPECT_EQ(DataManager::GetTimeStamp(), Util::GetTimeStamp());
    EXPECT_EQ(DataManager::GetAudioNowTime(), Util::GetNowTime());
}

// Signs in TZ run against the usual ones: <+14>-14 is 14 hours ahead of UTC, so noon on 31 January
// is 02:00 on 1 February there and today is 20240201.
TEST_F(UtilTest, DayStampsAreTheLocalDateOfTheZoneInForce) {
    struct Case {
        const char* zone;
        int64_t at;
        const char* today;
        const char* yesterday;
    } cases[] = {
        {"UTC0", kNoon, "20240131", "20240130"},
        {"<+14>-14", kNoon, "20240201", "20240131"},
        {"<-12>12", kNoon - 12 * 3600, "20240130", "20240129"},
        {"UTC0", 1709294400, "20240301", "20240229"},  // 2024-03-01 12:00, a leap year
        {"UTC0", 1704067200, "20240101", "20231231"},
        // 1 April 00:30 in Berlin, the night after the clocks went forward: 24 hours earlier
        // is still 30 March, but yesterday is 31 March.
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1711924200, "20240401", "20240331"},
    };
    for (const Case& c : cases) {
        ZoneGuard zone(c.zone);
        WallClock::SetFixed(c.at);
        EXPECT_EQ(Util::GetNowTime_Day(), c.today) << c.zone << " " << c.at;
        EXPECT_EQ(Util::GetLast_Day(), c.yesterday) << c.zone << " " << c.at;
    }
}

// The numbers are plain ints, so leading zeros vanish: 13:05:09 is 01:05:09.000 on a 12-hour clock
// and gives 10509000. Midnight counts as hour 12.
TEST_F(UtilTest, TimeOfDayNumbersFollowTheirPatterns) {
    struct Case {
        int64_t at;
        int fff;  // hhmmssfff, 12-hour clock
        int ff;   // mmssfff
    } cases[] = {
        {kNoon + 3600 + 5 * 60 + 9, 10509000, 509000},      // 13:05:09
        {kNoon - 12 * 3600 + 30 * 60, 123000000, 3000000},  // 00:30:00
        {kNoon + 59 * 60 + 59, 125959000, 5959000},         // 12:59:59
    };
    for (const Case& c : cases) {
        WallClock::SetFixed(c.at);
        EXPECT_EQ(Util::GetNowTime_fff(), c.fff) << c.at;
        EXPECT_EQ(Util::GetNowTime_FF(), c.ff) << c.at;
    }
}

TEST_F(UtilTest, StampToDateTimeIsLocalAndRefusesWhatIsNoNumber) {
    ZoneGuard tokyo("<+09>-9");
    const std::tm t = Util::StampToDateTime("1706702400");
    // tm_year counts from 1900 and tm_mon from 0; 12:00 UTC is 21:00 at nine hours ahead.
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 31);
    EXPECT_EQ(t.tm_hour, 21);
    for (const char* bad : {"", "12ab", "soon", "1.5"})
        EXPECT_THROW(Util::StampToDateTime(bad), std::invalid_argument) << bad;
}

// The count starts at local midnight of 1 January 1970, so outside UTC it does not undo
// StampToDateTime: here it comes out 32400 seconds larger.
TEST_F(UtilTest, DateTimeToStampCountsFromTheLocalEpoch) {
    ZoneGuard tokyo("<+09>-9");
    EXPECT_EQ(DataManager::DateTimeToStamp(Util::StampToDateTime("1706702400")),
              1706702400 + 9 * 3600);
}

}  // namespace
