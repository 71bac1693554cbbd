/*
 * Charges a meter from the points scored and makes the panda glow once it is full.
 * LevelManager::ScoreCharge feeds AddScore, which raises iScore; the Meter routine lets iNowScore
 * catch up in steps and draws its share of iMarkScore until Ready ends the routine. ResetScore
 * empties the charge and starts a new routine. The glow and the active effect are made from hidden
 * template pictures when needed and destroyed afterwards. pandaSkillCon handles only the look of
 * the pressed icon.
 */
#include "play/pandaSkill.h"

#include <algorithm>

#include "level/LevelManager.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Tween.h"
#include "ui/PanelFrame.h"

namespace {

// Beside the board's top right corner, under the score bar.
constexpr Vector3 kAt{298, 332, 0};
constexpr float kIconSize = 88;
constexpr float kMeterSize = 108;
// Over the dark backdrop of the free swap, which the panda itself switched on.
constexpr int kOrder = 570;
// Over a lesson's mask.
constexpr int kHighestOrder = 1100;
constexpr float kMeterTick = 0.1f;
// The meter's least step; a big meter moves by a tenth of itself, so it keeps up with the score.
constexpr int kLeastStep = 58;
constexpr int kStepsToFill = 10;
const Color kWhite{1, 1, 1, 1};
const Color kGrey{0.6f, 0.6f, 0.6f, 1};

GameObject* UnderPointer() {
    const Vector3 world = Camera::main().ScreenToWorldPoint(Input::mousePosition);
    return Input::OverlapPoint({world.x, world.y});
}

}  // namespace

void pandaSkillCon::Update() {
    if (!render || !render->sprite) return;
    // Sliding the pointer off the icon counts as a release, even with the button still down.
    const bool down = Input::GetMouseButton(0) && UnderPointer() == gameObject;
    // The picture or tint is written only when the pressed state changes.
    if (down == held_) return;
    held_ = down;
    if (btnType == 1)
        render->sprite->path = down ? clickedSprite : defauleSprite;
    else
        render->sprite->color = down ? kGrey : kWhite;
}

bool pandaSkill::ShownOnLevel(int level) {
    return level >= kFirstLevel;
}

pandaSkill* pandaSkill::Create(GameObject* hud, int level) {
    // Below the first level nothing is built, so the result can be null.
    if (!ShownOnLevel(level)) return nullptr;
    GameObject* root = GameObject::Create("pandaSkill", hud);
    root->localPosition = kAt;
    return root->AddComponent<pandaSkill>();
}

void pandaSkill::Awake() {
    PanelFrame::Image(gameObject, "MeterBg", "Img/panda/meter_bg", {kMeterSize, kMeterSize}, {},
                      kOrder);
    Scoreprogress = PanelFrame::Image(gameObject, "Scoreprogress", "Img/panda/meter",
                                      {kMeterSize, kMeterSize}, {}, kOrder + 1);
    Scoreprogress->sprite->fillMethod = FillMethod::Radial360;
    pandai_fx_pt = GameObject::Create("pandai_fx_pt", gameObject);
    pandai_fx = PanelFrame::Image(gameObject, "pandai_fx", "Img/panda/ready_fx", {140, 140}, {},
                                  kOrder + 2);
    // The hidden picture serves as a template: ShowPanda copies its path, size and order.
    pandai_fx->SetActive(false);
    // The active effect's copy sits at (52, 60) from its anchor: on the icon's centre.
    PandaPat = GameObject::Create("PandaPat", gameObject);
    PandaPat->localPosition = {-52, -60, 0};
    pandaiicon_fx_anim = PanelFrame::Image(gameObject, "pandaiicon_fx_anim", "Img/panda/active_fx",
                                           {150, 150}, {}, kOrder + 2);
    pandaiicon_fx_anim->SetActive(false);
    icon = PanelFrame::Image(gameObject, "pandaSkilliCon", "Img/panda/icon", {kIconSize, kIconSize},
                             {}, kOrder + 3);
    icon->touch = TouchArea{{kIconSize, kIconSize}, {0, 0}, true};
    icon->AddComponent<pandaSkillCon>()->render = icon;
    UpdateFillAmout(0);
}

void pandaSkill::Start() {
    // The callback holds this object's pointer, which is why OnDestroy clears it.
    LevelManager::ScoreCharge = [this](int points) { AddScore(points); };
    // The mark is at least 1 because Meter divides by it.
    iMarkScore = std::max(1, LevelManager::iPandaScore);
    // On the lesson's level the routine does not start here, so points raise iScore but the meter
    // stays still.
    if (LevelManager::iLevelIndex != kFirstLevel)
        meter_ = StartCoroutine(Meter(), "pandaSkill.Meter");
}

void pandaSkill::OnDestroy() {
    LevelManager::ScoreCharge = nullptr;
}

