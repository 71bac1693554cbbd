#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level/DataManager.h"
#include "level/RewardTables.h"
#include "level/Util.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Store.h"
#include "platform/runtime/WallClock.h"
#include "profile/LanguageFonts.h"
#include "profile/UserManager.h"
#include "tests/ui/SceneFlowFixture.h"
#include "ui/AwardCataloguePanel.h"
#include "ui/BuyGoldPanel.h"
#include "ui/BuyLivesPanel.h"
#include "ui/BuySkillPanel.h"
#include "ui/GameControllerStart.h"
#include "ui/LevelScene.h"
#include "ui/LotteryPanel.h"
#include "ui/MapController.h"
#include "ui/PayManager.h"
#include "ui/SettingPanel.h"
#include "ui/SignPanel.h"
#include "ui/SpecialAwardsPanel.h"
#include "ui/Toast.h"
#include "ui/UI.h"

namespace {

constexpr int kDay = 86400;

// The level list of a started game with the game's own tables, a player holding what a new one
// holds, the wall clock at noon UTC.
class RewardsTest : public SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        setenv("TZ", "UTC0", 1);
        tzset();
        GameControllerStart::Init(LanguageFonts());
        Scenes::LoadNow(LevelScene::kName);
        Engine::Step(1);
    }
    void TearDown() override {
        SceneFlowTest::TearDown();
        unsetenv("TZ");
        tzset();
    }

    static int Int(const std::string& key) { return DataManager::GetDBKey(key, 0); }
    static void Set(const std::string& key, int value) { DataManager::SaveDBKey(key, value); }
    static std::string Today() { return Util::GetNowTime_Day(); }
    static std::vector<UIPanelType> Open() { return UI::OpenPanelTypes(); }

    // Opens a panel and lets it drop in, so that its buttons take taps.
    template <class Panel>
    static Panel* OpenPanel(UIPanelType type) {
        UI::OpenPanel(type);
        Engine::Advance(1);
        return Panel::panel;
    }
    // A rewarded video plays to its end.
    static void WatchVideo() { Engine::Advance(Ads::kVideoSeconds + 0.1); }

    static void Press(BasePanel* panel, const std::string& button) {
        ASSERT_NE(panel, nullptr);
        Tap(panel->gameObject->Find(button));
    }

    // The counts a grant changed, by profile key.
    static std::map<std::string, int> Holdings() {
        std::map<std::string, int> held;
        for (const char* key :
             {"skill_spoon", "skill_xipai", "skill_brush", "skill_dropper", "skill_cream",
              "skill_play1", "skill_play2", "skill_play3", "db_gold", "DB_LoveCount"})
            held[key] = Int(key);
        held["infinite"] = UserManager::getLoveInfinite();
        return held;
    }
    static std::map<std::string, int> Gained(const std::map<std::string, int>& before) {
        std::map<std::string, int> gained;
        for (const auto& [key, value] : Holdings())
            if (value != before.at(key)) gained[key] = value - before.at(key);
        return gained;
    }
};

TEST_F(RewardsTest, EveryRewardIdGrantsItsThingAndNothingElse) {
    Set("DB_LoveCount", 3);
    Set("DB_FullLoveTime", kNow + 3600);
    struct Case {
        int id, count;
        std::map<std::string, int> gained;
    } cases[] = {
        {1, 2, {{"skill_spoon", 2}}},
        {2, 1, {{"skill_xipai", 1}}},
        {3, 1, {{"skill_brush", 1}}},
        {4, 3, {{"skill_dropper", 3}}},
        {5, 1, {{"skill_cream", 1}}},
        {6, 40, {{"db_gold", 40}}},
        {9, 1, {{"skill_play1", 1}}},
        {10, 2, {{"skill_play2", 2}}},
        {11, 1, {{"skill_play3", 1}}},
        {12, 5, {}},
        {0, 5, {}},
        {6, 0, {}},
        {6, -10, {}},
    };
    for (const Case& c : cases) {
        const auto before = Holdings();
        MapController::SendReward(c.id, c.count);
        EXPECT_EQ(Gained(before), c.gained) << "id " << c.id << " x" << c.count;
    }
    EXPECT_EQ(Int("db_UseGoldCount"), 0) << "a reward is no spend of gold";

    const auto before = Holdings();
    MapController::SendReward(7, 1);
    EXPECT_EQ(Gained(before), (std::map<std::string, int>{{"DB_LoveCount", 1}}));
}

