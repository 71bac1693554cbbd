/*
 * Runs the frame around the map: it builds the bar and side buttons, keeps their figures current
 * and animates rewards into them. Create has to run first, since it sets the labels that the other
 * methods write to. After Start, a loop redraws lives and reward marks once a second, while gold
 * is redrawn by RefreshUI, ResEn or a count-up. A landing coin starts that count-up, and
 * countingGold_ keeps a second one from starting beside it. iNowGold is only the figure on show;
 * the balance stays in UserManager.
 */
#include "ui/LevelSceneUI.h"

#include <cstdio>

#include "level/DataManager.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"

namespace {

constexpr int kBarOrder = 200;
constexpr float kBarY = 584;
constexpr float kSideX = 300;
constexpr float kFlySeconds = 0.5f;
const Color kFace{1, 1, 1, 1};
const Color kOutline{0.45f, 0.08f, 0.26f, 1};

// A counter of the top bar: its pill, an icon at the left and the number; `plus` adds a button
// that opens a shop.
GameObject* Counter(GameObject* bar, const std::string& name, float x, const std::string& icon,
                    GameObject*& iconOut, GameObject*& textOut) {
    GameObject* pill =
        PanelFrame::Image(bar, name, "Img/map/counter", {170, 58}, {x, 4, 0}, kBarOrder + 1);
    iconOut = PanelFrame::Image(pill, "Icon", icon, {60, 60}, {-80, 2, 0}, kBarOrder + 3);
    textOut =
        PanelFrame::Label(pill, "Text", "", 36, {0, 2, 0}, kFace, kOutline, 0.4f, kBarOrder + 3);
    textOut->text->maxWidth = 100;
    return pill;
}

GameObject* PlusButton(GameObject* parent, const std::string& name, const char* handler,
                       std::function<void()> onClick) {
    GameObject* plus =
        PanelFrame::Image(parent, name, "Img/map/plus", {44, 46}, {82, 0, 0}, kBarOrder + 4);
    plus->touch = TouchArea{{70, 70}, {0, 0}, true};
    plus->AddComponent<Button>()->handlerName = handler;
    PanelFrame::OnClick(plus, std::move(onClick));
    return plus;
}

}  // namespace

LevelSceneUI::LevelSceneUI() : instance_(action, this, "LevelSceneUI") {}

GameObject* LevelSceneUI::SideButton(GameObject* parent, const std::string& name,
                                     const std::string& icon, float y, const char* handler,
                                     std::function<void()> onClick) {
    GameObject* button =
        PanelFrame::Image(parent, name, "Img/map/side_btn", {100, 106}, {0, y, 0}, kBarOrder);
    PanelFrame::Image(button, "Icon", icon, {70, 70}, {0, 2, 0}, kBarOrder + 1);
    button->touch = TouchArea{{100, 100}, {0, 0}, true};
    button->AddComponent<Button>()->handlerName = handler;
    PanelFrame::OnClick(button, std::move(onClick));
    return button;
}

LevelSceneUI* LevelSceneUI::Create(GameObject* screen, GameObject* canvas) {
    auto* ui = screen->AddComponent<LevelSceneUI>();
    GameObject* bar = PanelFrame::Image(canvas, "TopPanel", "Img/map/topbar", {720, 112},
                                        {0, kBarY, 0}, kBarOrder);
    bar->touch = TouchArea{{720, 112}, {0, 0}, true};
    GameObject* gold =
        Counter(bar, "GoldGameParent", -240, "Img/ui/coin", ui->GoldIcon, ui->GoldText);
    PlusButton(gold, "addGold", "OpenShop", [ui] { ui->OpenShop(); });
    GameObject* lives = Counter(bar, "LoveParent", 0, "Img/ui/heart", ui->LiveIcon, ui->LoveText);
    // Moves the number up from the 2 that Counter gives it, to make room for the time at -16.
    ui->LoveText->localPosition = {-8, 10, 0};
    ui->LoveTimeText = PanelFrame::Label(lives, "LoveTimeText", "", 22, {-8, -16, 0}, kFace,
                                         kOutline, 0.3f, kBarOrder + 3);
    PlusButton(lives, "addLives", "OpenBuyLivesUI", [ui] { ui->OpenBuyLivesUI(); });
    // Nothing flies to the stars, so their icon is taken only because Counter hands one back.
    GameObject* starIcon = nullptr;
    Counter(bar, "StarParent", 240, "Img/ui/star", starIcon, ui->BangStar);

    ui->ParentLeft = GameObject::Create("ParentLeft", canvas);
    ui->ParentLeft->localPosition = {-kSideX, 0, 0};
    ui->SideButton(ui->ParentLeft, "SignBtn", "Img/map/icon_sign", 400, "OpenSignBtnUI",
                   [ui] { ui->OpenSignBtnUI(); });
    ui->SideButton(ui->ParentLeft, "LotterUIBtn", "Img/map/icon_lottery", 280, "OpenLotteryUI",
                   [ui] { ui->OpenLotteryUI(); });
    ui->ParentRight = GameObject::Create("ParentRight", canvas);
    ui->ParentRight->localPosition = {kSideX, 0, 0};
    ui->SideButton(ui->ParentRight, "SettingBtn", "Img/map/icon_gear", 400, "OpenSettingUI",
                   [ui] { ui->OpenSettingUI(); });
    ui->SetMapTopBtn = ui->SideButton(ui->ParentRight, "SetMapTopBtn", "Img/map/icon_back", -480,
                                      "SETMAP", [ui] { ui->SETMAP(); });
    ui->SetMapTopBtn->SetActive(false);
    // Comes last because it looks up the sign-in and lottery buttons by name and needs both side
    // parents in place.
    ui->AddRewardButtons();
    return ui;
}

