/*
 * Turns the player's progress into a scrolling map and plays what is due on arrival. Start
 * computes the place of every level, opens the map at the last level passed and starts
 * checkLoadEnd, which waits for filled pages and then calls MoveCandyPeople. That goes to IEOPENUI
 * directly, or first walks the marker and runs OpenNextLevelBtn. UserManager::OpenNewLevel chooses
 * the branch, while bLevelMoveing and bLevelMoveing2 block level taps until the arrival is done.
 * Pages must fill before the walk, because filling them records the buttons that the walk
 * animates.
 */
#include "ui/MapController.h"

#include <algorithm>
#include <cmath>

#include "level/DataManager.h"
#include "level/LevelCatalogue.h"
#include "level/LevelManager.h"
#include "level/Util.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Tween.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/LoadingSceneUI.h"
#include "ui/MessagePanel.h"
#include "ui/PanelFrame.h"
#include "ui/SignPanel.h"
#include "ui/UI.h"

namespace {

constexpr int kMarkerOrder = 30;
constexpr int kEffectOrder = 25;
constexpr float kWalkSeconds = 1.0f;
constexpr int kWalkResolution = 20;
// The screen's half height: the content's highest place shows page 0's bottom edge there.
constexpr float kHalfView = 640;
// A button shown by SETMAP or the start stands this far below the screen's middle.
constexpr float kBelowMiddle = 200;
constexpr float kLowestShownY = 400;
constexpr float kFarAway = 500;

// The boosters that a first pass of these levels unlocks, and the booster the free-booster
// panel hands out for each.
struct BoosterUnlock {
    int level;
    int booster;
};
constexpr BoosterUnlock kBoosterUnlocks[] = {{5, 4}, {8, 3},   {11, 2}, {14, 5},
                                             {7, 9}, {13, 10}, {17, 11}};

// The free-booster panel shows boosters 2 and 4 under each other's number.
int DisplayedBooster(int booster) {
    if (booster == 2) return 4;
    if (booster == 4) return 2;
    return booster;
}

void ShowLevelNotReady(int level) {
    MessagePanel::Content message;
    message.title = DataManager::LanguageText("Map_LevelNotReady_Title");
    message.message = DataManager::LanguageText("Map_LevelNotReady");
    // Replaces each "%s" in the text. The loop ends because the digits put in never form a new
    // "%s".
    for (size_t at = message.message.find("%s"); at != std::string::npos;
         at = message.message.find("%s"))
        message.message.replace(at, 2, std::to_string(level));
    message.okText = DataManager::LanguageText("Notice_OkText");
    MessagePanel::Show(std::move(message));
}

// The burst of a level opening: grows and fades, then goes.
void PlayUnlockEffect(GameObject* button) {
    GameObject* burst = PanelFrame::Image(button, "parUI_levelUnlockObj", "Img/map/unlock",
                                          {220, 220}, {0, 15, 0}, kEffectOrder + 10);
    burst->localScale = {0.3f, 0.3f, 1};
    Tweens::Scale(burst, 1.4f, 0.8f).SetEase(Ease::OutQuad);
    Tweens::Fade(burst, 0, 0.8f).SetEase(Ease::InQuad);
    // A little longer than the 0.8 second tweens, so both finish before the burst goes.
    GameObject::Destroy(burst, 0.9);
}

}  // namespace

MapController::MapController() : instance_(controller, this, "MapController") {}

// With 7 passed this is 7 while OpenNewLevel is set and 8 afterwards. The clamp gives level 1 when
// nothing is passed, and holds at the last level once all are passed.
int MapController::CurrentLevel() {
    const int passed = UserManager::iNowPassLevelID;
    const int level = UserManager::OpenNewLevel ? passed : passed + 1;
    return std::clamp(level, 1, DataManager::iLevelMax);
}

// Button places are measured from the middle of a page, the content from its left edge, hence the
// half page added to x. Level 23 is on page (23 - 1) / 10 = 2, so its y is the button's y + 2560 +
// 125.
Vector3 MapController::MarkerPlace(int level) const {
    const Vector2 place = mapposTmp[std::clamp(level, 1, maxLevel)];
    const int page = (std::max(level, 1) - 1) / MapCell::kButtons;
    return {place.x + LevelCatalogue::kPageWidth / 2.0f, place.y + kPageHeight * page + kMarkerRise,
            0};
}

