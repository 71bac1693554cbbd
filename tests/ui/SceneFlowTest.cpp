#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/DataManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefabs.h"
#include "platform/runtime/Scenes.h"
#include "play/PassLevel.h"
#include "profile/InitGame.h"
#include "profile/UserManager.h"
#include "tests/ui/SceneFlowFixture.h"
#include "ui/LevelScene.h"
#include "ui/LoadingScene.h"
#include "ui/LoadingSceneUI.h"
#include "ui/MainScene.h"
#include "ui/MessagePanel.h"
#include "ui/ProfileSaveNotice.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// A later start on the level list, the loading overlay made as the title screen makes it.
class SceneChangeTest : public SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        Scenes::LoadNow(MainScene::kName);
        Engine::Step(1);
        Scenes::LoadNow(LevelScene::kName);
        Engine::Step(1);
    }

    static LoadingSceneUI* Overlay() { return LoadingSceneUI::action; }
    // The curtain counts as down when its picture is not found or not active. The overlay itself
    // must exist, since it is used without a check.
    static bool CurtainUp() {
        GameObject* tip = Overlay()->gameObject->Find("Loading_img");
        return tip && tip->activeSelf();
    }
    static std::string ShownTip() {
        return Overlay()->gameObject->Find("Loading_img/LOADINGTEXT_X")->text->text;
    }
    // The scenes each frame passes through for `frames` frames.
    static std::vector<std::string> Walk(int frames) {
        // The list opens with the scene active before the first step and grows only on a change,
        // so three frames in the loading scene and nine in the game give two entries. Scenes are
        // seen only as they stand after a frame.
        std::vector<std::string> scenes{Scenes::Active()};
        for (int i = 0; i < frames; ++i) {
            Engine::Step(1);
            if (scenes.back() != Scenes::Active()) scenes.push_back(Scenes::Active());
        }
        return scenes;
    }
};

TEST_F(SceneChangeTest, AChangeGoesThroughTheLoadingSceneBehindItsCurtain) {
    // Fatal on purpose, as CurtainUp reads through this pointer on the next line.
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(CurtainUp()) << "the level list has lifted it";
    UIManager::OpenUI(EnumUIType::MessageUI, {std::string("Hi"), std::string("there")});
    Engine::Step(2);
    // The overlay has an entry of its own beside the message; after the change below it is the one
    // that remains.
    ASSERT_EQ(UIManager::OpenUITypes().size(), 2u);

    SceneManager::ChangeScene(EnumSceneType::GameScene);
    // No frame is stepped since the call, so the curtain has to go up inside ChangeScene itself.
    EXPECT_TRUE(CurtainUp()) << "shown at once";
    EXPECT_EQ(DataManager::ChangeSceneType, EnumSceneType::GameScene);
    EXPECT_EQ(UIManager::OpenUITypes(), std::vector<EnumUIType>{EnumUIType::LoadingSceneUI})
        << "every other dialog is closed";
    Engine::Step(1);
    EXPECT_EQ(Scenes::Active(), LoadingScene::kName);
    EXPECT_EQ(Walk(12), (std::vector<std::string>{LoadingScene::kName, "GameScene"}));
    EXPECT_FALSE(CurtainUp()) << "lifted for any scene but the level list";
}

TEST_F(SceneChangeTest, TheLevelListLiftsTheCurtainItselfWhenItStands) {
    // Leaves the list first, so that the change under test is a real return to it.
    SceneManager::ChangeScene(EnumSceneType::GameScene);
    Engine::Advance(0.5);
    SceneManager::ChangeScene(EnumSceneType::LevelScene);
    Engine::Step(1);
    // Checks the curtain on each frame spent in the loading scene. The loop ends on the frame that
    // makes the list active, where the curtain is not looked at; the list gets one further frame
    // to lift it.
    while (Scenes::Active() == LoadingScene::kName) {
        EXPECT_TRUE(CurtainUp());
        Engine::Step(1);
    }
    EXPECT_EQ(Scenes::Active(), LevelScene::kName);
    Engine::Step(1);
    EXPECT_FALSE(CurtainUp());
}

