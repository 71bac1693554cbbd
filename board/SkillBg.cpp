/*
 * Runs the overlay through one armed booster. Awake builds the mask, icon and help line and leaves
 * the whole object switched off. OpenSkill switches it on and fades the mask in, ShowSkillIcon
 * fills in the icon and help line for one booster, and CloseSkill takes it all down. Opening sets
 * no picture or text itself, so it needs ShowSkillIcon beside it. The tweens are tied to the mask
 * and the icon so that a later call can stop them.
 */
#include "board/SkillBg.h"

#include <string>

#include "level/DataManager.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Tween.h"

namespace {

// Over the board and the HUD, under the panels.
constexpr int kMaskOrder = 520;
constexpr int kIconOrder = 530;
constexpr float kMaskAlpha = 0.6f;
constexpr float kFade = 0.2f;
constexpr float kIconSize = 1.5f;
constexpr float kIconFromFoot = 1.4f;
// The help line sits under the icon, in the strip below the booster buttons: above it, it would
// cover the board's bottom row.
constexpr float kRemarkBelow = kIconSize / 2 + 0.3f;
constexpr float kRemarkMargin = 0.3f;
const Color kRemarkFace{1, 1, 1, 1};
const Color kRemarkOutline{0.35f, 0.12f, 0.02f, 1};

}  // namespace

const char* SkillBg::IconName(Put_SkillType type) {
    switch (type) {
        case Put_SkillType::skill_spoon:
            return "Skill_spoon";
        case Put_SkillType::skill_dropper:
            return "Skill_dropper";
        case Put_SkillType::skill_brush:
            return "Skill_brush";
        case Put_SkillType::skill_xipai:
            return "Skill_xipai";
        case Put_SkillType::skill_cream:
            return "Skill_cream";
        default:
            return "";
    }
}

std::string SkillBg::IconPath(Put_SkillType type) {
    // The icons are numbered by reward id, which puts the dropper at 4 and the shuffle at 2.
    int id = static_cast<int>(type);
    if (type == Put_SkillType::skill_dropper) id = 4;
    if (type == Put_SkillType::skill_xipai) id = 2;
    return "Img/ShowIcon/boosters_icon_" + std::to_string(id);
}

void SkillBg::Awake() {
    const Camera& camera = Camera::main();
    const float height = 2 * camera.orthographicSize;
    // The float height comes first in the product, so the screen ratio is not cut to a whole
    // number: an orthographicSize of 5 on a 1080 by 1920 screen gives 10 * 1080 / 1920 = 5.625.
    const float width = height * Screen::width / Screen::height;
    gameObject->localPosition = {camera.position.x, camera.position.y, 0};

    mask = GameObject::Create("SkillMask", gameObject);
    mask->sprite = SpriteVisual{};
    mask->sprite->path = "Img/ui/mask";
    mask->sprite->size = {width, height};
    mask->sprite->color = {1, 1, 1, kMaskAlpha};
    mask->sortingOrder = kMaskOrder;

    // Child positions count from the camera's centre. With an orthographicSize of 5 the icon sits
    // at -3.6 and the help line, 1.05 lower, at -4.65.
    const float foot = -camera.orthographicSize + kIconFromFoot;
    icon = GameObject::Create("Skill_spoon", gameObject);
    icon->localPosition = {0, foot, 0};
    icon->sprite = SpriteVisual{};
    icon->sprite->size = {kIconSize, kIconSize};
    icon->sortingOrder = kIconOrder;
    icon->touch = TouchArea{{kIconSize, kIconSize}, {0, 0}};

    remark = GameObject::Create("SkillRemark", gameObject);
    remark->localPosition = {0, foot - kRemarkBelow, 0};
    remark->sortingOrder = kIconOrder;
    remark->text = TextVisual{};
    remark->text->fontSize = 34;
    remark->text->maxWidth = width - 2 * kRemarkMargin;
    remark->text->align = TextAlign::Center;
    gameObject->SetActive(false);
}

void SkillBg::OpenSkill(bool) {
    // A close may still be fading out; left running, its completion would switch the reopened
    // overlay off.
    Tweens::Kill(mask);
    gameObject->SetActive(true);
    mask->sprite->color.a = 0;
    Tweens::Fade(mask, kMaskAlpha, kFade);
}

void SkillBg::CloseSkill(bool animation, bool) {
    Tweens::Kill(mask);
    Tweens::Kill(icon);
    if (!animation) {
        gameObject->SetActive(false);
        return;
    }
    // Both go at once and only the mask fades; ShowSkillIcon is what switches them on again.
    icon->SetActive(false);
    remark->SetActive(false);
    Tweens::Fade(mask, 0, kFade).OnComplete([this] { gameObject->SetActive(false); });
}

void SkillBg::ShowSkillIcon(Put_SkillType type) {
    icon->name = IconName(type);
    icon->sprite->path = IconPath(type);
    icon->SetActive(true);
    icon->localScale = {0.2f, 0.2f, 1};
    // Pops past full size and settles back within 0.3 seconds. The sequence has the icon as its
    // target so that CloseSkill can kill it midway.
    Tweens::Sequence()
        .Append(Tweens::Scale(icon, 1.15f, 0.18f).SetEase(Ease::OutBack))
        .Append(Tweens::Scale(icon, 1.0f, 0.12f).SetEase(Ease::InSine))
        .SetTarget(icon);
    remark->SetActive(true);
    // The text key takes the enum value itself, not the renumbered id that IconPath uses.
    DataManager::SetLanguageFont(remark, kRemarkFace, kRemarkOutline, 0.5f,
                                 "SKILLREMARK" + std::to_string(static_cast<int>(type)), "Public");
}