TEST_F(RewardsTest, UnlimitedLivesAreHalfHoursEachOnEveryPath) {
    for (int id : {8, RewardTables::kWheelInfiniteId}) {
        Set("DB_LoveInfinite", 0);
        MapController::SendReward(id, 3);
        EXPECT_EQ(UserManager::getLoveInfinite(), 3 * 1800) << "id " << id << ": three, not two";
    }
    MapController::SendReward(8, 1);
    EXPECT_EQ(UserManager::getLoveInfinite(), 4 * 1800) << "a grant extends the running time";
}

TEST_F(RewardsTest, SevenDaysOfSignInGrantTheirPrizesThenTheRunStartsAgain) {
    Set("DB_iNowPassLevelID", 12);
    for (int day = 1; day <= 8; ++day) {
        SignPanel* sign = OpenPanel<SignPanel>(UIPanelType::Sign);
        ASSERT_NE(sign, nullptr);
        const int expected = day == 8 ? 1 : day;
        EXPECT_EQ(sign->count + 1, expected) << "day " << day;
        EXPECT_TRUE(sign->detail.days[expected - 1]->Find("Glow")->activeSelf());
        const auto before = Holdings();
        Press(sign, "Continue_Button");
        Engine::Advance(0.5);
        std::map<std::string, int> want;
        for (const RewardPrize& prize : RewardTables::SignDay(expected)) {
            if (prize.id == 6) want["db_gold"] += prize.count;
            if (prize.id == 9) want["skill_play1"] += prize.count;
            if (prize.id == 8) want["infinite"] += prize.count * 1800;
        }
        if (expected != 7) {
            EXPECT_EQ(Gained(before).size(), 1u);
        }
        if (expected == 7) {
            EXPECT_EQ(Gained(before), want) << "day 7 grants its three prizes";
        }
        EXPECT_EQ(Int("DB_Sgin_" + Today()), 1);
        if (expected == 7) {
            EXPECT_EQ(Int("DB_GGQianDaoCount"), 0);
            for (auto& cell : sign->detail.days) EXPECT_TRUE(cell->Find("ok")->activeSelf());
        }
        Engine::Advance(3.5);
        EXPECT_TRUE(Open().empty()) << "the calendar closes 3 s after the claim";
        if (expected == 7) {
            SignPanel* again = OpenPanel<SignPanel>(UIPanelType::Sign);
            for (auto& cell : again->detail.days) EXPECT_TRUE(cell->Find("ok")->activeSelf());
            EXPECT_FALSE(again->detail.Continue_Button->activeSelf());
            UI::ClosePanel(false, false);
            Engine::Advance(1);
        }
        WallClock::Advance(kDay);
    }
}

TEST_F(RewardsTest, AMissedDayStartsTheRunAgainAtDayOne) {
    for (int day = 1; day <= 3; ++day) {
        SignPanel* sign = OpenPanel<SignPanel>(UIPanelType::Sign);
        EXPECT_TRUE(sign->ClickSign(day));
        UI::ClosePanel(false, false);
        Engine::Advance(1);
        WallClock::Advance(kDay);
    }
    WallClock::Advance(kDay);
    SignPanel* sign = OpenPanel<SignPanel>(UIPanelType::Sign);
    EXPECT_EQ(sign->count, 0);
    EXPECT_FALSE(sign->ClickSign(4));
    EXPECT_TRUE(sign->ClickSign(1));
    EXPECT_FALSE(sign->ClickSign(2)) << "one claim a day";
}

TEST_F(RewardsTest, AClockSetBackOrForwardNeverGrantsTheCalendarTwice) {
    SignPanel* sign = OpenPanel<SignPanel>(UIPanelType::Sign);
    EXPECT_TRUE(sign->ClickSign(1));
    UI::ClosePanel(false, false);
    Engine::Advance(1);
    WallClock::Advance(-5 * kDay);
    EXPECT_FALSE(SignPanel::CanSignToday()) << "a day before the last claim counts as claimed";
    sign = OpenPanel<SignPanel>(UIPanelType::Sign);
    EXPECT_FALSE(sign->ClickSign(1));
    EXPECT_FALSE(sign->ClickSign(2));
    UI::ClosePanel(false, false);
    Engine::Advance(1);
    WallClock::Advance(30 * kDay);
    EXPECT_TRUE(SignPanel::CanSignToday());
    sign = OpenPanel<SignPanel>(UIPanelType::Sign);
    EXPECT_EQ(sign->count, 0) << "the jump broke the run";
    EXPECT_TRUE(sign->ClickSign(1));
}

