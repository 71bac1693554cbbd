/*
 * Builds and runs one booster button of the play panel. Awake creates the child pictures and
 * labels, InitSkill then ties the button to a booster number and fills it from the profile, and
 * ClickSelect answers taps. The choice is kept in DataManager's static flags, so it outlives the
 * button. InitSkill writes into the children and therefore has to follow Awake.
 */
#include "play/SkillPlayBtn.h"

#include <string>

#include "level/DataManager.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/UI.h"

namespace {

constexpr float kIconSize = 1.1f;
constexpr int kOrder = 5;
const Color kFace{1, 1, 1, 1};
const Color kOutline{0.35f, 0.12f, 0.02f, 1};

GameObject* Picture(GameObject* parent, const char* name, const std::string& path, float size,
                    Vector3 at, int order) {
    GameObject* picture = GameObject::Create(name, parent);
    picture->localPosition = at;
    picture->sortingOrder = order;
    picture->sprite = SpriteVisual{};
    picture->sprite->path = path;
    picture->sprite->size = {size, size};
    return picture;
}

GameObject* Label(GameObject* parent, const char* name, Vector3 at, int size) {
    GameObject* text = GameObject::Create(name, parent);
    text->localPosition = at;
    text->sortingOrder = kOrder + 2;
    text->text = TextVisual{};
    text->text->fontSize = size;
    text->text->align = TextAlign::Center;
    return text;
}

}  // namespace

const char* SkillPlayBtn::UnlockLevelText(int index) {
    switch (index) {
        case 9:
            return " Lv8 ";
        case 10:
            return " Lv14 ";
        case 11:
            return " Lv18 ";
        default:
            return "";
    }
}

void SkillPlayBtn::Awake() {
    icon = Picture(gameObject, "icon", "", kIconSize, {0, 0, 0}, kOrder);
    gameObject->touch = TouchArea{{kIconSize, kIconSize}, {0, 0}};
    countText = Label(gameObject, "count", {0.38f, -0.38f, 0}, 28);
    lockIcon = Picture(gameObject, "lock", "Img/ui/lock", kIconSize * 0.6f, {0, 0, 0}, kOrder + 1);
    lockText = Label(gameObject, "lockText", {0, -0.75f, 0}, 22);
    selectMark =
        Picture(gameObject, "select", "Img/ui/check", 0.45f, {0.38f, 0.38f, 0}, kOrder + 2);
    lockIcon->SetActive(false);
    lockText->SetActive(false);
    selectMark->SetActive(false);
}

// Returns a reference so that reading and writing the choice share one mapping. An index other
// than 9 or 10 ends at the third flag.
bool& SkillPlayBtn::Choice() const {
    if (index == 9) return DataManager::bSelectPlaySkill1;
    if (index == 10) return DataManager::bSelectPlaySkill2;
    return DataManager::bSelectPlaySkill3;
}

void SkillPlayBtn::InitSkill(int number) {
    index = number;
    icon->sprite->path = "Img/ShowIcon/boosters_icon_" + std::to_string(index);
    // Reading the flag back shows a choice made before this button existed.
    bSelect = Choice();
    selectMark->SetActive(bSelect);
    const int stock = UserManager::getSkill_play(PlayIndex());
    if (UserManager::getSkill_playTime(PlayIndex()) > 0)
        DataManager::SetLanguageFont(countText, kFace, kOutline, 0.4f, "PLAY_FREE", "Public");
    else
        countText->text->text = stock > 0 ? std::to_string(stock) : "+";
    // The key holds 1 while the booster is locked, and a missing key reads as open. This comes
    // last because Lock hides the count and check mark set above.
    if (DataManager::GetDBKey("DB_SkillOpen_" + std::to_string(index), 0) == 1) Lock();
}

void SkillPlayBtn::Lock() {
    bLock = true;
    icon->sprite->color.a = 0.45f;
    countText->SetActive(false);
    selectMark->SetActive(false);
    lockIcon->SetActive(true);
    lockText->SetActive(true);
    DataManager::SetLanguageFont(lockText, kFace, kOutline, 0.4f, "PLAY_UNLOCK", "Public");
    // Appended after SetLanguageFont has written the translated word; the level text brings its
    // own spaces.
    lockText->text->text += UnlockLevelText(index);
}

void SkillPlayBtn::ClickSelect() {
    if (bLock) return;
    SoundController::playNow("button");
    // An empty stock leads to the shop before the choice is touched, so the tap leaves bSelect as
    // it was.
    if (UserManager::getSkill_play(PlayIndex()) < 1) {
        // Turns 9, 10 and 11 into 6, 7 and 8, the values of play1 to play3 in Put_SkillType.
        DataManager::OpenBuySkillSwitchIconType = index - 3;
        UI::OpenPanel(UIPanelType::BuySkill);
        return;
    }
    bSelect = !bSelect;
    selectMark->SetActive(bSelect);
    Choice() = bSelect;
    // Taking the choice back does not restore isreplay.
    if (index == 11 && bSelect) DataManager::isreplay = false;
}
