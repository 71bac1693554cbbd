/*
 * Exercises the dialogs that UIManager opens, refuses, swaps for others and chains on closing.
 * RegisterDialog supplies a test dialog for a type, OpenUI requests it, and Dialog fetches the
 * live component from dicOpenUIs so a test can inspect or close it. Static flags in DataManager
 * steer these choices, so tests set them before the call they affect. Loading and moves progress
 * as the engine is stepped, which lets a test look at the states in between.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "level/DataManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "tests/ui/PanelFixture.h"
#include "ui/MessagePanel.h"
#include "ui/MessageUI.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

using UIManagerTest = PanelTest;

// Gives null when the type has no entry or its object is gone. Most callers use the result
// unchecked, so they call this while the dialog is known to be open.
TestDialog* Dialog(EnumUIType type) {
    auto it = UIManager::dicOpenUIs.find(type);
    if (it == UIManager::dicOpenUIs.end() || !it->second) return nullptr;
    return it->second->GetComponent<TestDialog>();
}

// The comparisons against this list depend on its order, which is not the order of opening: a
// ReadBuy opened after LivesUI is expected before it.
std::vector<EnumUIType> Open() {
    return UIManager::OpenUITypes();
}

TEST_F(UIManagerTest, ADialogLoadsThenBecomesReadyOneFrameLater) {
    RegisterDialog(EnumUIType::LivesUI);
    UIManager::OpenUI(EnumUIType::LivesUI);
    TestDialog* dialog = Dialog(EnumUIType::LivesUI);
    ASSERT_NE(dialog, nullptr);
    // The object exists as soon as OpenUI returns, but its load callback has not run; that takes
    // the next frame.
    EXPECT_EQ(dialog->state, EnumObjectState::Loading);
    EXPECT_TRUE(DataManager::bGameingOpenUI);
    EXPECT_EQ(dialog->loads, 0);
    Engine::Step(1);
    EXPECT_EQ(dialog->state, EnumObjectState::Ready);
    EXPECT_EQ(dialog->loads, 1);
    EXPECT_EQ(dialog->states,
              (std::vector<EnumObjectState>{EnumObjectState::Initial, EnumObjectState::Loading,
                                            EnumObjectState::Ready}))
        << "each change once; setting Loading again raised nothing";
    EXPECT_EQ(dialog->GetUIType(), EnumUIType::LivesUI);
}

TEST_F(UIManagerTest, TheStandardAnimationsDropThePanelInAndOut) {
    RegisterDialog(EnumUIType::LivesUI);
    UIManager::OpenUI(EnumUIType::LivesUI);
    TestDialog* dialog = Dialog(EnumUIType::LivesUI);
    GameObject* panel = dialog->Panel();
    Engine::Step(1);
    EXPECT_GT(panel->localPosition.y, 1280) << "starts above the screen";
    Track in = Track::Of(panel, 1);
    EXPECT_NEAR(in.Min(), -50, 5);
    // The drop waits 0.01 s and takes 0.2 s to overshoot to about -50, so the lowest point is due
    // at 0.21 s. Another 0.1 s brings it to rest at 0.31 s. Two frames of slack cover the
    // sampling.
    EXPECT_NEAR(in.TimeOfMin(), 0.01 + 0.2, 2.0 / 60);
    EXPECT_NEAR(in.FirstAt(0), 0.01 + 0.2 + 0.1, 2.0 / 60);

    // A Ref turns false once its object is destroyed, so it can still be tested after the close,
    // when a raw pointer would dangle.
    Ref<GameObject> object = dialog->gameObject;
    dialog->CloseUI(false);
    // The flag drops with the close call itself, while the dialog stays listed until its exit move
    // is over.
    EXPECT_FALSE(DataManager::bGameingOpenUI);
    // These 0.25 s stop short of the end of the exit move, and the further 0.1 s below carries it
    // past the end.
    Track out = Track::Of(panel, 0.25);
    EXPECT_NEAR(out.Max(), 50, 4);
    EXPECT_EQ(Open(), std::vector<EnumUIType>{EnumUIType::LivesUI}) << "until the move ends";
    Engine::Advance(0.1);
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(object);
}

TEST_F(UIManagerTest, OneDialogAtATimeExceptThePurchaseReminder) {
    // AskLivesUI gets a template too, so its absence below shows that the request was refused, not
    // that it could not be built.
    for (EnumUIType type : {EnumUIType::LivesUI, EnumUIType::AskLivesUI, EnumUIType::ReadBuy})
        RegisterDialog(type);
    UIManager::OpenUI(EnumUIType::LivesUI);
    UIManager::OpenUI(EnumUIType::AskLivesUI);
    EXPECT_EQ(Open(), std::vector<EnumUIType>{EnumUIType::LivesUI});
    UIManager::OpenUI(EnumUIType::ReadBuy);
    EXPECT_EQ(Open(), (std::vector<EnumUIType>{EnumUIType::ReadBuy, EnumUIType::LivesUI}));
}

TEST_F(UIManagerTest, RequestsWhileTheMapMovesAreIgnored) {
    RegisterDialog(EnumUIType::LivesUI);
    DataManager::bLevelMoveing = true;
    UIManager::OpenUI(EnumUIType::LivesUI);
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(DataManager::bGameingOpenUI);
}

TEST_F(UIManagerTest, TheLevelStartAsksForARatingAtSomeLevels) {
    RegisterDialog(EnumUIType::PlayUI);
    RegisterDialog(EnumUIType::RateUsUI);
    struct Case {
        int level;
        bool haoPin;
        int rated;
        EnumUIType opens;
    };
    // The last three cases each change one thing from a case that asks for a rating: the level (12
    // for 11), bHaoPin, or the saved score. Each of them alone is enough to let PlayUI open.
    const Case cases[] = {
        {40, true, 0, EnumUIType::RateUsUI}, {11, true, 0, EnumUIType::RateUsUI},
        {12, true, 0, EnumUIType::PlayUI},   {40, false, 0, EnumUIType::PlayUI},
        {40, true, 1, EnumUIType::PlayUI},
    };
    for (const Case& c : cases) {
        // The dialog from the round before has to go first, or the one-at-a-time rule would refuse
        // this request. No frame runs in between, so the close must take effect at once.
        UIManager::CloseUIAll();
        DataManager::iSelectNowLv = c.level;
        DataManager::bHaoPin = c.haoPin;
        DataManager::SaveDBKey("DB_Google_Score", c.rated);
        UIManager::OpenUI(EnumUIType::PlayUI);
        EXPECT_EQ(Open(), std::vector<EnumUIType>{c.opens}) << "level " << c.level;
    }
}

TEST_F(UIManagerTest, TheDailyChallengeGoesBeforeTheLevelStart) {
    RegisterDialog(EnumUIType::PlayUI);
    RegisterDialog(EnumUIType::ChallengeUI);
    DataManager::bOpenChallenge = true;
    UIManager::OpenUI(EnumUIType::PlayUI);
    EXPECT_EQ(Open(), std::vector<EnumUIType>{EnumUIType::ChallengeUI});
    // Opening the challenge uses the flag up, so the PlayUI that follows its close is not diverted
    // again.
    EXPECT_FALSE(DataManager::bOpenChallenge);
    Engine::Advance(1);
    Dialog(EnumUIType::ChallengeUI)->CloseUI(false);
    Engine::Advance(1);
    EXPECT_EQ(Open(), std::vector<EnumUIType>{EnumUIType::PlayUI});
    EXPECT_FALSE(DataManager::bOpenChallengeOpen);
}

TEST_F(UIManagerTest, ClosingFollowUpsOpenTheVideoGiftAndThenTheLives) {
    for (EnumUIType type : {EnumUIType::PlayUI, EnumUIType::GoogleVideoUI, EnumUIType::BuyLivesUI})
        RegisterDialog(type);
    // Both follow-ups are pending together, which tests their order: closing PlayUI opens only the
    // video gift, and closing that opens the lives.
    DataManager::b_openGoolgeVideo = DataManager::bBuyLivesUI = true;
    UIManager::OpenUI(EnumUIType::PlayUI);
    Engine::Advance(1);
    Dialog(EnumUIType::PlayUI)->CloseUI(false);
    Engine::Advance(1);
    EXPECT_EQ(Open(), std::vector<EnumUIType>{EnumUIType::GoogleVideoUI});
    Dialog(EnumUIType::GoogleVideoUI)->CloseUI(false);
    Engine::Advance(1);
    EXPECT_EQ(Open(), std::vector<EnumUIType>{EnumUIType::BuyLivesUI});
}

TEST_F(UIManagerTest, ClosingTheUnlockDialogOpensItsStackPanel) {
    RegisterDialog(EnumUIType::UnlookUI);
    UIManager::OpenUI(EnumUIType::UnlookUI);
    Engine::Advance(1);
    Dialog(EnumUIType::UnlookUI)->CloseUI(false);
    Engine::Step(1);
    EXPECT_TRUE(Open().empty());
    // The follow-up belongs to the UI panel stack, not to UIManager, so it shows up in the other
    // list.
    EXPECT_EQ(UI::OpenPanelTypes(), std::vector<UIPanelType>{UIPanelType::Unlook});
}

TEST_F(UIManagerTest, ADialogWithoutATemplateShowsNothingAndBlocksNothing) {
    RegisterDialog(EnumUIType::LivesUI);
    UIManager::OpenUI(EnumUIType::SuperSaleUI);
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(DataManager::bGameingOpenUI);
    // A second request proves that the failed one left nothing behind that would refuse it.
    UIManager::OpenUI(EnumUIType::LivesUI);
    EXPECT_EQ(Open(), std::vector<EnumUIType>{EnumUIType::LivesUI});
}

TEST_F(UIManagerTest, LookingUpADialogThatIsNotOpenSaysWhich) {
    LogCapture log;
    UIManager::CloseUI(EnumUIType::LivesUI);
    EXPECT_TRUE(log.Contains("dicOpenUIs TryGetValue Failure! _uiType :LivesUI"));
    try {
        // CloseUI only logs a missing dialog, but GetUIObject throws with the same wording, so its
        // callers must know the dialog is open or handle the error.
        UIManager::GetUIObject(EnumUIType::WinUI);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "dicOpenUIs TryGetValue Failure! _uiType :WinUI");
    }
}

TEST_F(UIManagerTest, CloseAllKeepsTheLoadingOverlayAndOpenOthersSkipsOpenOnes) {
    RegisterDialog(EnumUIType::LoadingSceneUI);
    RegisterDialog(EnumUIType::GamePanelUI);
    RegisterDialog(EnumUIType::LivesUI);
    // The list form opens both dialogs together, so the limit of one at a time does not apply to
    // it.
    UIManager::OpenUI(false, {EnumUIType::LoadingSceneUI, EnumUIType::GamePanelUI});
    GameObject* hud = UIManager::GetUIObject(EnumUIType::GamePanelUI);
    UIManager::OpenUI(false, {EnumUIType::GamePanelUI, EnumUIType::LivesUI});
    EXPECT_EQ(UIManager::GetUIObject(EnumUIType::GamePanelUI), hud) << "not a second copy";
    // Two were open and the second list names one of them again, so only LivesUI is added: 2 + 1 =
    // 3.
    EXPECT_EQ(Open().size(), 3u);
    UIManager::CloseUIAll();
    EXPECT_EQ(Open(), std::vector<EnumUIType>{EnumUIType::LoadingSceneUI});
    UIManager::OpenUI(true, {EnumUIType::LivesUI});
    EXPECT_EQ(Open(), (std::vector<EnumUIType>{EnumUIType::LoadingSceneUI, EnumUIType::LivesUI}));
}

TEST_F(UIManagerTest, TheMessagePanelsButtonsWorkWithAQuickTap) {
    UI::panelPathDict.clear();  // the game's own resource and templates
    bool ok = false;
    MessagePanelContent content;
    content.title = "Level 3";
    content.items = {{"Img/candy/A", "5"}};
    content.okText = "Play";
    content.onOk = [&ok] { ok = true; };
    MessagePanel::Show(content);
    ASSERT_NE(MessagePanel::panel, nullptr);
    EXPECT_EQ(MessagePanel::panel->detail.S_Title->text->text, "Level 3");
    EXPECT_EQ(MessagePanel::panel->gameObject->Find("S_Items/Item0/Badge/Text")->text->text, "5");
    // The content sets only the OK text and its action, so the cancel button is hidden.
    EXPECT_FALSE(MessagePanel::panel->detail.S_CancelButton->activeSelf());
    Engine::Advance(1);
    Tap(MessagePanel::panel->detail.S_OkButton.get());
    EXPECT_TRUE(ok);
    // The panel has left the stack right after the tap, although its object may need the next
    // second to go.
    EXPECT_EQ(UI::GetUICount(), 0);
    Engine::Advance(1);
    EXPECT_EQ(MessagePanel::panel, nullptr);
}

TEST_F(UIManagerTest, TheNoticeDialogShowsItsTextsAndClosesOnOk) {
    // The texts are passed by position: the first goes to the ribbon and the third to the button.
    UIManager::OpenUI(EnumUIType::MessageUI,
                      {std::string("Oops"), std::string("No lives"), std::string("Fine")});
    GameObject* notice = UIManager::GetUIObject(EnumUIType::MessageUI);
    EXPECT_EQ(notice->Find("Panel/Board/Ribbon/Text")->text->text, "Oops");
    EXPECT_EQ(notice->Find("Panel/S_OkButton/Text")->text->text, "Fine");
    Engine::Advance(1);
    Tap(notice->Find("Panel/S_OkButton"));
    Engine::Advance(1);
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(DataManager::bGameingOpenUI);
}

}  // namespace
