#include "play/GamePanelUI.h"

#include <algorithm>

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Tween.h"
#include "play/PassLevel.h"
#include "profile/UserManager.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// Over the board, under the panels.
constexpr int kOrder = 510;
const Color kFace{1, 1, 1, 1};
const Color kOutline{122 / 255.0f, 44 / 255.0f, 6 / 255.0f, 1};
const Color kCaption{1, 0.93f, 0.55f, 1};
constexpr float kStarSize = 0.34f;

GameObject* Text(GameObject* parent, const char* name, Vector3 at, int size, TextAlign align) {
    GameObject* text = GameObject::Create(name, parent);
    text->localPosition = at;
    text->sortingOrder = kOrder;
    text->text = TextVisual{};
    text->text->fontSize = size;
    text->text->align = align;
    DataManager::SetLanguageFont(text, kFace, kOutline, 0.5f, "", "Public");
    return text;
}

// The captions keep the bar's own size: the keys' adjustments are for the panels that own them.
GameObject* Caption(GameObject* parent, const char* name, Vector3 at, const char* key,
                    TextAlign align) {
    GameObject* text = Text(parent, name, at, 26, align);
    text->text->color = kCaption;
    text->text->text = DataManager::LanguageText(key);
    return text;
}

}  // namespace

void GamePanelUI::Awake() {
    const Camera& camera = Camera::main();
    const float top = camera.position.y + camera.orthographicSize;
    const float halfWidth = camera.orthographicSize * Screen::width / Screen::height;
    gameObject->localPosition = {camera.position.x, top, 0};

    const float left = -halfWidth + 0.3f, right = halfWidth - 0.3f;
    Caption(gameObject, "Game_Interface_Moves_", {left, -0.32f, 0}, "Game_Interface_Moves",
            TextAlign::Left);
    imovetext = Text(gameObject, "imovetext", {left, -0.72f, 0}, 44, TextAlign::Left);
    Caption(gameObject, "Win_InterFace_Score", {right, -0.32f, 0}, "Win_InterFace_Score",
            TextAlign::Right);
    GameScoreText = Text(gameObject, "GameScoreText", {right, -0.72f, 0}, 36, TextAlign::Right);
    for (int i = 0; i < 3; ++i) {
        GameObject* star = GameObject::Create("star" + std::to_string(i + 1), gameObject);
        star->localPosition = {right - (2 - i) * (kStarSize + 0.04f) - kStarSize / 2, -1.12f, 0};
        star->sortingOrder = kOrder;
        star->sprite = SpriteVisual{};
        star->sprite->path = "Img/ui/star";
        star->sprite->size = {kStarSize, kStarSize};
        Stars[i] = star;
    }
    CenterBG = GameObject::Create("CenterBG", gameObject);
    CenterBG->localPosition = {0, -1.95f, 0};
    // The count is shown, and checked, once level play has taken the level over.
    imovetext->text->text = std::to_string(std::max(LevelManager::iNowMove, 0));
    SetScoreText(LevelManager::LevelScore);
    UpdateScoreprogressUI(LevelManager::iStarResult, fScoreProgress);
}

void GamePanelUI::SetMovesView(int n, float delay) {
    if (delay > 0.1f)
        StartCoroutine(IESetMovesView(n, delay), "GamePanelUI.IESetMovesView");
    else
        SetMovesText(n);
}

Routine GamePanelUI::IESetMovesView(int n, float delay) {
    co_await WaitForSeconds(delay);
    SetMovesText(n);
}

void GamePanelUI::SetMovesText(int n) {
    iShownMoves = n < 0 ? 0 : n;
    imovetext->text->text = std::to_string(iShownMoves);
    if (n <= 0 && PassLevel::action) StartCoroutine(OpenResultUI(), "GamePanelUI.OpenResultUI");
}

void GamePanelUI::SetSprite_Num(int, float delay) {
    auto apply = [this] {
        if (LevelManager::levelTpye == LevelsType::WOLF) CenterBG->SetActive(false);
    };
    if (delay > 0.1f)
        Tweens::Delay(delay, apply).SetTarget(gameObject);
    else
        apply();
}

