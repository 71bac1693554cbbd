/*
 * Builds a level button once as a small tree of images and a label, then dresses that same tree
 * again for whichever level the map gives it. SetLevel, SetStarLv and SetArt set their state
 * outright, so nothing of the previous level is left behind. SetArt reads the level that SetLevel
 * stored, so SetLevel has to run first. A tap is passed to the map's controller, which decides
 * whether the level may open.
 */
#include "ui/MapBtn.h"

#include "level/LevelCatalogue.h"
#include "level/LevelManager.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Resources.h"
#include "profile/UserManager.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"

namespace {

constexpr float kStarSize = 40;
const Color kNumberFace{1, 1, 1, 1};
const Color kNumberOutline{0.35f, 0.08f, 0.2f, 1};

// Stars 1 and 3 sit low at the sides, star 2 a little higher in the middle.
Vector3 StarPlace(int i) {
    return {(i - 1) * 36.0f, i == 1 ? -50.0f : -44.0f, 0};
}

}  // namespace

MapBtn* MapBtn::Create(GameObject* holder, int order) {
    GameObject* object = PanelFrame::Image(holder, "0", LevelCatalogue::ButtonArt(1, false),
                                           {kSize, kSize * 134 / 120}, {0, 0, 0}, order);
    object->touch = TouchArea{{kSize, kSize}, {0, 0}, true};
    auto* button = object->AddComponent<MapBtn>();
    object->AddComponent<Button>()->onClick = [button] { button->SelectLevel(); };
    button->Text = PanelFrame::Label(object, "Text", "", 40, {0, 4, 0}, kNumberFace, kNumberOutline,
                                     0.45f, order + 2);
    for (int i = 0; i < 3; ++i) {
        button->slots[i] =
            PanelFrame::Image(object, "Slot" + std::to_string(i + 1), "Img/ui/star_empty",
                              {kStarSize, kStarSize}, StarPlace(i), order + 3);
        button->stars[i] = PanelFrame::Image(object, "Star" + std::to_string(i + 1), "Img/ui/star",
                                             {kStarSize, kStarSize}, StarPlace(i), order + 4);
    }
    button->Lock =
        PanelFrame::Image(object, "Lock", "Img/level/lock", {40, 46}, {0, 2, 0}, order + 5);
    return button;
}

// Scale and place are reset as well, because the map's star animation moves the stars away from
// them. With n = 2 all three slots show, and the stars at index 0 and 1.
void MapBtn::SetStarLv(int n) {
    for (int i = 0; i < 3; ++i) {
        slots[i]->SetActive(n >= 1);
        stars[i]->SetActive(n >= 1 && i < n);
        stars[i]->localScale = {1, 1, 1};
        stars[i]->localPosition = StarPlace(i);
    }
}

void MapBtn::SetLevel(int L) {
    level = L;
    gameObject->name = std::to_string(L);
    Text->text->text = std::to_string(L);
    // With 7 levels passed, level 8 has a number and level 9 has none. While the unlock of level 7
    // is still to be shown, CurrentLevel() is 7, so level 8 carries both its number and the lock.
    const bool numbered = L <= UserManager::iNowPassLevelID + 1;
    Text->SetActive(numbered);
    Lock->SetActive(L > MapController::CurrentLevel() || !HasLevelFile(L));
    // Beside a number the lock is a small badge at the top corner, clear of the stars.
    Lock->localPosition = numbered ? Vector3{40, 36, 0} : Vector3{0, 2, 0};
    Lock->localScale = numbered ? Vector3{0.8f, 0.8f, 1} : Vector3{1, 1, 1};
}

bool MapBtn::HasLevelFile(int level) {
    return Resources::Exists("Data/level/" + LevelManager::GetLevelFileName(level));
}

void MapBtn::SetArt(bool lit) {
    gameObject->sprite->path = LevelCatalogue::ButtonArt(LevelCatalogue::Type(level), lit);
}

void MapBtn::SelectLevel() {
    if (MapController::controller) MapController::controller->SelectLevel(level);
}
