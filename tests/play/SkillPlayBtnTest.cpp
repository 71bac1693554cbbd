/*
 * Checks how a booster button answers a tap in three states: locked, unlocked with stock, and
 * unlocked with none. Each test writes stock and lock state to an in-memory store, builds a button
 * from them, taps it through ClickSelect, then reads the button's fields and the static choice
 * flags in DataManager. Those flags outlive a button, so SetUp resets the statics before each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/GameStatics.h"
#include "level/DataManager.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "play/SkillPlayBtn.h"
#include "ui/UI.h"

// A pre-level booster button on its own, on a fresh profile and the game's texts.
class SkillPlayBtnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameStatics::Reset();
        Engine::Reset();
        // The store must be open before the static data loads and before Button saves its keys.
        KeyValueStore::Open(":memory:");
        DataManager::LocalStaticLoadData();
        DataManager::Language = "English";
    }
    void TearDown() override {
        // Engine objects go first, while the store is still open.
        Engine::Reset();
        KeyValueStore::Close();
    }

    // Booster `number` with that stock, locked or not.
    static SkillPlayBtn* Button(int number, int stock, bool locked) {
        // Boosters 9 to 11 map to stock keys 1 to 3, so 11 uses skill_play3. Both keys are saved
        // before InitSkill so the button starts from them.
        DataManager::SaveDBKey("skill_play" + std::to_string(number - 8), stock);
        // A stored 1 means locked, the reverse of what the key's name suggests.
        DataManager::SaveDBKey("DB_SkillOpen_" + std::to_string(number), locked ? 1 : 0);
        auto* button = GameObject::Create("SkillPlayBtn")->AddComponent<SkillPlayBtn>();
        button->InitSkill(number);
        return button;
    }
};

TEST_F(SkillPlayBtnTest, LockedButtonNamesItsLevelAndIgnoresTaps) {
    const std::pair<int, const char*> cases[] = {{9, " Lv8 "}, {10, " Lv14 "}, {11, " Lv18 "}};
    for (auto [number, level] : cases) {
        SkillPlayBtn* button = Button(number, 1, true);
        EXPECT_TRUE(button->bLock);
        EXPECT_EQ(button->lockText->text->text, DataManager::LanguageText("PLAY_UNLOCK") + level);
        // Drops sounds recorded so far, so the check below sees only the tap's.
        Audio::TakeRecorded();
        button->ClickSelect();
        EXPECT_FALSE(button->bSelect) << number;
        EXPECT_TRUE(Audio::TakeRecorded().empty()) << "a locked button makes no sound";
    }
    EXPECT_FALSE(DataManager::bSelectPlaySkill1 || DataManager::bSelectPlaySkill2 ||
                 DataManager::bSelectPlaySkill3);
}

TEST_F(SkillPlayBtnTest, TapWithStockTogglesTheChoice) {
    // Set beforehand so the check after the first tap proves the tap cleared it.
    DataManager::isreplay = true;
    SkillPlayBtn* bomb = Button(11, 2, false);
    EXPECT_EQ(bomb->icon->sprite->path, "Img/ShowIcon/boosters_icon_11");
    EXPECT_EQ(bomb->countText->text->text, "2");
    bomb->ClickSelect();
    EXPECT_TRUE(DataManager::bSelectPlaySkill3);
    EXPECT_TRUE(bomb->selectMark->activeSelf());
    EXPECT_FALSE(DataManager::isreplay) << "choosing the colour bomb ends the replay's own one";
    bomb->ClickSelect();
    EXPECT_FALSE(DataManager::bSelectPlaySkill3);
    EXPECT_FALSE(bomb->selectMark->activeSelf());
    EXPECT_EQ(DataManager::GetDBKey("skill_play3", 0), 2) << "choosing spends nothing yet";
}

TEST_F(SkillPlayBtnTest, TapWithoutStockAsksForTheShopWithTheBoosterPreselected) {
    SkillPlayBtn* striped = Button(10, 0, false);
    striped->ClickSelect();
    EXPECT_EQ(DataManager::OpenBuySkillSwitchIconType, 7);
    EXPECT_FALSE(DataManager::bSelectPlaySkill2);
    // Comparing the whole list also fails if a second panel opens.
    EXPECT_EQ(UI::OpenPanelTypes(), std::vector<UIPanelType>{UIPanelType::BuySkill});
}