void GamePanelUI::_Start() {
    // The bar has neither the booster row nor the moves emblem that the take-over rearranges.
}

Routine GamePanelUI::OpenResultUI() {
    co_await WaitForSeconds(0.1);
    if (!PassLevel::isWinFlag)
        StartCoroutine(Open_LoseBuyStepUI(), "GamePanelUI.Open_LoseBuyStepUI");
}

bool GamePanelUI::BoardQuiet() const {
    const PassLevel* play = PassLevel::action;
    return play && !play->isFsqShooting() && play->isCanUseSkill(true) &&
           BaseUIAnimation::flyCount == 0 && !(play->boardAfterMove && play->boardAfterMove()) &&
           !isUseQP();
}

Routine GamePanelUI::Open_LoseBuyStepUI() {
    co_await WaitForSeconds(0.01);
    while (true) {
        PassLevel* play = PassLevel::action;
        if (!play) co_return;
        if (play->boardSettle) play->boardSettle();
        if (BoardQuiet()) break;
        co_await WaitForSeconds(0.2);
    }
    if (LevelManager::iNowMove > 0 || PassLevel::isWinFlag || isOpenLoseBuyStep) co_return;
    isOpenLoseBuyStep = true;
    if (LevelManager::levelTpye == LevelsType::WOLF) co_await WaitForSeconds(1);
    PassLevel* play = PassLevel::action;
    if (!play) co_return;
    play->CheckLoseType();
    if (LevelManager::iNowMove > 0 || play->AllCountersMet()) co_return;
    BasePanel* top = UI::TopPanel();
    if (!top || top->GetUIPanelType() != UIPanelType::LoseBuyStep)
        UI::OpenPanel(UIPanelType::LoseBuyStep);
}

bool GamePanelUI::isUseQP() const {
    const PassLevel* play = PassLevel::action;
    return play && play->boardWheelFiring && play->boardWheelFiring();
}

void GamePanelUI::UpdateScoreprogressUI(int star, float progress) {
    iShownStars = star;
    fScoreProgress = progress;
    // A star not reached yet shows as a faint outline of itself.
    for (int i = 0; i < 3; ++i)
        if (Stars[i]) Stars[i]->sprite->color.a = i < iShownStars ? 1 : 0.3f;
}

void GamePanelUI::SetScoreText(int score) {
    iShownScore = score;
    if (GameScoreText) GameScoreText->text->text = std::to_string(iShownScore);
}

void GamePanelUI::DescMoves_Img() {
    bMovesHidden = true;
}

void GamePanelUI::Start() {
    if (startLevelBoosters) startLevelBoosters();
}

bool GamePanelUI::CheckSkillisNull(Put_SkillType type) const {
    const UserManager::SkillKeys* keys = UserManager::Keys(type);
    return keys && DataManager::GetDBKey(keys->countKey, 0) >= 1;
}

bool GamePanelUI::CheckUseSkill() const {
    const PassLevel* play = PassLevel::action;
    return play && play->isCanUseSkill(true) && !PassLevel::isWinFlag &&
           !(play->boardAfterMove && play->boardAfterMove()) && BaseUIAnimation::flyCount <= 0 &&
           LevelManager::iNowMove > 0 && !DataManager::bplayGameSkill && !DataManager::isPanda;
}

void GamePanelUI::UpdateMove(int m) {
    LevelManager::iNowMove += m;
    SetMovesText(LevelManager::iNowMove);
}

void GamePanelUI::PressSkill(Put_SkillType type) {
    if (isUseQP() || DataManager::bplayGameSkill || DataManager::bSkillIng ||
        PassLevel::isWinFlag || !DataManager::bClick)
        return;
    StartCoroutine(IEPressSkill(type), "GamePanelUI.IEPressSkill");
}

Routine GamePanelUI::IEPressSkill(Put_SkillType type) {
    co_await WaitForSeconds(DataManager::btnAnimationTime);
    if (!CheckUseSkill()) co_return;
    if (CheckSkillisNull(type)) {
        if (armBooster) armBooster(type);
        co_return;
    }
    DataManager::OpenBuySkillSwitchIconType = static_cast<int>(type);
    UI::OpenPanel(UIPanelType::BuySkill);
}