TEST_F(RewardsTest, TheCalendarClosesItselfOnlyWhileItIsTheTopPanel) {
    SignPanel* sign = OpenPanel<SignPanel>(UIPanelType::Sign);
    Press(sign, "Continue_Button");
    Engine::Advance(0.5);
    UI::OpenPanel(UIPanelType::Setting);
    Engine::Advance(4);
    EXPECT_EQ(Open(), (std::vector<UIPanelType>{UIPanelType::Sign, UIPanelType::Setting}));
}

// A wheel whose positions weigh 0 to 7 in every column: position k is drawn with chance k / 28.
class WheelDrawTest : public RewardsTest {
  protected:
    void SetUp() override {
        RewardsTest::SetUp();
        for (int row = 1; row <= 8; ++row) {
            auto& cells = DataManager::dDatazhuanpan[std::to_string(row)];
            cells = {{"icon", "6"}, {"name", "gold"}, {"inumber", std::to_string(row)}};
            for (int c = 0; c < 5; ++c) cells["imax" + std::to_string(c)] = "0";
        }
        DataManager::SaveDBKey("DB_ZhuanpansResultList" + Today(), std::string("1,2,3,4,5,6,7,8,"));
    }
    static void Weigh(const std::vector<int>& weights, int column) {
        for (int k = 0; k < 8; ++k)
            DataManager::dDatazhuanpan[std::to_string(k + 1)]["imax" + std::to_string(column)] =
                std::to_string(weights[k]);
    }
    static void ForgetWon() {
        DataManager::SaveDBKey("DB_ZhuanpanOldData" + Today(), std::string());
    }
};

TEST_F(WheelDrawTest, EachPositionIsDrawnWithExactlyItsWeight) {
    Weigh({0, 1, 2, 3, 4, 5, 6, 7}, 1);
    std::vector<int> drawn(8);
    constexpr int kDraws = 7000;
    for (int i = 0; i < kDraws; ++i) {
        ForgetWon();
        ++drawn[LotteryPanel::RandomQuanzhong(1)];
    }
    EXPECT_EQ(drawn[0], 0) << "a weight of 0 is never drawn";
    for (int k = 1; k < 8; ++k) EXPECT_NEAR(drawn[k], k * 250, 90) << "position " << k;
}

TEST_F(WheelDrawTest, NoPositionIsWonTwiceUntilAllEightHaveBeen) {
    Weigh({0, 0, 0, 0, 0, 0, 0, 9}, 0);
    std::vector<int> order;
    for (int spin = 0; spin < 8; ++spin) order.push_back(LotteryPanel::RandomQuanzhong(5));
    EXPECT_EQ(order[0], 7) << "column imax0 from the fifth spin on";
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}))
        << "positions of weight 0 are still won once the others are gone";
    EXPECT_EQ(LotteryPanel::RandomQuanzhong(5), 7) << "the ninth spin starts a new round";
}

TEST_F(WheelDrawTest, TheDailyOrderHoldsEachRowOnceAndABrokenOneIsDrawnAgain) {
    DataManager::SaveDBKey("DB_ZhuanpansResultList" + Today(), std::string("1,1,2,"));
    std::vector<int> rows;
    for (int i = 1; i <= 8; ++i) rows.push_back(LotteryPanel::GetZPIndex(i));
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (int seed = 0; seed < 50; ++seed) {
        Random::Seed(seed);
        const std::string list = LotteryPanel::RandomList();
        EXPECT_NE(list.find("8,"), std::string::npos) << "row 8 is drawn too: " << list;
    }
}