// Content moves down to show higher levels, so the result is negative. A button at y 700 on page 2
// gives -2560 - 700 - 200 = -3460. One at y 250 counts as kLowestShownY and gives -2560 - 400 -
// 200 = -3160.
float MapController::ContentYFor(int level) const {
    const int page = (std::max(level, 1) - 1) / MapCell::kButtons;
    const float y = std::trunc(mapposTmp[std::clamp(level, 1, maxLevel)].y);
    return -kPageHeight * page - std::max(y, kLowestShownY) - kBelowMiddle;
}

void MapController::Start() {
    BuildMap();
}

void MapController::Update() {
    view->vertical = UI::GetUICount() == 0;
}

void MapController::BuildMap() {
    mapCount = DataManager::iMapSize;
    maxLevel = DataManager::iLevelMax;
    LoadMapCount = 0;
    // Rows and levels count from 1, so both tables have one extra entry and entry 0 is not a
    // place. mapposTmp must be complete before a page fills, since UpBtn indexes it by level.
    mapposTmp2.assign(LevelCatalogue::kButtonRows + 1, {0, 0});
    for (int row = 1; row <= LevelCatalogue::kButtonRows; ++row)
        mapposTmp2[row] = LevelCatalogue::ButtonPlace(row);
    mapposTmp.assign(maxLevel + 1, {0, 0});
    for (int level = 1; level <= maxLevel; ++level)
        mapposTmp[level] = mapposTmp2[LevelCatalogue::ButtonRow(level)];
    scroll->SetData(mapCount);
    // -y is the content height at the screen's middle. With 91 pages minY is -(116480 - 640) =
    // -115840, which puts the map's top edge at the top of the screen.
    view->minY = -(kPageHeight * static_cast<float>(mapCount) - kHalfView);
    view->maxY = -kHalfView;

    // Placed before any page fills, so the marker never stands at the content's origin.
    PeopleObjIcon->localPosition = MarkerPlace(CurrentLevel());
    // The map opens on the level passed last, so the marker's walk is seen; the first levels
    // sit low enough that this is the map's bottom. (A page of 1280 shows one page: levels 11
    // and 12 would be off screen at the bottom.)
    const int passed = UserManager::iNowPassLevelID;
    ShowLevel(std::max(passed, 1));
    // SelectLevel ignores taps while this is set; MoveCandyPeople or IEOPENUI clears it.
    if (passed >= kPlaceFromLevel) DataManager::bLevelMoveing2 = true;
    StartCoroutine(checkLoadEnd(), "MapController.checkLoadEnd");
}

// The two counters are raised on either side of the page's first work, and checkLoadEnd waits
// until they agree. Both must rise before the early return for the cloud page, or the arrival
// would not start after such a fill.
void MapController::FillPage(MapCell& cell) {
    const int page = cell.dataIndex;
    cell.LastCloud->SetActive(false);
    LoadMapCount += 1;
    cell.Background->sprite->path = MapCell::BackgroundPath(page);
    mapLoadEndCount += 1;
    // With 91 pages, page 90 is the cloud page and has no levels. A reused cell may still hold
    // buttons from another page, so they are hidden.
    if (page == mapCount - 1) {
        cell.LastCloud->SetActive(true);
        if (cell.MapBtnParObj) cell.MapBtnParObj->SetActive(false);
        return;
    }
    cell.InitBtn();
    cell.MapBtnParObj->SetActive(true);
    for (MapBtn* button : cell.buttons) button->gameObject->SetActive(false);
    // Page 2 gets levels 2 * 10 + 1 + 0 = 21 up to 30.
    for (int i = 0; i < MapCell::kButtons; ++i)
        UpBtn(*cell.buttons[i], page * MapCell::kButtons + 1 + i);
}