void LevelSceneUI::Start() {
    iNowGold = UserManager::getGold();
    RefreshUI();
    StartCoroutine(LivesLoop(), "LevelSceneUI.LivesLoop");
}

void LevelSceneUI::Update() {
    if (MapController* map = MapController::controller)
        SetMapTopBtn->SetActive(map->FarFromCurrentLevel());
}

int LevelSceneUI::StarTotal() {
    // A stored 0 counts as not summed yet, so a player without stars has the levels added up on
    // every call. Once the total is above 0 it is returned as stored, and a change to a level's
    // own key does not reach it from here.
    if (DataManager::GetDBKey("DB_AllLevelStar", 0) == 0) {
        int sum = 0;
        for (int level = 0; level <= UserManager::iNowPassLevelID; ++level)
            sum += DataManager::GetDBKey("DB_LevelStar_" + std::to_string(level), 0);
        DataManager::SaveDBKey("DB_AllLevelStar", sum);
    }
    return DataManager::GetDBKey("DB_AllLevelStar", 0);
}

std::string LevelSceneUI::Clock(int seconds, bool hours) {
    // A negative time counts as 0, so no minus sign is shown. With hours, 3725 seconds reads
    // 01:02:05; without them the minutes run past 59 and it reads 62:05.
    seconds = std::max(seconds, 0);
    char text[16];
    if (hours)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60 % 100, seconds % 60);
    return text;
}

void LevelSceneUI::RefreshUI() {
    // During a count-up iNowGold is left alone; setting it to the balance here would cut the
    // animation short.
    if (!countingGold_) iNowGold = UserManager::getGold();
    GoldText->text->text = std::to_string(iNowGold);
    BangStar->text->text = std::to_string(StarTotal());
    ShowLives();
}

void LevelSceneUI::ResEn() {
    iNowGold = UserManager::getGold();
    GoldText->text->text = std::to_string(iNowGold);
}

void LevelSceneUI::ShowLives() {
    const int unlimited = UserManager::getLoveInfinite();
    const int toNext = UserManager::CalcTime();
    const int lives = UserManager::getPower();
    // Unlimited lives win over the count: the number becomes an infinity sign, the clock includes
    // hours, and the early return keeps the normal branch from overwriting both.
    if (unlimited > 0) {
        LoveText->text->text = "\xE2\x88\x9E";
        LoveTimeText->text->text = Clock(unlimited, true);
        LoveTimeText->SetActive(true);
        return;
    }
    LoveText->text->text = std::to_string(lives);
    const bool full = lives >= DataManager::iLoveMaxAll;
    LoveTimeText->SetActive(!full);
    if (full)
        LoveTimeText->text->text.clear();
    else
        LoveTimeText->text->text = Clock(toNext, false);
}

Routine LevelSceneUI::LivesLoop() {
    while (true) {
        ShowLives();
        ShowRewardMarks();
        co_await WaitForSeconds(1);
    }
}

LevelSceneUI::CoinBurst LevelSceneUI::CoinsFor(int iGold) {
    // The bands are tested from the top, so each line needs only its lower bound: 1474 still gets
    // 20 coins, 1475 gets 50. Amounts under 25 keep five coins but scatter them wider than the
    // band above.
    if (iGold > 1474) return {50, 170};
    if (iGold >= 575) return {20, 140};
    if (iGold >= 275) return {17, 110};
    if (iGold >= 125) return {10, 90};
    if (iGold >= 25) return {5, 50};
    return {5, 88};
}