TEST_F(RewardsTest, TheDaysSpinsLockTheButtonThenCostGold) {
    Set("db_gold", 20);
    const int locks[] = {120, 300, 0, 0};
    for (int spin = 0; spin < 4; ++spin) {
        LotteryPanel* wheel = OpenPanel<LotteryPanel>(UIPanelType::Lottery);
        ASSERT_NE(wheel, nullptr);
        const bool byGold = spin == 3;
        EXPECT_EQ(wheel->detail.pay_Button->activeSelf(), byGold) << "spin " << spin + 1;
        EXPECT_EQ(wheel->detail.ViewAd_Button->activeSelf(), !byGold);
        Press(wheel, byGold ? "pay_Button" : "ViewAd_Button");
        if (!byGold) WatchVideo();
        EXPECT_TRUE(wheel->spinning);
        EXPECT_FALSE(wheel->stopPressed) << "the tap that paid does not stop the wheel too";
        EXPECT_EQ(Int("DB_Lottey_ChargesPaid"), 1);
        Engine::Advance(2);
        Press(wheel, "Stop_Button");
        EXPECT_EQ(Int("DB_Lottey_NextTime"), locks[spin] ? kNow + locks[spin] : 0);
        EXPECT_EQ(Int("DB_Lottey_DayNumber" + Today()), spin + 1);
        const RewardPrize prize = wheel->prize;
        const auto before = Holdings();
        Engine::Advance(6);
        const auto gained = Gained(before);
        EXPECT_EQ(gained.size(), 1u) << "one prize per spin";
        if (prize.id == 6) {
            EXPECT_EQ(gained.at("db_gold"), prize.count);
        }
        EXPECT_EQ(Int("DB_Lottey_ChargesPaid"), 0);
        Engine::Advance(4);
        EXPECT_TRUE(Open().empty());
    }
    EXPECT_EQ(Int("DB_ZhuanpanClickCount" + Today()), 4);
    Set("db_gold", 14);
    LotteryPanel* wheel = OpenPanel<LotteryPanel>(UIPanelType::Lottery);
    Press(wheel, "pay_Button");
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(Toast::Shown(), "Not enough gold!");
    EXPECT_EQ(Int("db_gold"), 14);
}

TEST_F(RewardsTest, APaidSpinCutShortResumesWithoutPayingAgain) {
    Set("DB_Lottey_ChargesPaid", 1);
    Set("db_gold", 50);
    LotteryPanel* wheel = OpenPanel<LotteryPanel>(UIPanelType::Lottery);
    EXPECT_TRUE(wheel->spinning);
    EXPECT_FALSE(wheel->detail.ViewAd_Button->activeSelf());
    EXPECT_EQ(Int("db_gold"), 50);
}

TEST_F(RewardsTest, TheLotteryLockSurvivesAClockSetBack) {
    Set("DB_Lottey_NextTime", kNow + 120);
    EXPECT_EQ(LotteryPanel::LockLeft(), 120);
    WallClock::Advance(-10 * kDay);
    EXPECT_EQ(LotteryPanel::LockLeft(), LotteryPanel::kSecondLock) << "never locked for days";
    WallClock::Advance(20 * kDay);
    EXPECT_EQ(LotteryPanel::LockLeft(), 0);
}

TEST_F(RewardsTest, VideoGiftsFollowTheCatalogueOncePerCoolDown) {
    const auto before = Holdings();
    ASSERT_TRUE(PayManager::GiveVideoGift());
    const auto first = RewardTables::Catalogue(1);
    EXPECT_EQ(Gained(before), (std::map<std::string, int>{{"db_gold", first->prize.count}}));
    EXPECT_EQ(UserManager::GetAdNeedTime(), first->spaceTime);
    EXPECT_FALSE(PayManager::GiveVideoGift()) << "none during the cool-down";
    EXPECT_EQ(Int("db_AwardCatalogueNumber"), 1);

    WallClock::Advance(-3 * kDay);
    EXPECT_EQ(UserManager::GetAdNeedTime(), first->spaceTime) << "a clock set back waits no longer";
    Set("db_AwardCatalogueNumber", 9);
    Set("db_AdPointTime", 0);
    EXPECT_TRUE(PayManager::GiveVideoGift());
    EXPECT_EQ(Int("db_AwardCatalogueNumber"), 1) << "after gift 9 comes gift 1";
}