// Dresses a button from the saved stars, 0 when none are saved, and records the buttons that the
// arrival will animate. The level must lie between 1 and maxLevel, because it indexes mapposTmp
// directly. A level with no star gets the plain art, except the marker's level, which is lit
// below.
void MapController::UpBtn(MapBtn& button, int level) {
    GameObject* object = button.gameObject;
    object->SetActive(true);
    object->localPosition = {mapposTmp[level].x, mapposTmp[level].y, 0};
    const int stars = DataManager::GetDBKey("DB_LevelStar_" + std::to_string(level), 0);
    button.SetLevel(level);
    button.SetStarLv(stars);
    button.SetArt(stars >= 1);
    const int passed = UserManager::iNowPassLevelID;
    if (level == CurrentLevel()) {
        button.SetArt(true);
        // A walk on its way is not cut short by a page filling under it.
        if (!DataManager::bLevelMoveing) PeopleObjIcon->localPosition = MarkerPlace(level);
    }
    // Kept for OpenNextLevelBtn. If the next level's page has not been filled, the reference stays
    // unset and the unlock runs without the button's effects.
    if (level == passed + 1) NextLevelBtn = object;
    if (UserManager::OpenNewLevel && level == passed) {
        TempSaveNowPassBtn = object;
        TempSaveNowPassStarCount = stars;
    }
    // The glow is held back while an unlock is still to be shown; OpenNextLevelBtn turns it on
    // after the walk.
    ShowSelection(button, !UserManager::OpenNewLevel && level == passed + 1);
}