void LevelSceneUI::CreateGoldIcon(int iGold) {
    // Integer division sets each coin's share: 1000 gold is 20 coins of 50, while 300 gold is 17
    // coins of 17 with 11 left over, which CountGold makes up in steps of 1.
    const CoinBurst burst = CoinsFor(iGold);
    StartCoroutine(FlyIcons("Img/ui/coin", ParentRight, GoldIcon, burst.coins, iGold / burst.coins,
                            {200, 150}, burst.radius, true),
                   "LevelSceneUI.CreateGoldIcon");
}

void LevelSceneUI::CreateLiveIcon(int iLive) {
    // Hearts do not use the share passed here: on landing they redraw the lives from UserManager.
    StartCoroutine(FlyIcons("Img/ui/heart", ParentLeft, LiveIcon, 5, iLive / 5, {-150, 150},
                            iLive == 5 ? 100.0f : 300.0f, false),
                   "LevelSceneUI.CreateLiveIcon");
}

Routine LevelSceneUI::FlyIcons(std::string path, GameObject* parent, GameObject* icon, int count,
                               int share, Vector2 centre, float radius, bool gold) {
    // The whole burst is counted in before the first icon is created, so flying does not drop to 0
    // between two launches.
    flying += count;
    co_await WaitForSeconds(0.001);
    for (int i = 0; i < count; ++i) {
        GameObject* flyer =
            PanelFrame::Image(parent, "FlyIcon", path, {56, 56}, {0, 0, 0}, kBarOrder + 10);
        // The centre is in canvas coordinates, so the parent's x is taken off: 200 under
        // ParentRight at 300 becomes -100. The side parents sit at y 0 and need no such step.
        const Vector3 from{centre.x + Random::Range(-radius, radius) - parent->localPosition.x,
                           centre.y + Random::Range(-radius, radius), 0};
        flyer->localPosition = from;
        flyer->localScale = {0, 0, 1};
        const float delay = Random::Range(0.0f, 0.5f);
        Tweens::Scale(flyer, 1, kFlySeconds).SetDelay(delay);
        Tweens::Move(flyer, icon->position(), kFlySeconds)
            .SetDelay(delay)
            .OnComplete([this, flyer, share, gold] {
                GameObject::Destroy(flyer);
                flying -= 1;
                if (gold)
                    IEUpdateGold(share);
                else
                    ShowLives();
            });
        co_await NextFrame();
    }
}

void LevelSceneUI::IEUpdateGold(int iPercentage) {
    // Later coins of a burst land here while the first one's count-up runs; that one already heads
    // for the whole balance, not just its own share.
    if (countingGold_) return;
    countingGold_ = true;
    StartCoroutine(CountGold(iPercentage), "LevelSceneUI.IEUpdateGold");
}

Routine LevelSceneUI::CountGold(int share) {
    const int target = UserManager::getGold();
    while (iNowGold < target) {
        // From 100 to 250 with a share of 70 this shows 170 and 240, then climbs by 1 for ten
        // frames and ends exactly on the target. A share of 0, which fewer than 5 gold over five
        // coins gives, counts by 1 from the start, so the loop still ends.
        iNowGold += share > 0 && iNowGold + share <= target ? share : 1;
        GoldText->text->text = std::to_string(iNowGold);
        SoundController::playNow("ui_shop_buy");
        co_await NextFrame();
    }
    // Gold spent meanwhile: the balance is shown as it is.
    iNowGold = target;
    GoldText->text->text = std::to_string(iNowGold);
    countingGold_ = false;
}

void LevelSceneUI::OpenShop() {
    DataManager::OpenUILive_Money = true;
    OpenDelayed(UIPanelType::BuyGold);
}

void LevelSceneUI::OpenBuyLivesUI() {
    DataManager::OpenUILive_Money = true;
    UI::OpenPanel(UIPanelType::BuyLives);
}

void LevelSceneUI::OpenLotteryUI() {
    UI::OpenPanel(UIPanelType::Lottery);
}

void LevelSceneUI::OpenSignBtnUI() {
    OpenDelayed(UIPanelType::Sign);
}

void LevelSceneUI::OpenSettingUI() {
    OpenDelayed(UIPanelType::Setting);
}

void LevelSceneUI::SETMAP() {
    if (MapController::controller) MapController::controller->SETMAP();
}

// OpenBuyLivesUI and OpenLotteryUI skip this wait and open their panels directly.
void LevelSceneUI::OpenDelayed(UIPanelType type) {
    StartCoroutine(Delayed(type), "LevelSceneUI.OpenDelayed");
}

Routine LevelSceneUI::Delayed(UIPanelType type) {
    co_await WaitForSeconds(DataManager::btnAnimationTime);
    UI::OpenPanel(type);
}