TEST_F(RewardsTest, TheCatalogueWatchButtonGrantsTheNextGift) {
    AwardCataloguePanel* catalogue = OpenPanel<AwardCataloguePanel>(UIPanelType::AwardCatalogue);
    ASSERT_TRUE(catalogue->detail.ViewAd_Button->activeSelf());
    Press(catalogue, "ViewAd_Button");
    WatchVideo();
    EXPECT_EQ(Int("db_AwardCatalogueNumber"), 1);
    EXPECT_TRUE(catalogue->detail.gifts[0]->Find("ok")->activeSelf());
    EXPECT_TRUE(catalogue->detail.gifts[1]->Find("Next")->activeSelf());
    EXPECT_FALSE(catalogue->detail.ViewAd_Button->activeSelf());
    EXPECT_EQ(catalogue->detail.WaitText->text->text, "Next gift in 05:00");
}

TEST_F(RewardsTest, TheGiftBoxDrawsByWeightAndAnEmptyTableIsADataError) {
    for (int row = 1; row <= 9; ++row)
        DataManager::dDataTreasureBox[std::to_string(row)] = {{"weight", row == 3   ? "3"
                                                                         : row == 9 ? "1"
                                                                                    : "0"},
                                                              {"icon", "6"},
                                                              {"inumber1", std::to_string(row)}};
    std::map<int, int> drawn;
    for (int i = 0; i < 4000; ++i) ++drawn[SpecialAwardsPanel::DrawPrize()->count];
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[3], 3000, 150);
    EXPECT_NEAR(drawn[9], 1000, 150) << "the last row is drawn too";

    DataManager::dDataTreasureBox["3"]["weight"] = "0";
    DataManager::dDataTreasureBox["9"]["weight"] = "0";
    LogCapture log;
    EXPECT_FALSE(SpecialAwardsPanel::DrawPrize().has_value());
    EXPECT_TRUE(log.Contains("Data/TreasureBox: the weights of rows 1 to 9 add up to 0"));
}

TEST_F(RewardsTest, TheGiftBoxPrizeIsGrantedOnceAfterTheVideo) {
    SpecialAwardsPanel* box = OpenPanel<SpecialAwardsPanel>(UIPanelType::SpecialAwards);
    ASSERT_TRUE(box->prize.has_value());
    const RewardPrize prize = *box->prize;
    const auto before = Holdings();
    Press(box, "OK_Button");
    PayManager::VideoCallBack("BoxFree");
    EXPECT_EQ(Gained(before).size(), 1u);
    if (prize.id == 6) {
        EXPECT_EQ(Gained(before).at("db_gold"), prize.count);
    }
    Engine::Advance(3.5);
    EXPECT_TRUE(Open().empty());

    Ads::rewardedReady = false;
    box = OpenPanel<SpecialAwardsPanel>(UIPanelType::SpecialAwards);
    const auto unchanged = Holdings();
    Press(box, "OK_Button");
    EXPECT_TRUE(Gained(unchanged).empty()) << "no video, no prize";
    EXPECT_EQ(Toast::Shown(), "No video is ready. Try again later.");
}

TEST_F(RewardsTest, RefillingLivesCostsSixtyGoldOrOpensTheGoldShop) {
    struct Case {
        int lives, gold;
        int livesAfter, goldAfter;
        std::vector<UIPanelType> panels;
    } cases[] = {
        {2, 100, 5, 40, {}},
        {0, 60, 5, 0, {}},
        {0, 59, 0, 59, {UIPanelType::BuyLives, UIPanelType::BuyGold}},
    };
    for (const Case& c : cases) {
        Set("DB_LoveCount", c.lives);
        Set("DB_FullLoveTime", kNow + 1800 * (5 - c.lives));
        Set("db_gold", c.gold);
        BuyLivesPanel* lives = OpenPanel<BuyLivesPanel>(UIPanelType::BuyLives);
        EXPECT_EQ(lives->detail.LivesText->text->text, std::to_string(c.lives) + "/5");
        Press(lives, "buyPower_Button");
        Engine::Advance(1);
        EXPECT_EQ(UserManager::getPower(), c.livesAfter) << c.lives << " lives, " << c.gold;
        EXPECT_EQ(UserManager::getGold(), c.goldAfter);
        EXPECT_EQ(Open(), c.panels);
        while (UI::GetUICount() > 0) UI::ClosePanel(false, false);
        Engine::Advance(1);
    }
}