void pandaSkill::Update() {
    // The mark follows a rising iPandaScore but does not come down again.
    iMarkScore = std::max({iMarkScore, LevelManager::iPandaScore, 1});
}

void pandaSkill::AddScore(int n) {
    // Surplus points are dropped: 950 plus 100 with a mark of 1000 gives 1000.
    iScore = std::min(iScore + n, iMarkScore);
}

void pandaSkill::ResetScore() {
    iScore = 0;
    // Cleared before Meter starts again, since its loop runs only while this is false.
    skillReady = false;
    HidePanda();
    // Stops the pulse and removes the glow, which also lets ShowPanda make a new one later.
    gameObject->StopCoroutine(meter_);
    // The old routine is stopped first, because two running together would fill the meter twice as
    // fast.
    meter_ = StartCoroutine(Meter(), "pandaSkill.Meter");
}

int pandaSkill::MeterStep() const {
    // A mark of 1000 moves by 100 and fills in ten ticks, about 1 s. A mark of 400 would move by
    // 40, so the least step of 58 applies and it fills in seven.
    return std::max(kLeastStep, iMarkScore / kStepsToFill);
}

Routine pandaSkill::Meter() {
    while (!skillReady) {
        co_await WaitForSeconds(kMeterTick);
        if (iNowScore < iScore) iNowScore += MeterStep();
        // This trims a step that overshoots, and after ResetScore it brings the meter back to 0 on
        // the first tick.
        if (iNowScore > iScore) iNowScore = iScore;
        const float f = static_cast<float>(iNowScore) / static_cast<float>(iMarkScore);
        if (f >= 1) {
            Ready();
            co_return;
        }
        UpdateFillAmout(f);
    }
}

void pandaSkill::Ready() {
    skillReady = true;
    ShowPanda();
    UpdateFillAmout(1);
}

void pandaSkill::UpdateFillAmout(float f) {
    Scoreprogress->sprite->fillAmount = std::clamp(f, 0.0f, 1.0f);
}

void pandaSkill::ShowPanda() {
    // isShow means that no glow exists yet, so a repeated call does not stack a second one.
    if (!isShow) return;
    GameObject* glow = PanelFrame::Image(pandai_fx_pt, "pandai_fxObj", pandai_fx->sprite->path,
                                         pandai_fx->sprite->size, {}, pandai_fx->sortingOrder);
    Tweens::Rotate(glow, -360, 4).SetLoops(-1);
    Tweens::Sequence()
        .Append(Tweens::Scale(icon, 1.12f, 0.4f).SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(icon, 1, 0.4f).SetEase(Ease::InOutSine))
        .SetLoops(-1)
        .SetTarget(icon);
    pandai_fxObj = glow;
    isShow = false;
}

void pandaSkill::HidePanda() {
    if (pandai_fxObj) GameObject::Destroy(pandai_fxObj.get());
    pandai_fxObj = nullptr;
    Tweens::Kill(icon);
    // The pulse may be killed at any size, so the icon's scale is restored.
    icon->localScale = {1, 1, 1};
    isShow = true;
}

void pandaSkill::ClickPanda(bool open) {
    // The previous effect goes first, so repeated calls with open leave just one; a call with
    // false only removes it.
    if (_pandaiicon_fx_anim) GameObject::Destroy(_pandaiicon_fx_anim.get());
    _pandaiicon_fx_anim = nullptr;
    if (!open) return;
    GameObject* effect = PanelFrame::Image(
        PandaPat, "_pandaiicon_fx_anim", pandaiicon_fx_anim->sprite->path,
        pandaiicon_fx_anim->sprite->size, {52, 60, 0}, pandaiicon_fx_anim->sortingOrder);
    Tweens::Sequence()
        .Append(Tweens::Fade(effect, 0.45f, 0.5f).SetEase(Ease::InOutSine))
        .Append(Tweens::Fade(effect, 1, 0.5f).SetEase(Ease::InOutSine))
        .SetLoops(-1)
        .SetTarget(effect);
    _pandaiicon_fx_anim = effect;
}

void pandaSkill::SetOrders(int base) {
    gameObject->Find("MeterBg")->sortingOrder = base;
    Scoreprogress->sortingOrder = base + 1;
    // The templates are moved too, so a copy made later gets the current layer.
    pandai_fx->sortingOrder = base + 2;
    if (pandai_fxObj) pandai_fxObj->sortingOrder = base + 2;
    if (_pandaiicon_fx_anim) _pandaiicon_fx_anim->sortingOrder = base + 2;
    icon->sortingOrder = base + 3;
}

void pandaSkill::Thehighest() {
    SetOrders(kHighestOrder);
}

void pandaSkill::Restore() {
    SetOrders(kOrder);
}
