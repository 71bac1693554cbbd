/*
 * Pops up a grid of prize icons with their counts, holds it for a moment, then fades it out and
 * destroys it. One tween sequence times all of this, so the caller gets the row back at once and
 * needn't remove it. Ids and counts are paired by position, and the surplus of the longer list is
 * ignored; with no pairs an empty row runs the same course.
 */
#include <algorithm>

#include "platform/runtime/Tween.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

constexpr float kSpacing = 200;
constexpr size_t kPerLine = 3;
constexpr Vector2 kIconSize{110, 110};
constexpr float kPop = 0.25f;
constexpr float kShown = 1.6f;
constexpr float kFade = 0.3f;
// Above the parent panel's own objects, or above every panel on the bare canvas.
constexpr int kAboveParent = 80;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace

GameObject* BaseUIAnimation::ShowProp(const std::vector<int>& ids, const std::vector<int>& counts,
                                      GameObject* parent) {
    const bool onCanvas = parent == nullptr;
    if (onCanvas) parent = UI::CanvasTransform();
    // On the canvas the order grows with the number of open panels, one step beyond their count.
    const int order = onCanvas ? UI::kPanelOrder + UI::kPanelOrderStep * (UI::GetUICount() + 1)
                               : parent->sortingOrder + kAboveParent;
    GameObject* row = GameObject::Create(kShowPropName, parent);
    row->sortingOrder = order;
    // Three a line, the lines centred: a bundle of six shows two.
    const size_t shown = std::min(ids.size(), counts.size());
    // Rounds up: 4 prizes give (4 + 2) / 3 = 2 lines, at y 100 and -100. The first has x -200, 0
    // and 200; the second holds one prize, so its x is 0.
    const size_t lines = (shown + kPerLine - 1) / kPerLine;
    for (size_t i = 0; i < shown; ++i) {
        const size_t line = i / kPerLine;
        const size_t inLine = std::min(kPerLine, shown - line * kPerLine);
        const float x =
            kSpacing * (static_cast<float>(i % kPerLine) - (static_cast<float>(inLine) - 1) / 2);
        const float y = kSpacing * ((static_cast<float>(lines) - 1) / 2 - static_cast<float>(line));
        GameObject* item = PanelFrame::Image(row, "Item" + std::to_string(i), "Img/ui/slot",
                                             {170, 170}, {x, y, 0}, order);
        PanelFrame::Image(item, "Icon", MapController::RewardIcon(ids[i]), kIconSize, {0, 12, 0},
                          order + 1);
        PanelFrame::Label(item, "Count", "x" + std::to_string(counts[i]), 38, {0, -62, 0},
                          Rgb(255, 255, 255), Rgb(122, 44, 6), 0.5f, order + 2);
    }
    row->localScale = {0, 0, 1};
    // The row may be destroyed before the callback runs; the Ref then tests false and the callback
    // does nothing.
    Ref<GameObject> held = row;
    Tweens::Sequence()
        .Append(Tweens::Scale(row, 1.0f, kPop).SetEase(Ease::OutBack))
        .AppendInterval(kShown)
        .AppendCallback([held] {
            if (!held) return;
            // Slot, icon and count are separate objects, so each gets its own fade.
            for (GameObject* item : held->children()) {
                Tweens::Fade(item, 0, kFade);
                for (GameObject* part : item->children()) Tweens::Fade(part, 0, kFade);
            }
            // The delay equals the fade time, so the row stays until the fades are through.
            GameObject::Destroy(held.get(), kFade);
        })
        .SetTarget(row);
    return row;
}