// The glow is made the first time it is needed and afterwards found by its name. Hiding it instead
// of destroying it means that its pulse is started just once for a button.
void MapController::ShowSelection(MapBtn& button, bool on) {
    GameObject* glow = button.gameObject->Find("parUI_levelSelectObj");
    if (!on) {
        if (glow) glow->SetActive(false);
        return;
    }
    if (!glow) {
        glow = PanelFrame::Image(button.gameObject, "parUI_levelSelectObj", "Img/map/select",
                                 {180, 180}, {0, 15, 0}, kEffectOrder - 20);
        Tweens::Scale(glow, 1.12f, 0.6f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
    glow->SetActive(true);
}

// The sound plays even for a tap that is then ignored. With 7 passed, levels 1 to 8 get beyond the
// progress check, so passed levels can be played again. A level without a file shows a message and
// leaves the selection unchanged.
void MapController::SelectLevel(int level) {
    SoundController::playNow("button");
    if (DataManager::bLevelMoveing || DataManager::bLevelMoveing2) return;
    if (level > UserManager::iNowPassLevelID + 1) return;
    if (!MapBtn::HasLevelFile(level)) {
        ShowLevelNotReady(level);
        return;
    }
    DataManager::iSelectNowLv = level;
    LevelManager::iLevelIndex = level;
    LevelManager::isNetLoadOver = false;
    UI::OpenPanel(UIPanelType::Play);
}

void MapController::SETMAP() {
    ShowLevel(CurrentLevel());
}

void MapController::ShowLevel(int level) {
    level = std::clamp(level, 1, maxLevel);
    const int page = (level - 1) / MapCell::kButtons;
    scroll->SetMap(page, mapCount);
    view->SetY(ContentYFor(level));
    scroll->OnScrolled();
}

MapBtn* MapController::ButtonOf(int level) const {
    auto* cell = static_cast<MapCell*>(scroll->CellAt((level - 1) / MapCell::kButtons));
    if (!cell || !cell->MapBtnParObj) return nullptr;
    MapBtn* button = cell->buttons[(level - 1) % MapCell::kButtons];
    // The page's cell may hold buttons last dressed for another page, so the stored level must
    // match too. Level 23 is looked up as button 2 of page 2.
    return button->level == level ? button : nullptr;
}

int MapController::ShownPage() const {
    // A content y of -3460 gives 3460 / 1280 = 2.7, so page 2. The clamp covers positions beyond
    // either end of the map.
    const int page = static_cast<int>(std::floor(-view->y() / kPageHeight));
    return std::clamp(page, 0, mapCount - 1);
}

bool MapController::FarFromCurrentLevel() const {
    const int level = CurrentLevel();
    const int page = (level - 1) / MapCell::kButtons;
    const float y = mapposTmp[level].y;
    // Unlike ContentYFor, this does not raise low places to kLowestShownY. For a button at y 100
    // on page 2 that leaves a difference of 300 when the map stands where ContentYFor puts it,
    // still under kFarAway.
    return std::fabs(-kPageHeight * page - y - kBelowMiddle - view->y()) >= kFarAway;
}

// Polls every 0.1 seconds. The test for 0 is needed because both counters start at 0 and would
// agree before a page had filled.
Routine MapController::checkLoadEnd() {
    while (LoadMapCount == 0 || mapLoadEndCount != LoadMapCount) co_await WaitForSeconds(0.1);
    if (LoadingSceneUI::action) LoadingSceneUI::action->HideLoadingSceneUI();
    MoveCandyPeople();
}

void MapController::MoveCandyPeople() {
    // Nothing newly unlocked: the arrival is only its panels.
    if (!UserManager::OpenNewLevel) {
        DataManager::bLevelMoveing2 = false;
        StartCoroutine(IEOPENUI(false), "MapController.IEOPENUI");
        return;
    }
    // The last level passed opens nothing; the flag goes too, or no later arrival would open
    // its panels.
    if (UserManager::iNowPassLevelID >= DataManager::iLevelMax) {
        UserManager::OpenNewLevel = false;
        DataManager::bLevelMoveing2 = false;
        arriving = false;
        return;
    }
    // Cleared before the walk, so CurrentLevel() already names the next level. A page filling
    // meanwhile would move the marker there at once; bLevelMoveing, set next, keeps UpBtn from
    // doing so.
    UserManager::OpenNewLevel = false;
    DataManager::bLevelMoveing = true;
    const int next = UserManager::iNowPassLevelID + 1;
    Tweens::Path(PeopleObjIcon.get(), {MarkerPlace(next)}, kWalkSeconds, PathType::CatmullRom,
                 PathMode::TopDown2D, kWalkResolution, true)
        .SetEase(Ease::InSine)
        .OnComplete([this] { OpenNextLevelBtn(); });
    // Runs alongside the walk. If the passed level's page was not filled, no button was recorded
    // and the stars are left out.
    if (TempSaveNowPassBtn)
        StartCoroutine(IEStarAni(TempSaveNowPassBtn.get(), TempSaveNowPassStarCount),
                       "MapController.IEStarAni");
}

void MapController::OpenNextLevelBtn() {
    const int level = UserManager::iNowPassLevelID + 1;
    if (GameObject* object = NextLevelBtn.get()) {
        if (auto* button = object->GetComponent<MapBtn>()) {
            // SetLevel runs again because CurrentLevel() has risen to this level since the page
            // was filled: the lock now goes, provided the level has a file.
            button->SetLevel(level);
            button->SetArt(true);
            ShowSelection(*button, true);
        }
        PlayUnlockEffect(object);
    }
    // Selects the new level here, because the play panel opened by IEOPENUI comes up without a tap
    // through SelectLevel.
    DataManager::iSelectNowLv = level;
    LevelManager::iLevelIndex = level;
    LevelManager::isNetLoadOver = false;
    SoundController::playNow("ui_level_unlock");
    StartCoroutine(IEOPENUI(true), "MapController.IEOPENUI");
}

// Ends both arrival branches that open panels. Taps are released before the panels open, and
// arriving falls last, after the panels have been requested.
Routine MapController::IEOPENUI(bool isUnlockLevel) {
    co_await WaitForSeconds(0.4);
    DataManager::bLevelMoveing = false;
    DataManager::bLevelMoveing2 = false;
    OpenInOrder(ArrivalPanels(isUnlockLevel));
    arriving = false;
}

// The list is collected last panel first and reversed at the end. After unlocking from level 14
// with its booster and the sign-in due, Play, FreeDrops, Sign becomes Sign, FreeDrops, Play. A new
// panel must therefore be pushed at the reverse of its place in the opening order.
std::vector<UIPanelType> MapController::ArrivalPanels(bool isUnlockLevel) {
    const int passed = UserManager::iNowPassLevelID;
    std::vector<UIPanelType> list;
    if (isUnlockLevel) {
        list.push_back(UIPanelType::Play);
        for (const BoosterUnlock& unlock : kBoosterUnlocks) {
            if (unlock.level != passed) continue;
            const std::string key = "DB_SkillOpen_" + std::to_string(unlock.booster);
            if (DataManager::GetDBKey(key, 0) != 1) continue;
            // Set back to 0, so passing the level again does not offer the booster from the same
            // mark.
            DataManager::SaveDBKey(key, 0);
            DataManager::FreeDropsCount = 1;
            // The saved key uses the table's number, the panel the displayed one: level 5 reads
            // DB_SkillOpen_4 but hands the panel booster 2.
            ShowSkillIcon(DisplayedBooster(unlock.booster), false);
            list.push_back(UIPanelType::FreeDrops);
        }
        // True at 20, 40, 80, 120 and so on; the test for passed > 0 is there because 0 % 40 is
        // also 0.
        if (passed == 20 || (passed > 0 && passed % 40 == 0)) list.push_back(UIPanelType::RateUs);
    }
    // A replay request is used once, and an arrival that unlocked a level supersedes it.
    const bool replay = DataManager::bReplay;
    DataManager::bReplay = false;
    if (!isUnlockLevel && replay) {
        DataManager::iSelectNowLv = LevelManager::iLevelIndex = DataManager::iReplay;
        LevelManager::isNetLoadOver = false;
        // Returns before the sign-in check, so IsSignTan stays set and the offer waits for a later
        // arrival.
        return {UIPanelType::Play};
    }
    if (DataManager::IsSignTan && passed >= 10 && SignPanel::CanSignToday()) {
        list.push_back(UIPanelType::Sign);
        DataManager::IsSignTan = false;
    }
    std::reverse(list.begin(), list.end());
    return list;
}

// Panels that cannot open are removed first, so the one opened here is never one of them. From
// Sign, FreeDrops, Play it opens Sign and passes the other two along as the rest; with a single
// panel it passes nullptr.
void MapController::OpenInOrder(std::vector<UIPanelType> panels) {
    std::erase_if(panels, [](UIPanelType type) {
        if (UI::CanOpen(type)) return false;
        Log::Write("the panel " + UIPanelTypeName(type) + " has no template yet; left out");
        return true;
    });
    if (panels.empty()) return;
    const std::vector<UIPanelType> rest(panels.begin() + 1, panels.end());
    UI::OpenPanel(panels.front(), rest.empty() ? nullptr : &rest);
}

void MapController::ShowSkillIcon(int iSkillID, bool) {
    DataManager::FreeDropsID = iSkillID;
}

// Replays the stars of the passed level: all three are hidden over their slots, then the first n
// fly out from the button's middle, 0.2 seconds apart. n above 3 counts as 3, and 0 leaves the
// slots empty.
Routine MapController::IEStarAni(GameObject* object, int n) {
    auto* button = object->GetComponent<MapBtn>();
    if (!button) co_return;
    button->Text->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        button->stars[i]->SetActive(false);
        button->slots[i]->SetActive(true);
    }
    co_await WaitForSeconds(0.1);
    // Seconds of flight for each star. With the first wait they start at about 0.1, 0.3 and 0.5
    // seconds and land at about 0.4, 0.85 and 1.05.
    constexpr float kFlight[3] = {0.3f, 0.55f, 0.55f};
    for (int i = 0; i < std::min(n, 3); ++i) {
        if (!button->gameObject) co_return;
        GameObject* star = button->stars[i];
        GameObject* slot = button->slots[i];
        // Read before the star is moved to the middle, since this is where the flight has to end.
        const Vector3 place = star->localPosition;
        star->SetActive(true);
        star->localPosition = {0, 0, 0};
        slot->localScale = {0, 0, 1};
        // The slot springs from nothing past its size and back within 0.7 seconds. The last step
        // must end at 1.0, because SetStarLv restores the stars' scale but not the slots'.
        Tweens::Sequence()
            .Append(Tweens::Scale(slot, 1.8f, 0.35f))
            .Append(Tweens::Scale(slot, 0.8f, 0.2f))
            .Append(Tweens::Scale(slot, 1.0f, 0.15f))
            .SetTarget(slot);
        Tweens::LocalMove(star, place, kFlight[i]).OnComplete([star] {
            GameObject* burst = PanelFrame::Image(star, "LeveStarAniObj", "Img/map/star_burst",
                                                  {90, 90}, {0, 0, 0}, star->sortingOrder + 1);
            Tweens::Scale(burst, 1.5f, 0.6f);
            Tweens::Fade(burst, 0, 0.6f);
            GameObject::Destroy(burst, 2);
        });
        co_await WaitForSeconds(0.2);
    }
}
