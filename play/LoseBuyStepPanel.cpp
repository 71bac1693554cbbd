/*
 * Runs the offer of five more moves from opening to its outcome. InitUI fills the texts and starts
 * two coroutines: ShowGold reveals the gold and perhaps the free-moves button, while CountDown
 * ticks towards the lose panel. Paying gold and watching a video both add the moves through
 * AddMoves and set BuyStep, which ends the countdown and tells OnExit that play goes on. Without
 * BuyStep, OnExit takes the losing path. The static state in LevelManager and DataManager carries
 * the result to the rest of the game, and BuildTemplate lays out the children by the names
 * SetAllMemberValue looks up.
 */
#include "play/LoseBuyStepPanel.h"

#include <string>

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/Util.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Prefabs.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Tween.h"
#include "play/GamePanelUI.h"
#include "play/LevelPanels.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/MessagePanel.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"

namespace {

// Replaces the header's starting price of 20 when the offer opens in the game scene.
constexpr int kGameScenePrice = 50;
constexpr int kHurrySeconds = 5;

constexpr float kCornerX = 190;
constexpr float kCornerY = 268;
constexpr float kMovesY = 120;
constexpr float kTextY = -2;
constexpr float kReasonY = -130;
constexpr float kPayY = -300;
// With the free-moves button beside it, the pay button steps left.
constexpr float kPaySpread = 140;

std::string Level() {
    return std::to_string(LevelManager::iLevelIndex);
}

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

void SetText(GameObject* text, const std::string& key) {
    DataManager::SetLanguageFont(text, LevelPanels::kBodyText, LevelPanels::kWhite, 0, key,
                                 "Public");
}

// Accepts a null object, so callers can pass a child that was not found.
void Show(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// An icon with a number beside it, as the gold and the countdown are shown.
GameObject* Counter(GameObject* parent, const std::string& name, const std::string& icon,
                    const std::string& textName, Vector3 at) {
    GameObject* counter = PanelFrame::Image(parent, name, "Img/ui/slot", {170, 72}, at, 10);
    PanelFrame::Image(counter, "Icon", icon, {64, 64}, {-56, 2, 0}, 12);
    PanelFrame::Label(counter, textName, "", 38, {20, 4, 0}, Rgb(255, 255, 255), Rgb(110, 36, 84),
                      0.5f, 13);
    return counter;
}

}  // namespace

void LoseBuyStepPanelBase::Awake() {
    Guarded([this] {
        // The children have to be looked up first, because InitUI works through the references in
        // detail.
        SetAllMemberValue();
        InitUI();
    });
}

// The paths must match the names given in BuildTemplate. Renaming a child on one side only leaves
// its reference empty, and InitUI writes to several of them directly. The price label is the pay
// button's own "Text" child.
void LoseBuyStepPanelBase::SetAllMemberValue() {
    detail.Title = gameObject->Find("Board/Ribbon/Text");
    detail.Text = gameObject->Find("Text");
    detail.MovesText = gameObject->Find("Moves/MovesText");
    detail.Pay_Btn = gameObject->Find("Pay_Btn");
    detail.tIgold = gameObject->Find("Pay_Btn/Text");
    detail.GoldObj = gameObject->Find("GoldObj");
    detail.GoldText = gameObject->Find("GoldObj/GoldText");
    detail.CloseTime = gameObject->Find("Time/CloseTime");
    detail.Lose1 = gameObject->Find("Lose1");
    detail.Lose1Text1 = gameObject->Find("Lose1/Lose1Text1");
    detail.Lose1Text2 = gameObject->Find("Lose1/Lose1Text2");
    detail.Lose1Image = gameObject->Find("Lose1/Lose1Image");
    detail.Lose1Count = gameObject->Find("Lose1/Lose1Image/Lose1Count");
    detail.Lose2 = gameObject->Find("Lose2");
    detail.Lose2Text1 = gameObject->Find("Lose2/Lose2Text1");
    detail.FreeBtn = gameObject->Find("FreeBtn");
    detail.FreeText = gameObject->Find("FreeBtn/Text");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

LoseBuyStepPanel::~LoseBuyStepPanel() {
    // Clears the shared pointer only while it still names this panel, so destroying an old offer
    // does not wipe out a newer one that has registered itself in InitUI.
    if (panel == this) panel = nullptr;
}

void LoseBuyStepPanel::InitUI() {
    panel = this;
    // Reset for each offer; OnExit sets it to true only after moves were added.
    DataManager::isBuyStep = false;
    DataManager::LoseBuyStepCount += 1;
    // Both stay hidden until ShowGold decides, half a second later, whether they belong on the
    // panel.
    Show(detail.GoldObj.get(), false);
    Show(detail.FreeBtn.get(), false);
    // The price is the game scene's from the start: a press before the gold shows pays it too.
    if (DataManager::ChangeSceneType == EnumSceneType::GameScene) price = kGameScenePrice;
    DataManager::SetLanguageFont(detail.Title.get(), LevelPanels::kTitleText,
                                 LevelPanels::kTitleOutline, 0.5f, "BUY_MOVE_TITLE", "Public");
    SetText(detail.Text.get(), "BUY_MOVE_TEXT");
    DataManager::SetLanguageFont(detail.MovesText.get(), LevelPanels::kWhite,
                                 LevelPanels::kBodyText, 0.4f, "Game_Interface_Moves", "Public");
    detail.tIgold->text->text = std::to_string(price);
    detail.CloseTime->text->text = std::to_string(iTimeCount);
    ShowReason();
    DataManager::SetLanguageFont(detail.FreeText.get(), LevelPanels::kWhite, Rgb(16, 62, 128), 0.5f,
                                 "BUY_MOVE_TEXT_FreeMoves", "Public");
    PanelFrame::OnClick(detail.Pay_Btn.get(), [this] { OnBuy_Button(); });
    PanelFrame::OnClick(detail.FreeBtn.get(), [this] { OnFreeBtn(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
    StartRoutines();
}

void LoseBuyStepPanel::ShowReason() {
    // Lose1 and Lose2 share one place on the board, so exactly one of them is shown. Lose1 names a
    // target with its picture, chosen by iLoseTipCount2, and the number iLoseTipCount1; Lose2 has
    // only a general text.
    const bool one = DataManager::bLoseTip;
    Show(detail.Lose1.get(), one);
    Show(detail.Lose2.get(), !one);
    if (one) {
        SetText(detail.Lose1Text1.get(), "BUY_MOVE_TEXT_Only1");
        SetText(detail.Lose1Text2.get(), "BUY_MOVE_TEXT_Only2");
        if (PassLevel::action)
            detail.Lose1Image->sprite->path =
                PassLevel::action->getNewSprite(DataManager::iLoseTipCount2);
        detail.Lose1Count->text->text = std::to_string(DataManager::iLoseTipCount1);
    } else {
        SetText(detail.Lose2Text1.get(), "BUY_MOVE_Lose2Text1");
    }
}

void LoseBuyStepPanel::StartRoutines() {
    // An id of 0 means the coroutine is not running. The test keeps a resume that comes without a
    // pause before it from starting a second countdown, which would take off two seconds at a
    // time.
    if (!showGold_) showGold_ = StartCoroutine(ShowGold(), "LoseBuyStepPanel.ShowGold");
    if (!countDown_) countDown_ = StartCoroutine(CountDown(), "LoseBuyStepPanel.CountDown");
}

// A paused offer waits: its countdown goes on once it is on top again.
void LoseBuyStepPanel::OnPause() {
    for (RoutineId* id : {&countDown_, &showGold_}) {
        // The id is cleared along with the stop, otherwise StartRoutines would take the coroutine
        // for running and never restart it. iTimeCount is a member and keeps its value, so an
        // offer paused at 9 goes on from 9.
        if (*id) gameObject->StopCoroutine(*id);
        *id = 0;
    }
}

void LoseBuyStepPanel::OnResume() {
    StartRoutines();
}

Routine LoseBuyStepPanel::ShowGold() {
    co_await WaitForSeconds(0.5);
    // Cleared before the early return, so every way out leaves the id free. A later resume then
    // runs this again and brings the gold label up to date.
    showGold_ = 0;
    if (DataManager::ChangeSceneType != EnumSceneType::GameScene) co_return;
    Show(detail.GoldObj.get(), true);
    detail.GoldText->text->text = std::to_string(UserManager::getGold());
    price = kGameScenePrice;
    detail.tIgold->text->text = std::to_string(price);
    // Once an attempt, the first offer gives five moves for a video.
    if (LevelManager::bLose) {
        // Cleared at once, so neither a resumed panel nor a second offer gets here again until the
        // flag is set anew.
        LevelManager::bLose = false;
        ShowFreeButton();
    }
}

void LoseBuyStepPanel::ShowFreeButton() {
    Show(detail.FreeBtn.get(), true);
    // The shift is relative, so this must run once per panel: the pay button goes from 0 to -140,
    // opposite the free button at 140, and a second call would take it to -280.
    detail.Pay_Btn->localPosition.x -= kPaySpread;
    RefreshFreeButton();
}

// The free-moves button takes a press while there is a video to watch.
void LoseBuyStepPanel::RefreshFreeButton() {
    // Restarts the wait for the next check in OnUpdate, also when the refresh comes from a press
    // or from ShowFreeButton.
    hasVideoTime = 0;
    if (auto* button = detail.FreeBtn->GetComponent<Button>())
        button->interactable = indexads == 0 && Ads::IsRewardedVideoReady();
}

void LoseBuyStepPanel::OnUpdate() {
    // A video closed before its end credits nothing and leaves the button free again.
    if (indexads != 0 && !Ads::IsShowing()) indexads = 0;
    if (!detail.FreeBtn || !detail.FreeBtn->activeSelf()) return;
    // Whether a video is ready can change while the offer is open, so the button is checked again
    // about every three seconds, and only while it is visible.
    hasVideoTime += Time::deltaTime;
    if (hasVideoTime >= delayTime) RefreshFreeButton();
}

// Shows the current number, lowers it and waits a second. Starting from 15 it displays 15 down to
// 0, and the pass that finds -1 ends the offer, so 0 stays up for a full second too. BuyStep is
// tested at the top of each pass and stops the count once moves were added.
Routine LoseBuyStepPanel::CountDown() {
    co_await WaitForSeconds(0.1);
    while (!BuyStep) {
        // The countdown holds while the player watches the video for free moves.
        while (indexads != 0 && Ads::IsShowing()) co_await NextFrame();
        if (iTimeCount < 0) {
            // The moves are checked again because a video's reward may have arrived during the
            // hold above, after the loop's own test of BuyStep. iNowMove is then above zero and
            // the lose panel stays away.
            if (LevelManager::iNowMove <= 0) UI::OpenPanel(UIPanelType::Lose);
            break;
        }
        ShowTime();
        iTimeCount -= 1;
        co_await WaitForSeconds(1);
    }
    countDown_ = 0;
}

// The last seconds turn red and beat, so the player sees the offer is about to go.
void LoseBuyStepPanel::ShowTime() {
    GameObject* time = detail.CloseTime.get();
    time->text->text = std::to_string(iTimeCount);
    if (iTimeCount > kHurrySeconds) return;
    time->text->color = Rgb(230, 30, 60);
    // The parent is the whole "Time" slot, so the icon beats together with the number.
    GameObject* clock = time->parent();
    // Ends a beat that is still running and restores the full size, so each beat starts from scale
    // 1 and leftovers do not add up.
    Tweens::Kill(clock);
    clock->localScale = {1, 1, 1};
    Tweens::PunchScale(clock, {0.15f, 0.15f, 0}, 0.3f);
}

bool LoseBuyStepPanel::PressedJustBefore() {
    const int64_t last = DataManager::GetDBKey("DB_BuyMoenyLast", int64_t{0});
    const int64_t now = Util::GetNowTime();
    // A stored time ahead of the clock (the clock was set back) does not lock the button.
    return last >= 1 && now >= last && now - last <= 1;
}

void LoseBuyStepPanel::OnBuy_Button() {
    if (isExit || PressedJustBefore()) return;
    // Saved before the gold is compared, so a press that only leads to the gold shop also starts
    // the short lock. The time is kept under a DB key and not in the panel, so it also holds for
    // an offer opened right afterwards.
    DataManager::SaveDBKey("DB_BuyMoenyLast", Util::GetNowTime());
    if (UserManager::getGold() < price) {
        OpenGoldShop();
        return;
    }
    SoundController::playNow("ui_shop_buy");
    Analytics::Event("Revival:R_BuyRe_A:Level_" + Level());
    // Set before the panel closes, because OnExit reads it to tell a purchase from giving up.
    BuyStep = true;
    Audio::PlayMusic("music_level");
    AddMoves();
    UserManager::buyMove(price);
    // Raised before the event is sent, so the number in its name includes this purchase. Free
    // moves raise the same counter but report under "5_1_" instead of "5_2_".
    LevelManager::bBuySetupOne += 1;
    Analytics::Event("5_2_" + std::to_string(LevelManager::bBuySetupOne));
    BasePanel::OnS_CloseButton();
}

void LoseBuyStepPanel::AddMoves() {
    // The moves left and the level's total grow by the same amount, which keeps their difference,
    // the moves already made, unchanged: 0 of 20 becomes 5 of 25.
    LevelManager::iNowMove += kMovesBought;
    LevelManager::ilevelMove += kMovesBought;
    LevelManager::addnum += 1;
    if (GamePanelUI* hud = GamePanelUI::action)
        hud->SetMovesView(LevelManager::iNowMove, kMovesViewDelay);
}

void LoseBuyStepPanel::OnFreeBtn() {
    if (isExit || indexads != 0 || !Ads::IsRewardedVideoReady()) return;
    // Marks the video as pending before it starts. This refuses a second press, holds the
    // countdown while the video shows, and is what the reward handler checks.
    indexads = 1;
    // The handler can outlast the panel, so it holds a Ref and gives up when the panel is gone. It
    // resets indexads before crediting, so a repeated call for the same video adds nothing.
    Ads::SetRewardHandler(kReward, [ref = Ref<LoseBuyStepPanel>(this)] {
        LoseBuyStepPanel* self = ref.get();
        if (!self || self->indexads != 1) return;
        self->indexads = 0;
        if (auto* button = self->detail.FreeBtn->GetComponent<Button>())
            button->interactable = false;
        self->VideoBuyFree();
    });
    Ads::ShowRewardedVideo(kReward);
    RefreshFreeButton();
}

void LoseBuyStepPanel::VideoBuyFree() {
    // The countdown may have given up while the video played.
    if (isExit) return;
    SoundController::playNow("ui_shop_buy");
    Audio::PlayMusic("music_level");
    AddMoves();
    // No gold is taken on this path: buyMove is not called.
    price = 0;
    BuyStep = true;
    LevelManager::videoSetup += 1;
    LevelManager::bBuySetupOne += 1;
    Analytics::Event("5_1_" + std::to_string(LevelManager::bBuySetupOne));
    BasePanel::OnS_CloseButton();
}

void LoseBuyStepPanel::OpenGoldShop() {
    MessagePanel::Content content;
    content.title = DataManager::LanguageText("BuyGold_title");
    content.message = DataManager::LanguageText("Gold_Less");
    content.items = {{"Img/ui/coin", std::to_string(UserManager::getGold())}};
    content.okText = DataManager::LanguageText("Notice_OkText");
    LevelPanels::OpenShop(UIPanelType::BuyGold, std::move(content));
}

void LoseBuyStepPanel::OnS_CloseButton() {
    if (isExit) return;
    // From here on a second press of the close button, a purchase and a free-moves press all
    // return at once.
    isExit = true;
    Analytics::Event("Revival:ExitRe_A:Level_" + Level());
    if (GamePanelUI* hud = GamePanelUI::action) hud->isOpenLoseBuyStep = true;
    if (PassLevel::action) PassLevel::action->PlayLoseAn(false);
    UI::OpenPanel(UIPanelType::Lose);
}

void LoseBuyStepPanel::OnExit() {
    if (BuyStep) {
        // The result moves from the panel's own flag to DataManager::isBuyStep, where it can still
        // be read after the panel has closed.
        BuyStep = false;
        DataManager::isBuyStep = true;
        if (PassLevel* play = PassLevel::action) {
            play->PlayLoseAn(true);
            // The board that ran out is looked at again for a hint, or a shuffle.
            if (play->shuffleBoard.CheckStalemateGoIEnumerator)
                play->shuffleBoard.CheckStalemateGoIEnumerator(true);
        }
        if (GamePanelUI* hud = GamePanelUI::action) hud->isOpenLoseBuyStep = false;
        return;
    }
    Analytics::Event("Revival:ExitRe_A:Level_" + Level());
    if (PassLevel::action) PassLevel::action->PlayLoseAn(false);
    UI::OpenPanel(UIPanelType::Lose);
}

// Builds the panel with empty texts; InitUI and ShowReason fill them in the player's language.
// Only the "+5" is fixed here, and it has to be changed together with kMovesBought.
GameObject* LoseBuyStepPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("LoseBuyStepPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    Counter(root, "GoldObj", "Img/ui/coin", "GoldText", {-kCornerX, kCornerY, 0});
    Counter(root, "Time", "Img/ui/clock", "CloseTime", {kCornerX, kCornerY, 0});

    GameObject* moves =
        PanelFrame::Image(root, "Moves", "Img/ui/slot", {190, 190}, {0, kMovesY, 0}, 10);
    PanelFrame::Label(moves, "Plus", "+5", 84, {0, 18, 0}, Rgb(255, 214, 64), Rgb(150, 60, 0), 0.5f,
                      12);
    PanelFrame::Label(moves, "MovesText", "", 30, {0, -52, 0}, Rgb(255, 255, 255), Rgb(110, 36, 84),
                      0.4f, 12);
    PanelFrame::Box(PanelFrame::Label(root, "Text", "", 28, {0, kTextY, 0}, LevelPanels::kBodyText,
                                      LevelPanels::kWhite, 0, 20),
                    520, 70);

    GameObject* lose1 = GameObject::Create("Lose1", root);
    lose1->localPosition = {0, kReasonY, 0};
    PanelFrame::Box(PanelFrame::Label(lose1, "Lose1Text1", "", 34, {0, 58, 0}, Rgb(214, 40, 80),
                                      LevelPanels::kWhite, 0, 20),
                    520, 64);
    // The picture has no path until ShowReason picks one. The count is its child, so the two move
    // together.
    GameObject* icon = PanelFrame::Image(lose1, "Lose1Image", "", {84, 84}, {-60, -18, 0}, 21);
    PanelFrame::Label(icon, "Lose1Count", "", 48, {100, 0, 0}, LevelPanels::kBodyText,
                      LevelPanels::kWhite, 0, 22);
    PanelFrame::Box(PanelFrame::Label(lose1, "Lose1Text2", "", 30, {0, -82, 0},
                                      LevelPanels::kBodyText, LevelPanels::kWhite, 0, 20),
                    520, 44);

    GameObject* lose2 = GameObject::Create("Lose2", root);
    lose2->localPosition = {0, kReasonY, 0};
    PanelFrame::Image(lose2, "Heart", "Img/ui/heart", {80, 80}, {0, 30, 0}, 21);
    PanelFrame::Box(PanelFrame::Label(lose2, "Lose2Text1", "", 30, {0, -40, 0},
                                      LevelPanels::kBodyText, LevelPanels::kWhite, 0, 20),
                    520, 80);

    GameObject* pay =
        PanelFrame::TextButton(root, "Pay_Btn", "", PanelFrame::Style::Primary, {0, kPayY, 0});
    // The price sits right of the middle to leave room for the coin on its left; the free button
    // does the same for its video icon, with a width limit for longer translations.
    pay->Find("Text")->localPosition.x = 24;
    PanelFrame::Image(pay, "Coin", "Img/ui/coin", {60, 60}, {-58, 6, 0}, 52);
    GameObject* free = PanelFrame::TextButton(root, "FreeBtn", "", PanelFrame::Style::Secondary,
                                              {kPaySpread, kPayY, 0});
    free->Find("Text")->localPosition.x = 32;
    free->Find("Text")->text->maxWidth = 160;
    PanelFrame::Image(free, "Video", "Img/ui/video", {56, 56}, {-88, 6, 0}, 52);
    // Added last, when the children that SetAllMemberValue looks for are in place.
    root->AddComponent<LoseBuyStepPanel>();
    return root;
}