TEST_F(SceneChangeTest, EachShowOfTheCurtainHasATipOtherThanTheLastAndTheLoadingSceneShowsIt) {
    // Read before the first change, so that even the first tip is compared with the one shown
    // during set-up.
    int last = Overlay()->iLastR;
    for (int change = 0; change < 12; ++change) {
        // Even changes go to the game and odd ones to the list. As the case starts on the list,
        // each change leaves one scene for the other.
        SceneManager::ChangeScene(change % 2 ? EnumSceneType::LevelScene
                                             : EnumSceneType::GameScene);
        const int tip = DataManager::LoadingSceneImageIndex;
        EXPECT_NE(tip, last) << "change " << change;
        // Fatal, since the tip is used as an index into LLoadingImg below. Valid values run from 0
        // to kTips - 1.
        ASSERT_GE(tip, 0);
        ASSERT_LT(tip, LoadingSceneUI::kTips);
        // The text keys count from 1, so tip 0 is shown as LOADINGTEXT1.
        EXPECT_EQ(ShownTip(), DataManager::LanguageText("LOADINGTEXT" + std::to_string(tip + 1)));
        EXPECT_EQ(Overlay()->gameObject->Find("Loading_img/explain_ImgObj")->sprite->path,
                  LoadingSceneUI::LLoadingImg[tip]);
        Engine::Step(2);
        ASSERT_EQ(Scenes::Active(), LoadingScene::kName);
        // The loading scene has a text object of its own under the same names; it must agree with
        // the overlay's, so the player sees no change of tip between the two.
        EXPECT_EQ(GameObject::FindPath("Canvas/LoadingScene/Loading_img/LOADINGTEXT_X")->text->text,
                  ShownTip());
        Engine::Advance(0.5);
        // Taken once the change is over, to be compared with the tip of the next round.
        last = Overlay()->iLastR;
    }
}

TEST_F(SceneChangeTest, TheOverlayOutlivesEverySceneAndASecondCopyGoes) {
    LoadingSceneUI* first = Overlay();
    for (EnumSceneType target :
         {EnumSceneType::GameScene, EnumSceneType::MainScene, EnumSceneType::LevelScene}) {
        SceneManager::ChangeScene(target);
        Engine::Advance(0.5);
        // Compares addresses: the same object has to survive, not an equal one made anew.
        EXPECT_EQ(Overlay(), first);
    }
    // The Ref is kept across the next frame because it turns false once its object is destroyed,
    // which is how the case sees the copy go.
    Ref<GameObject> copy = Prefabs::Instantiate(
        UIPathDefines::GetPrefabPathByType(EnumUIType::LoadingSceneUI), nullptr);
    ASSERT_TRUE(copy);
    Engine::Step(1);
    EXPECT_FALSE(copy) << "destroyed at once";
    EXPECT_EQ(Overlay(), first);
}

TEST_F(SceneChangeTest, AnUnregisteredSceneIsLoggedAndNothingIsLoaded) {
    // Made before the change, so that the message is logged while the capture exists.
    LogCapture log;
    SceneManager::ChangeScene(EnumSceneType::StartGame);
    Engine::Advance(0.5);
    EXPECT_TRUE(log.Contains("This Scene is not register! ID: 1"));
    // The change still gets as far as the loading scene and stays there, as StartGame has no
    // registered scene to go on to.
    EXPECT_EQ(Scenes::Active(), LoadingScene::kName);
}

}  // namespace