TEST_F(RewardsTest, FullOrUnlimitedLivesAreNotRefilled) {
    BuyLivesPanel* lives = OpenPanel<BuyLivesPanel>(UIPanelType::BuyLives);
    Set("db_gold", 100);
    lives->Call_buyPower();
    EXPECT_EQ(Toast::Shown(), "Your lives are full!");
    EXPECT_EQ(UserManager::getGold(), 100);
    Engine::Advance(1);
    EXPECT_TRUE(Open().empty());

    Set("DB_LoveInfinite", kNow + 600);
    UI::OpenPanel(UIPanelType::BuyLives);
    Engine::Advance(1);
    EXPECT_EQ(Toast::Shown(), "Unlimited lives are running!");
    EXPECT_TRUE(Open().empty());
}

TEST_F(RewardsTest, ABundleCostsItsGoldAndGrantsItsContents) {
    const auto bundle = RewardTables::BundleRow("LB1");
    ASSERT_TRUE(bundle.has_value());
    Set("db_gold", bundle->money - 1);
    BuyGoldPanel* shop = OpenPanel<BuyGoldPanel>(UIPanelType::BuyGold);
    auto before = Holdings();
    shop->Buy("LB1");
    EXPECT_TRUE(Gained(before).empty());
    EXPECT_EQ(Toast::Shown(), "Not enough gold!");

    Set("db_gold", bundle->money);
    before = Holdings();
    Press(shop, "Bundle_LB1/Buy_Button");
    Engine::Step(1);
    EXPECT_EQ(Gained(before), (std::map<std::string, int>{{"db_gold", -bundle->money},
                                                          {"skill_spoon", 2},
                                                          {"skill_xipai", 2},
                                                          {"skill_play1", 2}}));
    EXPECT_EQ(shop->detail.GoldText->text->text, "0");
}

TEST_F(RewardsTest, CoinPacksShowTheirPricesAndTheDesktopSaysItHasNoStore) {
    BuyGoldPanel* shop = OpenPanel<BuyGoldPanel>(UIPanelType::BuyGold);
    GameObject* pack = shop->detail.packs[2].get();
    EXPECT_EQ(pack->Find("MMoney/Text")->text->text, "$9.99");
    EXPECT_EQ(pack->Find("Sremark")->text->text, "600");
    EXPECT_EQ(pack->Find("GBnumberText")->text->text, "+60");
    EXPECT_EQ(pack->Find("LiveObj/LivenumberText")->text->text, "0.5H");
    const auto before = Holdings();
    Press(shop, "Pack3/MMoney");
    EXPECT_TRUE(Gained(before).empty());
    EXPECT_EQ(Open(), (std::vector<UIPanelType>{UIPanelType::BuyGold, UIPanelType::Message}));
}

TEST_F(RewardsTest, TheTestStoreCompletesAPurchaseAndGrantsIt) {
    Set(PayManager::kTestStorePref, 1);
    PayManager::Init();
    BuyGoldPanel* shop = OpenPanel<BuyGoldPanel>(UIPanelType::BuyGold);
    const auto before = Holdings();
    Press(shop, "Pack3/MMoney");
    EXPECT_EQ(Store::purchased, std::vector<std::string>{"morrowfel_999_01"});
    EXPECT_EQ(Gained(before), (std::map<std::string, int>{{"db_gold", 660}, {"infinite", 1800}}));
    EXPECT_EQ(Int("db_BuyGold999"), 1);
    EXPECT_EQ(Int("db_TopUpCount"), 1);
    LogCapture log;
    PayManager::ResultPay("morrowfel_123_01");
    EXPECT_TRUE(log.Contains("no coin pack sells \"morrowfel_123_01\""));
}

TEST_F(RewardsTest, TheBoosterShopSellsThePackOfTheBoosterAsked) {
    DataManager::OpenBuySkillSwitchIconType = static_cast<int>(Put_SkillType::skill_dropper);
    Set("db_gold", 119);
    BuySkillPanel* shop = OpenPanel<BuySkillPanel>(UIPanelType::BuySkill);
    EXPECT_EQ(shop->detail.Name->text->text, "3 Droppers");
    Press(shop, "Buy_Button");
    EXPECT_EQ(Open(), (std::vector<UIPanelType>{UIPanelType::BuySkill, UIPanelType::BuyGold}));
    UI::ClosePanel(false, false);
    Engine::Advance(1);
    Set("db_gold", 120);
    const auto before = Holdings();
    Press(shop, "Buy_Button");
    EXPECT_EQ(Gained(before),
              (std::map<std::string, int>{{"db_gold", -120}, {"skill_dropper", 3}}));
    Engine::Advance(2);
    EXPECT_TRUE(Open().empty());
}

