/*
 * Checks the profile bookkeeping of UserManager: gold, boosters, level results and the video gift,
 * along with the challenges that count such events. Calls change keys in the profile store, and
 * the tests read the keys back or ask the getters. Several keys end in the local day, so the fixed
 * clock and zone decide which one is touched. For a challenge to progress, the tests give it a row
 * in dDataChallenge and put its id in one of the three slots beforehand.
 */
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/runtime/Log.h"
#include "tests/profile/ProfileFixture.h"

namespace {

// The index is the one OrderIndex gives, not the Put_SkillType value: play2 is type 7 but has its
// list under 10.
std::string TimedKey(int index) {
    return "DB_Skill_Count_Time_" + std::to_string(index);
}

class UserManagerTest : public ProfileTest {
  protected:
    // Challenge rows: id, titlekey, number.
    static void Challenge(int id, const std::string& titlekey, int number) {
        DataManager::dDataChallenge[std::to_string(id)] = {{"titlekey", titlekey},
                                                           {"number", std::to_string(number)}};
    }
    static void Slots(int a, int b, int c) {
        Set("DB_ChallengeID1", a);
        Set("DB_ChallengeID2", b);
        Set("DB_ChallengeID3", c);
    }
};

TEST_F(UserManagerTest, GoldIsCountedPerDayAndSpendingIsLogged) {
    Challenge(4, "usegb", 10);
    Slots(4, 0, 0);
    UserManager::addGold(100);
    UserManager::delGold(30);
    UserManager::buyMove(5);
    EXPECT_EQ(UserManager::getGold(), 65);
    EXPECT_EQ(Int("FB_getcoin20240131"), 100);
    EXPECT_EQ(Int("FB_costcoin20240131"), 35);
    EXPECT_EQ(Int("db_UseGoldCount"), 2);
    EXPECT_EQ(DataManager::getChallenge("usegb", "4"), 2) << "one per spend, whatever the amount";

    // From midnight on the day keys are the next day's.
    WallClock::SetFixed(kNow + 12 * 3600);
    UserManager::addGold(7);
    UserManager::delGold(2);
    EXPECT_EQ(Int("FB_getcoin20240131"), 100);
    EXPECT_EQ(Int("FB_getcoin20240201"), 7);
    EXPECT_EQ(Int("FB_costcoin20240201"), 2);

    // The balance is 65 + 7 - 2 = 70 here, and nothing stops it at 0.
    UserManager::delGold(100);
    EXPECT_EQ(UserManager::getGold(), -30) << "the callers check the balance";
}

TEST_F(UserManagerTest, DayKeysFollowTheLocalZone) {
    // 2024-01-31 12:00 UTC is already 1 February in Kiritimati (UTC+14).
    ZoneGuard kiritimati("<+14>-14");
    // In a POSIX zone string the offset is what leads back to UTC, hence -14 for a zone 14 hours
    // ahead; noon UTC is 02:00 there.
    UserManager::addGold(3);
    EXPECT_EQ(Int("FB_getcoin20240201"), 3);
    EXPECT_EQ(Int("FB_getcoin20240131"), 0);
}

TEST_F(UserManagerTest, BuyingAndPayingForLivesAndLogs) {
    Set("db_gold", 50);
    Set("DB_LoveCount", 5);
    // Price first, then lives: 50 - 20 gold, and 5 + 5 = 10 lives, past the maximum. The challenge
    // takes another 10, so 20 gold are left; the 500 of addGoldLog goes to a log key, not to the
    // balance.
    UserManager::buyPower(20, 5);
    UserManager::buyResChallenge(10);
    UserManager::addGoldLog(500);
    UserManager::addMoneyLog(4.99f);
    UserManager::addMoneyLog(0.99f);
    UserManager::addTopUpCount();
    EXPECT_EQ(UserManager::getGold(), 20);
    EXPECT_EQ(UserManager::getPower(), 10);
    EXPECT_EQ(Int("db_goldLog"), 500);
    EXPECT_FLOAT_EQ(DataManager::GetDBKey("db_MoneyLog", 0.0f), 5.98f);
    EXPECT_EQ(Int("db_TopUpCount"), 1);
}

TEST_F(UserManagerTest, EveryBoosterHasItsCountUseAndGainKeys) {
    // The stock of a play booster is under skill_play1 to skill_play3, but its daily use under
    // play1 to play3; the other five share one name for both.
    struct Case {
        Put_SkillType type;
        const char* countKey;
        const char* useKey;
    } cases[] = {
        {Put_SkillType::skill_spoon, "skill_spoon", "skill_spoon"},
        {Put_SkillType::skill_dropper, "skill_dropper", "skill_dropper"},
        {Put_SkillType::skill_brush, "skill_brush", "skill_brush"},
        {Put_SkillType::skill_xipai, "skill_xipai", "skill_xipai"},
        {Put_SkillType::skill_cream, "skill_cream", "skill_cream"},
        {Put_SkillType::play1, "skill_play1", "play1"},
        {Put_SkillType::play2, "skill_play2", "play2"},
        {Put_SkillType::play3, "skill_play3", "play3"},
    };
    for (const Case& c : cases) {
        KeyValueStore::DeleteAll();
        const std::string count = c.countKey;
        UserManager::AddSkill(3, c.type);
        UserManager::SendRewardSkill(0, 2, c.type);
        EXPECT_EQ(Int(count), 5) << count;
        EXPECT_EQ(Int("Get" + count + "20240131"), 5) << count;
        UserManager::DelSkillConut(c.type);
        EXPECT_EQ(Int(count), 4) << count;
        EXPECT_EQ(Int(std::string(c.useKey) + "20240131"), 1) << count;
        EXPECT_EQ(Int("UsePropCount"), 1) << count;
    }
    // The last wipe came before play3, so it alone still has stock.
    EXPECT_EQ(UserManager::getSkill_spoon(), 0);
    EXPECT_EQ(UserManager::getSkill_play(3), 4);
    EXPECT_EQ(UserManager::getSkill_play(1), 0);
}

TEST_F(UserManagerTest, BoosterGettersReadTheirOwnCountKeys) {
    const char* keys[] = {"skill_spoon", "skill_dropper", "skill_brush", "skill_xipai",
                          "skill_cream", "skill_play1",   "skill_play2", "skill_play3"};
    // Different numbers, so a getter that reads another booster's key gives a wrong value:
    // skill_play3 is at position 7 and holds 17, which is 14 + 3.
    for (int i = 0; i < 8; ++i) Set(keys[i], 10 + i);
    EXPECT_EQ(UserManager::getSkill_spoon(true), 10);
    EXPECT_EQ(UserManager::getSkill_dropper(), 11);
    EXPECT_EQ(UserManager::getSkill_brush(), 12);
    EXPECT_EQ(UserManager::getSkill_xipai(), 13);
    EXPECT_EQ(UserManager::getSkill_cream(), 14);
    for (int index = 1; index <= 3; ++index)
        EXPECT_EQ(UserManager::getSkill_play(index), 14 + index);
}

TEST_F(UserManagerTest, BuyingABoosterCostsGoldAndAnUnknownTypeChangesNothing) {
    Set("db_gold", 40);
    UserManager::buySkill(25, 3, Put_SkillType::skill_brush);
    EXPECT_EQ(UserManager::getGold(), 15);
    EXPECT_EQ(UserManager::getSkill_brush(), 3);

    // The known types run from 1 to 8; these lie just outside on both sides.
    for (int bad : {0, 9, -1}) {
        UserManager::AddSkill(1, static_cast<Put_SkillType>(bad));
        UserManager::AddSkill(-1, static_cast<Put_SkillType>(bad));
        UserManager::DelSkillConut(static_cast<Put_SkillType>(bad));
        EXPECT_EQ(UserManager::OrderIndex(static_cast<Put_SkillType>(bad)), 0);
    }
    EXPECT_EQ(Int("UsePropCount"), 0);
    // OrderIndex gives 0 for an unknown type, so a timed grant that slipped through would land
    // under this key.
    EXPECT_EQ(Text("DB_Skill_Count_Time_0"), "");
}

TEST_F(UserManagerTest, UnlockOrderIndexOfEveryBooster) {
    // Types 2 and 4 trade numbers: skill_dropper is type 2 with index 4. The play boosters, types
    // 6 to 8, get 9 to 11.
    const int expected[] = {1, 4, 3, 2, 5, 9, 10, 11};
    for (int type = 1; type <= 8; ++type)
        EXPECT_EQ(UserManager::OrderIndex(static_cast<Put_SkillType>(type)), expected[type - 1])
            << type;
}

TEST_F(UserManagerTest, TimedBoostersAreListedByExpiryAndNeverCounted) {
    // A negative amount is a code for a timed grant, not a count: -2 gives 2 hours (7200 s), while
    // -1 and -5 give a day (86400 s). A second grant joins the booster's comma-separated list.
    UserManager::AddSkill(-2, Put_SkillType::skill_dropper);
    UserManager::AddSkill(-1, Put_SkillType::skill_dropper);
    UserManager::AddSkill(-5, Put_SkillType::play2);
    EXPECT_EQ(Text("DB_Skill_Count_Time_4"),
              std::to_string(kNow + 7200) + "," + std::to_string(kNow + 86400));
    EXPECT_EQ(Text("DB_Skill_Count_Time_10"), std::to_string(kNow + 86400));
    EXPECT_EQ(UserManager::getSkill_dropper(), 0);
    EXPECT_EQ(UserManager::getSkill_dropperTime(), 0);
    EXPECT_EQ(UserManager::getSkill_playTime(2), 0);
    EXPECT_EQ(Int("Getskill_dropper20240131"), 0) << "a timed grant is no gain";
}

TEST_F(UserManagerTest, ClearBackSkillDropsTheFirstExpiredEntryOfEachList) {
    const std::string a = std::to_string(kNow + 100), past = std::to_string(kNow - 5),
                      now = std::to_string(kNow), c = std::to_string(kNow + 200);
    // A pass removes at most one entry from a list, the first whose time is now or earlier. List 2
    // has two such entries, so the second stays until the next pass. The empty entry in list 5
    // goes when the list is rewritten, and the small number 12 in list 4 is stepped over, not
    // taken as an expired time.
    struct Case {
        int index;
        std::string before;
        std::string after;
    } cases[] = {
        {1, a + "," + past + "," + c, a + "," + c},
        {2, past + "," + now, now},
        {3, a + "," + c, a + "," + c},
        {4, "12," + past + "," + a, "12," + a},
        {5, a + ",," + past, a},
        {12, past, ""},
    };
    for (const Case& k : cases) DataManager::SaveDBKey(TimedKey(k.index), k.before);
    DataManager::SaveDBKey("DB_Skill_Count_Time_13", past);

    UserManager::ClearBackSkill();
    for (const Case& k : cases) EXPECT_EQ(Text(TimedKey(k.index)), k.after) << k.before;
    EXPECT_EQ(Text("DB_Skill_Count_Time_13"), past) << "only indices 1 to 12 are looked at";

    UserManager::ClearBackSkill();
    EXPECT_EQ(Text(TimedKey(2)), "") << "the entry expiring now goes at the next pass";
}

TEST_F(UserManagerTest, ClearBackSkillStopsAtAnEntryThatIsNotANumber) {
    // The text fails to convert before the expired entry after it is reached, and the exception
    // leaves the stored list as it was.
    DataManager::SaveDBKey(TimedKey(1), "soon," + std::to_string(kNow - 1));
    EXPECT_THROW(UserManager::ClearBackSkill(), std::invalid_argument);
    EXPECT_EQ(Text(TimedKey(1)), "soon," + std::to_string(kNow - 1));
}

TEST_F(UserManagerTest, BoostersUnlockByTheHighestPassedLevel) {
    struct Case {
        int passed;
        std::vector<int> open;
    } cases[] = {
        {0, {}},
        {2, {}},
        {3, {1}},
        {5, {1, 4}},
        {7, {1, 4, 9}},
        {8, {1, 4, 9, 3}},
        {13, {1, 4, 9, 3, 2, 10}},
        {17, {1, 4, 9, 3, 2, 10, 5, 11}},
    };
    const int all[] = {1, 2, 3, 4, 5, 9, 10, 11};
    for (const Case& c : cases) {
        // Locks them again, so an unlock from an earlier row cannot pass for one from this row.
        for (int number : all) Set("DB_SkillOpen_" + std::to_string(number), 1);
        // Progress is set in the store alone; OpenSkillByProgress has to bring it into the static
        // too.
        Set("DB_iNowPassLevelID", c.passed);
        UserManager::OpenSkillByProgress();
        EXPECT_EQ(UserManager::iNowPassLevelID, c.passed);
        for (int number : all) {
            const bool open = std::find(c.open.begin(), c.open.end(), number) != c.open.end();
            EXPECT_EQ(Int("DB_SkillOpen_" + std::to_string(number)), open ? 0 : 1)
                << "booster " << number << " after level " << c.passed;
        }
    }
}

TEST_F(UserManagerTest, ALevelResultIsKeptOnlyWhenTheScoreImproves) {
    // Three kinds of progress: start adds the stars gained, pass3 counts a kept result with three
    // stars, and pass counts a pass.
    Challenge(3, "start", 20);
    Challenge(5, "pass3", 5);
    Challenge(6, "pass", 10);
    Slots(3, 5, 6);

    UserManager::SetLevelStarAndScore(12, 2, 5000);
    EXPECT_EQ(Int("DB_LevelStar_12"), 2);
    EXPECT_EQ(Int("DB_LevelScore_12"), 5000);
    EXPECT_EQ(Int("DB_AllLevelStar"), 2);
    EXPECT_EQ(Int("DB_BestScore_"), 5000);
    EXPECT_EQ(Int("DB_iNowPassLevelID"), 12);
    EXPECT_EQ(UserManager::iNowPassLevelID, 12);
    EXPECT_EQ(Int("DB_NowPssStage"), 1);
    EXPECT_TRUE(UserManager::OpenNewLevel);
    EXPECT_TRUE(LevelManager::bOpenNewLevel);
    EXPECT_EQ(DataManager::getChallenge("start", "3"), 2);
    EXPECT_EQ(DataManager::getChallenge("pass", "6"), 1);

    // Cleared by hand, so that false after the next call means it did not set them.
    UserManager::OpenNewLevel = false;
    LevelManager::bOpenNewLevel = false;
    // Three stars with a lower score do not count: the score decides, and the stored stars and
    // pass3 stay as they were.
    UserManager::SetLevelStarAndScore(12, 3, 4000);
    EXPECT_EQ(Int("DB_LevelStar_12"), 2) << "a lower score changes nothing";
    EXPECT_EQ(Int("DB_LevelScore_12"), 5000);
    EXPECT_EQ(Int("DB_NowPssscore"), 9000) << "but every pass adds its score";
    EXPECT_FALSE(UserManager::OpenNewLevel);
    EXPECT_EQ(DataManager::getChallenge("pass3", "5"), 0);

    UserManager::SetLevelStarAndScore(12, 3, 6000);
    EXPECT_EQ(Int("DB_LevelStar_12"), 3);
    EXPECT_EQ(Int("DB_AllLevelStar"), 3) << "only the stars gained are added";
    EXPECT_EQ(DataManager::getChallenge("start", "3"), 3);
    EXPECT_EQ(DataManager::getChallenge("pass3", "5"), 1);
    EXPECT_EQ(Int("DB_NowPssStage"), 1) << "not a new highest level";
    EXPECT_FALSE(LevelManager::bOpenNewLevel);
}

TEST_F(UserManagerTest, APassBelowTheHighestLevelLeavesTheProgressAlone) {
    UserManager::iNowPassLevelID = 20;
    Set("DB_iNowPassLevelID", 20);
    Set("DB_NowPssStage", 20);
    UserManager::SetLevelStarAndScore(7, 1, 300);
    EXPECT_EQ(Int("DB_iNowPassLevelID"), 20);
    EXPECT_EQ(Int("DB_NowPssStage"), 20);
    EXPECT_FALSE(LevelManager::bOpenNewLevel);
    // The two flags differ: this one follows a first pass of the level, the one in LevelManager a
    // new highest level.
    EXPECT_TRUE(UserManager::OpenNewLevel) << "a first pass of level 7 still counts as new";
}

TEST_F(UserManagerTest, TheLastLevelOpensNoNextLevel) {
    // Progress still rises to the last level, but the flag stays false, as no level follows it.
    UserManager::iNowPassLevelID = DataManager::iLevelMax - 1;
    UserManager::SetLevelStarAndScore(DataManager::iLevelMax, 3, 100);
    EXPECT_EQ(Int("DB_iNowPassLevelID"), DataManager::iLevelMax);
    EXPECT_FALSE(LevelManager::bOpenNewLevel);
}

TEST_F(UserManagerTest, ChallengeProgressCarriesOverToTheNextMatchingSlot) {
    Challenge(2, "pass", 3);
    Challenge(7, "killlv", 4);
    Challenge(9, "pass", 10);
    Slots(2, 7, 9);
    // Progress is keyed by id, then Challenge, then the titlekey. Slot 1 has 1 of 3 and takes 2 of
    // the 5; the other 3 skip the killlv slot and go to challenge 9, which has room for 10.
    Set("2Challengepass", 1);
    DataManager::SetChallenge("pass", 5);
    EXPECT_EQ(DataManager::getChallenge("pass", "2"), 3);
    EXPECT_EQ(DataManager::getChallenge("pass", "9"), 3);
    EXPECT_EQ(DataManager::getChallenge("killlv", "7"), 0);
}

TEST_F(UserManagerTest, TheVideoGiftCoolsDownByItsCatalogueRow) {
    DataManager::dDataAwardCatalogue["1"] = {{"spaceTime", "300"}};
    DataManager::dDataAwardCatalogue["2"] = {{"spaceTime", "900"}};
    // With no row number stored, the first call falls back to row 1 and stores that number.
    UserManager::SetAdCoolingTime();
    EXPECT_EQ(Int("db_AwardCatalogueNumber"), 1) << "0 reads as not started";
    EXPECT_EQ(Int("db_AdPointTime"), kNow + 300);
    EXPECT_EQ(UserManager::GetAdNeedTime(), 300);

    Set("db_AwardCatalogueNumber", 2);
    WallClock::Advance(1000);
    // 300 - 1000 = -700: a wait that is over reads as negative, not as 0.
    EXPECT_LT(UserManager::GetAdNeedTime(), 0) << "the gift is available";
    UserManager::SetAdCoolingTime();
    EXPECT_EQ(UserManager::GetAdNeedTime(), 900);
}

TEST_F(UserManagerTest, AMissingOrBrokenCatalogueRowIsLoggedAndGivesNoCoolDown) {
    // Row 2 has text where a number belongs, and row 3 does not exist; both lead to a wait of 0
    // instead of an exception.
    DataManager::dDataAwardCatalogue["2"] = {{"spaceTime", "soon"}};
    struct Case {
        int row;
        const char* logged;
    } cases[] = {{3, "Data/AwardCatalogue row \"3\" spaceTime is missing"},
                 {2, "Data/AwardCatalogue row \"2\" spaceTime: \"soon\" is not a whole number"}};
    for (const Case& c : cases) {
        Set("db_AwardCatalogueNumber", c.row);
        LogCapture log;
        UserManager::SetAdCoolingTime();
        EXPECT_TRUE(log.Contains(c.logged)) << (log.lines.empty() ? "" : log.lines[0]);
        EXPECT_EQ(UserManager::GetAdNeedTime(), 0);
    }
}

}  // namespace
