/*
 * Checks the random numbers, the wall clock and the log capture, three global services that tests
 * elsewhere need to control. Random draws are made repeatable by seeding, the clock by fixing its
 * time and the time zone, and the log by diverting its lines into a list. Each leaves state behind
 * unless it is put back, which is why the clock tests have a fixture and the captures live in
 * narrow scopes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/WallClock.h"

namespace {

// Seeds on each call, so the result depends on the arguments alone and not on earlier draws.
std::vector<int> Draw(uint64_t seed, int min, int max, int n) {
    Random::Seed(seed);
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(Random::Range(min, max));
    return values;
}

TEST(RandomTest, SameSeedSameSequenceOtherSeedOther) {
    EXPECT_EQ(Draw(7, 0, 1000, 50), Draw(7, 0, 1000, 50));
    EXPECT_NE(Draw(7, 0, 1000, 50), Draw(8, 0, 1000, 50));
}

TEST(RandomTest, StaysInRangeWithMaxExcludedAndReachesEveryValue) {
    struct Case {
        int min, max;
    };
    // The upper end is excluded, so {-3, 2} has five values, -3 to 1, and {1, 2} only the 1. With
    // at most six values, 2000 draws leave practically no chance of missing one, and the fixed
    // seed makes the outcome repeat.
    const Case cases[] = {{0, 6}, {-3, 2}, {1, 2}, {100, 103}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int v : Draw(1, c.min, c.max, 2000)) {
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(int(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, EmptyRangeGivesItsMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range counts as empty too and gives its first argument, 5, not the smaller
    // number.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
    Random::Seed(3);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LT(f, 1.0f);
    }
}

// Day stamps are local dates; the cases run in a fixed zone.
class WallClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string because setenv may invalidate the pointer getenv returned.
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // The C library keeps its own idea of the zone; tzset makes it read TZ again. The same is
        // needed after restoring it.
        tzset();
    }
    void TearDown() override {
        WallClock::ClearFixed();
        // An unset TZ and an empty one mean different things, so the flag decides between
        // restoring and removing.
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(WallClockTest, DayStampsAreLocalDatesAsYearMonthDay) {
    struct Case {
        int64_t unix;
        const char* stamp;
    };
    // The stamps depend on the zone: west of UTC, second 0 would still be 19691231. The pair
    // 1709251199 and 1709251200 lies either side of midnight after leap day.
    const Case cases[] = {
        {0, "19700101"},          {1709164800, "20240229"},  // leap day
        {1709251199, "20240229"},                            // its last second
        {1709251200, "20240301"}, {1735689599, "20241231"},
    };
    for (const Case& c : cases) EXPECT_EQ(WallClock::DayStamp(c.unix), c.stamp) << c.unix;
}

TEST_F(WallClockTest, FixedNowStaysUntilAdvancedOrCleared) {
    WallClock::SetFixed(1709251199);
    EXPECT_EQ(WallClock::UnixNow(), 1709251199);
    EXPECT_EQ(WallClock::TodayStamp(), "20240229");
    // One second carries the clock over midnight, from 29 February to 1 March.
    WallClock::Advance(1);
    EXPECT_EQ(WallClock::TodayStamp(), "20240301");
    std::tm local = WallClock::LocalNow();
    // The tm fields count years from 1900 and months from 0, so March is stored as 2.
    EXPECT_EQ(local.tm_year + 1900, 2024);
    EXPECT_EQ(local.tm_mon + 1, 3);
    EXPECT_EQ(local.tm_mday, 1);
    WallClock::ClearFixed();
    // The real clock is back once its time is later than the fixed one.
    EXPECT_GT(WallClock::UnixNow(), 1709251200);
}

TEST(LogTest, CaptureTakesTheLinesWhileItLives) {
    {
        LogCapture capture;
        Log::Write("ERROR   dDataGameObj key error for X9");
        Log::Write("create Candy Error 100+");
        EXPECT_EQ(capture.lines.size(), 2u);
        EXPECT_TRUE(capture.Contains("key error for X9"));
        EXPECT_FALSE(capture.Contains("nothing like this"));
    }
    {
        // Captures nest: the inner one takes the lines for itself, and when it goes the outer one
        // receives them again. So "inner" never appears in the outer list.
        LogCapture outer;
        {
            LogCapture inner;
            Log::Write("inner");
            EXPECT_EQ(inner.lines, std::vector<std::string>{"inner"});
        }
        Log::Write("outer");
        EXPECT_EQ(outer.lines, std::vector<std::string>{"outer"});
    }
    std::vector<std::string> seen;
    // The callback holds the local list by reference, so it must be cleared before the test
    // returns.
    Log::SetCapture([&](const std::string& line) { seen.push_back(line); });
    Log::Write("one");
    Log::ClearCapture();
    EXPECT_EQ(seen, std::vector<std::string>{"one"});
}

}  // namespace
