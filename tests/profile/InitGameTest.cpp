/*
 * Checks what InitGame::Init makes of a profile at a first start, at later starts and over several
 * days. Init takes the day from the wall clock and the past from the profile store, so the tests
 * move the clock or edit keys and then call it again. The store carries the state from one call to
 * the next, which makes the order of calls within a test matter.
 */
#include "platform/runtime/Random.h"
#include "profile/InitGame.h"
#include "tests/profile/ProfileFixture.h"

namespace {

class InitGameTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // These differ from the values Init puts in force (5, 1800 and 1) and come after the base
        // set-up, which would overwrite them; otherwise the rules test would pass without Init
        // doing anything.
        DataManager::iLoveMaxAll = 30;
        LevelManager::ResTime = 300;
        UserManager::iCutLove = 5;
        DataManager::lastLoginTime = 0;
        DataManager::IsSignTan = false;
        // A fixed seed makes the challenge draws the same in each run.
        Random::Seed(7);
    }
    static std::vector<int> SlotIds() {
        return {Int("DB_ChallengeID1"), Int("DB_ChallengeID2"), Int("DB_ChallengeID3")};
    }
};

TEST_F(InitGameTest, SetsTheRulesValuesInForce) {
    InitGame::Init();
    EXPECT_EQ(DataManager::iLoveMaxAll, 5);
    EXPECT_EQ(LevelManager::ResTime, 1800);
    EXPECT_EQ(UserManager::iCutLove, 1);
}

TEST_F(InitGameTest, TheFirstStartGrantsOneOfEachBoosterAndLocksThem) {
    InitGame::Init();
    EXPECT_EQ(InitGame::iDB_FirstLogin, 0) << "the title screen goes straight into level 1";
    EXPECT_EQ(InitGame::sTime, "20240131");
    for (const char* skill : {"skill_spoon", "skill_dropper", "skill_brush", "skill_xipai",
                              "skill_cream", "skill_play1", "skill_play2", "skill_play3"}) {
        EXPECT_EQ(Int(skill), 1) << skill;
        EXPECT_EQ(Int(std::string("Get") + skill + "20240131"), 1) << skill;
    }
    for (int number : {0, 1, 2, 3, 4, 5, 9, 10, 11})
        EXPECT_EQ(Int("DB_SkillOpen_" + std::to_string(number)), 1) << number;
    EXPECT_EQ(Int("DB_FirstLogin"), 1);
    EXPECT_EQ(Int("DB_FirstLogin1"), 1);
    EXPECT_EQ(Text("DB_FirstLoginTime"), "20240131");
    EXPECT_EQ(Int("DB_FirstLoginGetNowTime"), kNow);
    EXPECT_EQ(Int("DB_sGoogleLibaoTime20240131"), kNow);
    EXPECT_EQ(Int("DB_Level_Type"), 2);
    EXPECT_EQ(Int("DB_Level_10_Type"), 2);
    EXPECT_EQ(Text("FB_Leveltype"), "normal");
    EXPECT_TRUE(UserManager::bFirstDay);
    EXPECT_TRUE(DataManager::IsSignTan);
    EXPECT_EQ(SlotIds(), (std::vector<int>{1, 0, 0})) << "challenge 1 comes first";
}

TEST_F(InitGameTest, ALaterStartGrantsNothingAgainAndUnlocksByProgress) {
    InitGame::Init();
    // Emptied so that a second grant would show up as 1.
    Set("skill_spoon", 0);
    // Level 8 reaches the thresholds of boosters 1 (3), 4 (5), 9 (7) and 3 (8), so these four open
    // and the others stay locked.
    Set("DB_iNowPassLevelID", 8);
    WallClock::Advance(3 * 86400);
    InitGame::Init();
    EXPECT_EQ(InitGame::iDB_FirstLogin, 1);
    EXPECT_EQ(Int("skill_spoon"), 0);
    EXPECT_EQ(Int("DB_FirstLoginGetNowTime"), kNow) << "the first start's time stays";
    EXPECT_FALSE(UserManager::bFirstDay);
    EXPECT_EQ(UserManager::iNowPassLevelID, 8);
    for (int number : {1, 3, 4, 9}) EXPECT_EQ(Int("DB_SkillOpen_" + std::to_string(number)), 0);
    for (int number : {0, 2, 5, 10, 11})
        EXPECT_EQ(Int("DB_SkillOpen_" + std::to_string(number)), 1);
}

TEST_F(InitGameTest, TheDaysSinceTheLastPlayAreTheDifferenceOfTheDayNumbers) {
    struct Case {
        const char* lastPlay;
        int now;
        int want;
    } cases[] = {
        {nullptr, kNow, 0},
        {"20240131", kNow, 0},
        {"20240130", kNow, 1},
        {"20240131", kNow + 86400, 70},  // 20240201 - 20240131
    };
    for (const Case& c : cases) {
        // A row begins as a first start, so a play day left by an earlier row cannot count.
        KeyValueStore::DeleteAll();
        WallClock::SetFixed(c.now);
        if (c.lastPlay) DataManager::SaveDBKey("DB_PlayGame", std::string(c.lastPlay));
        InitGame::Init();
        EXPECT_EQ(DataManager::lastLoginTime, c.want) << (c.lastPlay ? c.lastPlay : "none");
    }
}

TEST_F(InitGameTest, OneChallengeIsDrawnADayAndNeverTwice) {
    InitGame::Init();
    InitGame::Init();
    EXPECT_EQ(SlotIds(), (std::vector<int>{1, 0, 0})) << "the same day draws nothing more";

    // A new day fills one more slot: 1 February the second, 2 February the third. The first went
    // to challenge 1, so the draws start from 2.
    WallClock::Advance(86400);
    InitGame::Init();
    WallClock::Advance(86400);
    InitGame::Init();
    const std::vector<int> ids = SlotIds();
    EXPECT_EQ(ids[0], 1);
    for (int id : {ids[1], ids[2]}) {
        EXPECT_GE(id, 2);
        EXPECT_LE(id, 20);
    }
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_EQ(Int("DB_OpenToDayUI20240202"), 1);

    // With the slots full there is no draw, and the key of 3 February stays unset.
    WallClock::Advance(86400);
    InitGame::Init();
    EXPECT_EQ(SlotIds(), ids) << "three slots taken: nothing is added";
    EXPECT_EQ(Int("DB_OpenToDayUI20240203"), 0) << "and the day is tried again at the next start";
}

TEST_F(InitGameTest, ADrawnChallengeIsNeverOneAlreadyInASlot) {
    // Fifty draws, because a single one could miss the taken ids 2 and 3 by luck. Challenge 1 is
    // in no slot here, yet the range begins at 4, since draws leave it out.
    for (int round = 0; round < 50; ++round) {
        Set("DB_ChallengeID1", 2);
        Set("DB_ChallengeID2", 0);
        Set("DB_ChallengeID3", 3);
        ASSERT_TRUE(InitGame::AddChallenge(false));
        const int id = Int("DB_ChallengeID2");
        EXPECT_TRUE(id >= 4 && id <= 20) << id;
    }
}

}  // namespace
