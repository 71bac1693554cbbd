/*
 * Pins how lives regenerate, are spent and are granted, by writing the stored entries directly and
 * comparing what UserManager then reports and stores. A full set is 5 lives and each life takes
 * 1800 s to come back. The store keeps a count and the time at which the set will be full, and
 * CalcTime derives the count from that time. A count changed without moving the full time is
 * undone by the next CalcTime, so several tests call it again before their last check. The clock
 * stands at kNow until a test moves it.
 */
#include "tests/profile/ProfileFixture.h"

namespace {

class LivesTest : public ProfileTest {};

// Offsets are from now; kUnset leaves the key absent.
constexpr int kUnset = -1000000;

// One stored state and what CalcTime makes of it. wantRest is the number of seconds to the next
// life, which CalcTime returns.
struct CalcCase {
    const char* label;
    int lives;
    int fullIn;
    int wantLives;
    int wantRest;
    int wantFullIn;  // kUnset: 0 is stored
};

// Each started step of 1800 s still ahead is one missing life, and one stays missing until the
// full time has passed. With 1801 s ahead two lives are missing, so 3 are held and the next comes
// in 1801 - 1800 = 1 s. With 0 s ahead the count is still 4.
TEST_F(LivesTest, CalcTimeRecomputesTheCountFromTheFullTime) {
    const CalcCase cases[] = {
        {"fresh profile", kUnset, kUnset, 5, 0, kUnset},
        {"full with a stale full time", 5, 900, 5, 0, kUnset},
        {"above the maximum", 9, 900, 9, 0, kUnset},
        {"full time passed", 2, -1, 5, 0, kUnset},
        {"one step ahead", 3, 1800, 4, 1800, 1800},
        {"one second more than a step", 4, 1801, 3, 1, 1801},
        {"full time is now", 1, 0, 4, 0, 0},
        {"five steps ahead", 4, 9000, 0, 1800, 9000},
        {"one second ahead", 0, 1, 4, 1, 1},
    };
    for (const CalcCase& c : cases) {
        KeyValueStore::DeleteAll();
        if (c.lives != kUnset) Set("DB_LoveCount", c.lives);
        if (c.fullIn != kUnset) Set("DB_FullLoveTime", kNow + c.fullIn);
        // CalcTime runs first because it rewrites the count and the full time that the next two
        // checks read.
        EXPECT_EQ(UserManager::CalcTime(), c.wantRest) << c.label;
        EXPECT_EQ(UserManager::getPower(), c.wantLives) << c.label;
        EXPECT_EQ(Int("DB_FullLoveTime"), c.wantFullIn == kUnset ? 0 : kNow + c.wantFullIn)
            << c.label;
    }
}

TEST_F(LivesTest, LivesComeBackOneStepAtATime) {
    Set("DB_LoveCount", 3);
    Set("DB_FullLoveTime", kNow + 3600);
    const struct {
        int at;
        int lives;
    } steps[] = {{0, 3}, {1799, 3}, {1800, 4}, {3600, 4}, {3601, 5}};
    // Only the clock moves between the steps. At +1800 s another 1800 s remain, so one life is
    // missing; at +3600 s nothing remains, yet the fifth life comes a second later.
    for (const auto& step : steps) {
        WallClock::SetFixed(kNow + step.at);
        UserManager::CalcTime();
        EXPECT_EQ(UserManager::getPower(), step.lives) << "at +" << step.at << " s";
    }
    EXPECT_EQ(Int("DB_FullLoveTime"), 0);
}

// The clock set back (or a full time from a clock far ahead) must not take lives away: the count
// stays within 0 and the maximum, and a life comes back a step after the clock's now.
TEST_F(LivesTest, ClockSetBackKeepsLivesWithinRange) {
    const struct {
        const char* label;
        int lives;
        int64_t back;
        int wantLives;
    } cases[] = {
        {"a day back, 2 held", 2, 86400, 2},
        {"a year back, 0 held", 0, 365LL * 86400, 0},
        {"a year back, 4 held", 4, 365LL * 86400, 4},
        {"a negative count", -3, 86400, 0},
    };
    for (const auto& c : cases) {
        KeyValueStore::DeleteAll();
        WallClock::SetFixed(kNow);
        Set("DB_LoveCount", c.lives);
        DataManager::SaveDBKey("DB_FullLoveTime", int64_t{kNow} + 1800 * (5 - c.lives));
        WallClock::SetFixed(kNow - c.back);
        // The full time is now more than five steps away and cannot be turned into a count: with 2
        // held it is 5400 + 86400 = 91800 s ahead, or 51 steps. The held count is kept and the
        // wait becomes one whole step.
        EXPECT_EQ(UserManager::CalcTime(), 1800) << c.label;
        EXPECT_EQ(UserManager::getPower(), c.wantLives) << c.label;
        // One second past the step, because with 4 held a full time equal to now would still give
        // 4. The gain also needs CalcTime to have stored a nearer full time, as the old one would
        // still be out of range.
        WallClock::Advance(1801);
        UserManager::CalcTime();
        EXPECT_EQ(UserManager::getPower(), c.wantLives + 1) << c.label << ": a step later";
    }
}

// Unix times past 2038 do not fit an int: the lives, their full time and unlimited lives keep
// working there, and a time stored as an int entry by an older game still reads.
TEST_F(LivesTest, TimesBeyondTheIntRangeWork) {
    // Above the largest int, 2147483647.
    const int64_t later = 2200000000;
    WallClock::SetFixed(later);
    Set("DB_LoveCount", 5);
    UserManager::delPower(1);
    EXPECT_EQ(UserManager::getPower(), 4);
    // The int64_t default selects the 64-bit read.
    EXPECT_EQ(DataManager::GetDBKey("DB_FullLoveTime", int64_t{0}), later + 1800);
    EXPECT_EQ(UserManager::CalcTime(), 1800);
    EXPECT_EQ(UserManager::getPower(), 4);
    WallClock::Advance(1801);
    UserManager::CalcTime();
    EXPECT_EQ(UserManager::getPower(), 5);

    UserManager::AddLoveInfinite(1);
    EXPECT_EQ(UserManager::getLoveInfinite(), 3600);

    WallClock::SetFixed(kNow);
    Set("DB_LoveCount", 3);
    Set("DB_FullLoveTime", kNow + 2000);
    EXPECT_EQ(DataManager::GetDBKey("DB_FullLoveTime", int64_t{0}), kNow + 2000);
    // 2000 s ahead is two started steps, so 3 lives are held and the next comes in 2000 - 1800 =
    // 200 s.
    EXPECT_EQ(UserManager::CalcTime(), 200);
    EXPECT_EQ(UserManager::getPower(), 3);
}

TEST_F(LivesTest, AddPowerMovesTheFullTimeOnlyBelowTheMaximum) {
    Set("DB_LoveCount", 4);
    Set("DB_FullLoveTime", kNow + 1800);
    UserManager::addPower(5);
    EXPECT_EQ(UserManager::getPower(), 9);
    // The full time moves 1800 s earlier for each of the five lives, although just one was
    // missing. It ends up in the past, and the next CalcTime clears it.
    EXPECT_EQ(Int("DB_FullLoveTime"), kNow + 1800 - 9000);
    UserManager::CalcTime();
    EXPECT_EQ(UserManager::getPower(), 9) << "regeneration leaves a count above the maximum";
    EXPECT_EQ(Int("DB_FullLoveTime"), 0);

    UserManager::addPower(2, true);
    EXPECT_EQ(UserManager::getPower(), 11);
    EXPECT_EQ(Int("DB_FullLoveTime"), 0) << "at the maximum the full time stays";

    // Zero and negative amounts change nothing, so addPower cannot take lives away.
    for (int none : {0, -3}) {
        UserManager::addPower(none);
        EXPECT_EQ(UserManager::getPower(), 11);
    }
}

TEST_F(LivesTest, AddPowerBelowTheMaximumKeepsTheRegenerationInStep) {
    Set("DB_LoveCount", 1);
    Set("DB_FullLoveTime", kNow + 4 * 1800);
    // Two lives move the full time from 7200 s to 3600 s ahead, which CalcTime reads as two
    // missing. Left at 7200 s, it would put the count back to 1.
    UserManager::addPower(2);
    EXPECT_EQ(UserManager::getPower(), 3);
    UserManager::CalcTime();
    EXPECT_EQ(UserManager::getPower(), 3) << "the next pass agrees with the count";
}

// cut is what one attempt costs. wantTaken is what was really taken, and so what a win gives back.
struct SpendCase {
    const char* label;
    int lives;
    int fullIn;  // kUnset: absent
    int cut;
    int infiniteIn;  // kUnset: none
    int wantLives;
    int wantFullIn;  // kUnset: 0 is stored
    int wantTaken;
};

TEST_F(LivesTest, AStartedAttemptTakesItsLivesAndAWinGivesThemBack) {
    const SpendCase cases[] = {
        {"full lives", 5, kUnset, 1, kUnset, 4, 1800, 1},
        {"fresh profile regenerates first", kUnset, kUnset, 1, kUnset, 4, 1800, 1},
        {"stale count regenerates first", 2, -10, 1, kUnset, 4, 1800, 1},
        {"two lives an attempt", 5, kUnset, 2, kUnset, 3, 3600, 2},
        {"above the maximum", 7, kUnset, 1, kUnset, 6, kUnset, 1},
        {"from above to below", 6, kUnset, 3, kUnset, 3, 3600, 3},
        {"already below", 3, 3600, 1, kUnset, 2, 5400, 1},
        {"the last life", 1, 4 * 1800, 1, kUnset, 0, 5 * 1800, 1},
        {"no life left", 0, 5 * 1800, 1, kUnset, 0, 5 * 1800, 0},
        {"fewer than an attempt costs", 1, 4 * 1800, 2, kUnset, 0, 5 * 1800, 1},
        {"unlimited lives", 5, kUnset, 1, 600, 5, kUnset, 0},
    };
    for (const SpendCase& c : cases) {
        KeyValueStore::DeleteAll();
        // A static that DeleteAll does not touch, so each case sets it.
        UserManager::iCutLove = c.cut;
        if (c.lives != kUnset) Set("DB_LoveCount", c.lives);
        if (c.fullIn != kUnset) Set("DB_FullLoveTime", kNow + c.fullIn);
        if (c.infiniteIn != kUnset) Set("DB_LoveInfinite", kNow + c.infiniteIn);
        // kUnset is itself negative, so it has to be ruled out before the sign can mean a full
        // time that has passed.
        const bool regenerates = c.lives == kUnset || (c.fullIn != kUnset && c.fullIn < 0);
        const int before = regenerates ? 5 : c.lives;

        // The count is brought up to date first, then at most the lives held are taken. Only lives
        // missing below 5 move the full time: 6 less 3 leaves 3, two short, so it lies 3600 s
        // ahead.
        UserManager::delPower(1);
        EXPECT_EQ(UserManager::getPower(), c.wantLives) << c.label;
        EXPECT_EQ(Int("DB_FullLoveTime"), c.wantFullIn == kUnset ? 0 : kNow + c.wantFullIn)
            << c.label;
        EXPECT_EQ(UserManager::iAttemptLove, c.wantTaken) << c.label;
        UserManager::CalcTime();
        EXPECT_EQ(UserManager::getPower(), c.wantLives) << c.label << ": the spend is lasting";

        UserManager::returnPower();
        UserManager::CalcTime();
        EXPECT_EQ(UserManager::getPower(), before) << c.label << ": after the win";
        // The first call has used up the amount taken; a second one that still found it would add
        // lives that were never spent.
        UserManager::returnPower();
        EXPECT_EQ(UserManager::getPower(), before) << c.label << ": given back once only";
    }
}

TEST_F(LivesTest, UnlimitedLivesRunOutAndClearTheirKey) {
    EXPECT_EQ(UserManager::getLoveInfinite(), 0);
    Set("DB_LoveInfinite", kNow + 90);
    EXPECT_EQ(UserManager::getLoveInfinite(), 90);
    WallClock::Advance(90);
    // At exactly the end time nothing is left, and this read itself resets the stored time checked
    // below.
    EXPECT_EQ(UserManager::getLoveInfinite(), 0);
    EXPECT_EQ(Int("DB_LoveInfinite"), 0);
}

TEST_F(LivesTest, AddLoveInfiniteGrantsHalfHoursOrWholeHoursAndFillsTheLives) {
    struct Case {
        float hours;
        int leftBefore;
        int wantEndIn;
    } cases[] = {{0.5f, 0, 1800}, {0.99f, 0, 1800},  {1.0f, 0, 3600},
                 {2.7f, 0, 7200}, {1.0f, 600, 4200}, {0.5f, 600, 2400}};
    // Less than an hour grants 1800 s; from one hour on the fraction is dropped, so 2.7 h gives 2
    // * 3600 = 7200 s. Time still left is extended: 600 s and one hour end in 4200 s.
    for (const Case& c : cases) {
        KeyValueStore::DeleteAll();
        Set("DB_LoveCount", 2);
        Set("DB_FullLoveTime", kNow + 5000);
        if (c.leftBefore) Set("DB_LoveInfinite", kNow + c.leftBefore);
        UserManager::AddLoveInfinite(c.hours);
        EXPECT_EQ(Int("DB_LoveInfinite"), kNow + c.wantEndIn) << c.hours << " h";
        EXPECT_EQ(UserManager::getPower(), 5);
        EXPECT_EQ(Int("DB_FullLoveTime"), 0);
    }
    Set("DB_LoveCount", 8);
    UserManager::AddLoveInfinite(1);
    EXPECT_EQ(UserManager::getPower(), 8) << "more than the maximum is kept";
}

TEST_F(LivesTest, LifePacksCountUpAndDown) {
    UserManager::AddLove1(2);
    UserManager::AddLove5(1);
    UserManager::DelLove1();
    UserManager::DelLove5();
    // The second removal after a single pack was added takes the count to 1 - 2 = -1.
    UserManager::DelLove5();
    EXPECT_EQ(UserManager::getLove1(), 1);
    EXPECT_EQ(UserManager::getLove5(), -1) << "no lower bound: the panels check first";
}

}  // namespace