namespace {

// What the first scene's first object has done by the time the title screen sets its texts.
TEST_F(SceneFlowTest, TheFirstSceneLoadsTheDataAndChoosesTheLanguageBeforeTheTitleShows) {
    // Written before any scene has loaded, because the language is chosen during the first load;
    // the French title below depends on it.
    DataManager::SaveDBKey("DB_language", std::string("French"));
    // The flag stands for a load still to be done: true until the first scene runs, false
    // afterwards.
    ASSERT_TRUE(DataManager::isLoad);
    Scenes::LoadNow(MainScene::kName);
    Engine::Step(1);
    EXPECT_FALSE(DataManager::isLoad);
    EXPECT_FALSE(DataManager::dDataLanguage.empty());
    EXPECT_EQ(DataManager::dConfig.value("version", std::string()), "1.0.0");
    EXPECT_EQ(DataManager::Language, "French");
    EXPECT_EQ(DataManager::LanguageColor.size(), 10u);
    // Only the first entry spells out std::pair; the list takes its element type from it, and the
    // braced entries after it are converted to that type.
    for (auto [id, name] : {std::pair{EnumSceneType::MainScene, "MainScene"},
                            {EnumSceneType::LevelScene, "LevelScene"},
                            {EnumSceneType::GameScene, "GameScene"},
                            {EnumSceneType::LevelEditor, "LevelEditor"}})
        EXPECT_EQ(SceneManager::GetSceneName(id), name);
    EXPECT_EQ(GameObject::FindPath("Banner/Title")->text->text, "Échange Sucré")
        << "the title is set after the language is chosen";
}

// Needs no fixture, as no scene or profile is involved.
TEST(StartUpTables, AreReadInTheOrderOfTheStartUp) {
    const std::vector<std::string> order = {
        "BuyGold",       "Level1",         "Level1_1",     "Level2",         "Level2_1",
        "BuyDaojuChina", "BuyDaoJuGoogle", "levelSelect",  "GameSub",        "Language",
        "GameObj",       "Audio",          "GameTop",      "GameBarrier",    "GamePush",
        "PayGold",       "PayGoldChina",   "GameActivity", "GameTransfer",   "Ice",
        "skill",         "MapBtnConf",     "zhuanpan",     "WinStartReward", "zhuanpanMoney",
        "Challenge",     "Sign",           "Signchina",    "VipDay",         "GameGuide",
        "TreasureBox",   "AwardCatalogue"};
    // Comparing whole vectors fixes the number of tables as well as their order, so a table added,
    // dropped or moved has to be changed in this list too.
    EXPECT_EQ(DataManager::TableNames(), order);
}

// A profile that cannot be written is told to the player once, on the first screen that can
// show a panel, and the run goes on with what the file held.
TEST_F(SceneFlowTest, AProfileThatCannotBeSavedIsToldOnceInTheWindow) {
    DataManager::LocalStaticLoadData();
    LogCapture log;
    KeyValueStore::Open("/dev/null/profile.db");
    ASSERT_EQ(KeyValueStore::SaveFailureKind(), KeyValueStore::SaveFailure::ReadOnly);
    ProfileSaveNotice::Install();
    Scenes::LoadNow(MainScene::kName);
    Engine::Step(3);
    EXPECT_EQ(UI::OpenPanelTypes(), std::vector<UIPanelType>{UIPanelType::Message});
    ASSERT_NE(MessagePanel::panel, nullptr);
    EXPECT_EQ(MessagePanel::panel->detail.S_Title->text->text, "Cannot save");
    EXPECT_EQ(MessagePanel::panel->detail.S_Message->text->text,
              "Your progress cannot be saved.\nThe profile file or its folder\ncannot be "
              "written to.");
    UI::ClosePanel(false, true);
    Scenes::LoadNow(LevelScene::kName);
    Engine::Step(3);
    EXPECT_TRUE(UI::OpenPanelTypes().empty()) << "told once";
    KeyValueStore::SetInt("DB_gold", 9);
    EXPECT_EQ(KeyValueStore::GetInt("DB_gold"), 9) << "the run goes on in memory";
}

}  // namespace