TEST_F(RewardsTest, SettingsSwitchMusicAndOpenTheLanguageAndLegalPanels) {
    SettingPanel* settings = OpenPanel<SettingPanel>(UIPanelType::Setting);
    Tap(settings->detail.MusicSwitch.get());
    EXPECT_EQ(Int("MusicSwitch"), 1);
    EXPECT_FALSE(DataManager::MusicSwitch);
    Tap(settings->detail.PushSwitch.get());
    EXPECT_EQ(Int("DB_PushSetting"), 1);
    const std::pair<const char*, UIPanelType> buttons[] = {
        {"Language_Button", UIPanelType::SelectLanguage},
        {"Privacy_Button", UIPanelType::PrivacyPolicy},
        {"Terms_Button", UIPanelType::TermsOfService}};
    for (const auto& [button, type] : buttons) {
        Press(settings, button);
        EXPECT_EQ(Open(), (std::vector<UIPanelType>{UIPanelType::Setting, type})) << button;
        UI::ClosePanel(false, false);
        Engine::Advance(1);
    }
}

TEST(RewardTablesTest, BrokenPrizeTablesAreReportedWithTheirPlace) {
    struct Case {
        const char* table;
        DataTable rows;
        const char* problem;
    } cases[] = {
        {"Sign", {}, "Data/Sign: no row \"1\""},
        {"Sign", {{"1", {{"icon", "12"}, {"inumber1", "1"}}}}, "\"icon\": 12 is no reward id"},
        {"Sign", {{"1", {{"icon", "6"}, {"inumber1", "0"}}}}, "\"inumber1\": 0 is below 1"},
        {"AwardCatalogue",
         {{"1", {{"icon", "6"}, {"inumber1", "5"}, {"spaceTime", "-1"}}}},
         "\"spaceTime\": -1 is below 0"},
        {"zhuanpan",
         {{"1", {{"icon", "14"}, {"inumber", "1"}, {"imax0", "x"}}}},
         "Data/zhuanpan: row \"1\" column \"imax0\""},
    };
    for (const Case& c : cases) {
        const auto problems = RewardTables::Problems(
            [&](const std::string& name) { return name == c.table ? &c.rows : nullptr; });
        bool found = false;
        for (const std::string& problem : problems)
            found |= problem.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.table << ": " << c.problem
                           << "; first: " << (problems.empty() ? "none" : problems.front());
    }
}

TEST(RewardTablesTest, DaySevenListsThreePrizesOfMatchingLists) {
    DataTable sign;
    for (int day = 1; day <= 6; ++day)
        sign[std::to_string(day)] = {{"icon", "6"}, {"inumber1", "1"}};
    const std::pair<const char*, const char*> cases[] = {
        {"6|9", "day 7 lists 2 prizes"},
        {"6|9|8|1", "day 7 lists 4 prizes"},
    };
    for (const auto& [icons, problem] : cases) {
        const std::string counts = std::string(icons) == "6|9" ? "1|2" : "1|2|3|4";
        sign["7"] = {{"icon", icons}, {"inumber1", counts}};
        const auto problems = RewardTables::Problems(
            [&](const std::string& name) { return name == "Sign" ? &sign : nullptr; });
        ASSERT_EQ(problems.size(), 1u) << icons;
        EXPECT_NE(problems[0].find(problem), std::string::npos) << problems[0];
    }
    sign["7"] = {{"icon", "6|9|8"}, {"inumber1", "1|2"}};
    const auto problems = RewardTables::Problems(
        [&](const std::string& name) { return name == "Sign" ? &sign : nullptr; });
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("3 ids in \"icon\" but 2 counts in \"inumber1\""),
              std::string::npos);
}

TEST(AnalyticsTest, TheEventsKeptStayBounded) {
    Analytics::recorded.clear();
    for (size_t i = 0; i < 3 * Analytics::kKept; ++i) Analytics::Event("e" + std::to_string(i));
    EXPECT_LE(Analytics::recorded.size(), Analytics::kKept);
    EXPECT_EQ(Analytics::recorded.back(), "e" + std::to_string(3 * Analytics::kKept - 1));
    Analytics::recorded.clear();
}

}  // namespace
