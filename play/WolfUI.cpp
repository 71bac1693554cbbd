/*
 * Shows a boss's health as a bar that drains smoothly, next to a row of target icons with counts.
 * Create fills lWolf and lCount in the order of the targets, so one index serves both lists and
 * SetCount. UpdateBlood only sets the goal and raises isUpdateSwtich; Update then moves the bar
 * each frame until it gets there and lowers the flag.
 */
#include "play/WolfUI.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Time.h"
#include "play/PassLevel.h"
#include "ui/PanelFrame.h"

namespace {

constexpr int kOrder = 512;
constexpr float kBarWidth = 250;
constexpr Vector3 kFaceAt{-176, -30, 0};
constexpr Vector3 kBarAt{14, -6, 0};
constexpr float kIconsX = -84;
constexpr float kIconsY = -52;
constexpr float kIconStep = 72;
constexpr float kIconSize = 36;
// The bar drains by this share of the whole every second.
constexpr float kDrainPerSecond = 0.8f;
const Color kWhite{1, 1, 1, 1};
const Color kPlum{110 / 255.0f, 36 / 255.0f, 84 / 255.0f, 1};

}  // namespace

WolfUI* WolfUI::Create(GameObject* parent, const std::vector<LevelManager::LevelObject>& targets) {
    GameObject* root = GameObject::Create("wolfUI", parent);
    auto* panel = root->AddComponent<WolfUI>();
    PanelFrame::Image(root, "Face", "Img/wolf/face", {84, 84}, kFaceAt, kOrder + 1);
    panel->bloodImage = PanelFrame::Image(root, "bloodImage", "Img/wolf/blood_bg",
                                          {kBarWidth + 16, 34}, kBarAt, kOrder);
    panel->wolfBlood = PanelFrame::Image(panel->bloodImage, "wolfBlood", "Img/wolf/blood",
                                         {kBarWidth, 20}, {}, kOrder + 1);
    panel->txtwolfBlood = PanelFrame::Label(panel->bloodImage, "txtwolfBlood", "100%", 22,
                                            {0, 1, 0}, kWhite, kPlum, 0.4f, kOrder + 2);
    for (size_t i = 0; i < targets.size(); ++i) {
        // Icons run to the right in steps of 72: x is -84, -12, then 60.
        const Vector3 at{kIconsX + kIconStep * static_cast<float>(i), kIconsY, 0};
        GameObject* icon = PanelFrame::Image(root, "lWolf" + std::to_string(i),
                                             PassLevel::getNewSprite(targets[i].key),
                                             {kIconSize, kIconSize}, at, kOrder + 1);
        panel->lWolf.push_back(icon);
        panel->lCount.push_back(PanelFrame::Label(root, "Count" + std::to_string(i), "", 20,
                                                  at + Vector3{30, -8, 0}, kWhite, kPlum, 0.4f,
                                                  kOrder + 2));
        panel->SetCount(i, targets[i].value);
    }
    // The text is static and outlives a panel, so a new one has to reset it.
    static_fBlood = "100%";
    return panel;
}

void WolfUI::SetCount(size_t i, int value) {
    // An index past the list is ignored, and a negative count shows as 0.
    if (i < lCount.size()) lCount[i]->text->text = std::to_string(std::max(value, 0));
}

void WolfUI::UpdateBlood(float hp, float all) {
    // A total of 0 gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
    f_Now_blood = all > 0 ? std::clamp(hp / all, 0.0f, 1.0f) : 0;
    f_aspirine = f_Now_blood;
    isUpdateSwtich = true;
}

void WolfUI::Update() {
    if (!isUpdateSwtich) return;
    // The max stops the bar exactly at its goal. Draining from 1 to 0.5 takes about 0.625 s, while
    // a higher goal is reached at once.
    foldBlood = std::max(f_aspirine, foldBlood - kDrainPerSecond * Time::deltaTime);
    ShowBlood(foldBlood);
    if (foldBlood <= f_aspirine) isUpdateSwtich = false;
}

void WolfUI::ShowBlood(float fraction) {
    wolfBlood->sprite->fillAmount = fraction;
    // The text uses the goal, not the moving fraction, so it jumps to the new percentage while the
    // bar still drains. A health of 1 of 3 reads "33%".
    static_fBlood = std::to_string(static_cast<int>(std::lround(f_Now_blood * 100))) + "%";
    txtwolfBlood->text->text = static_fBlood;
}
