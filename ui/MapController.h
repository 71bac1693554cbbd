#pragma once

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/ScrollView.h"
#include "platform/runtime/StaticInstance.h"
#include "ui/MapCell.h"
#include "ui/ScrollLoopController.h"
#include "ui/UIPanelType.h"

// The level map's controller (scene "LevelScene"), reached through MapController::controller
// while the map is shown. It lays the 900 level buttons out on 91 pages of 1280 canvas pixels
// (page 0 at the bottom, page 90 the cloud cap), keeps the marker on the level to play next,
// and on arrival plays the unlock of a level just passed (the marker's walk, the stars of the
// passed button, the unlock effect) and then opens the panels that are due, in this order: the
// sign-in, the rate request, the free booster, the next level's play panel. A level left by a
// loss or a pause reopens its play panel instead.
//
// Content coordinates: x from 0 to 720 across a page, y from 0 at the bottom of page 0 upward.
// Other panels' code may add its own operations (rewards) in files of its own.
class MapController final : public Behaviour {
  public:
    static inline MapController* controller = nullptr;
    // The marker stands this far above its button.
    static constexpr float kMarkerRise = 125;
    static constexpr float kPageHeight = 1280;
    // From this progress on, level buttons wait for the map to place itself.
    static constexpr int kPlaceFromLevel = 12;

    int mapCount = 0;
    int maxLevel = 0;
    int LoadMapCount = 0;
    int mapLoadEndCount = 0;
    // Entries 1 to 100: the places of "MapBtnConf"; mapposTmp[L] the place of level L.
    std::vector<Vector2> mapposTmp2;
    std::vector<Vector2> mapposTmp;
    ScrollLoopController* scroll = nullptr;
    ScrollView* view = nullptr;
    Ref<GameObject> MapScrollView;
    Ref<GameObject> PeopleObjIcon;
    Ref<GameObject> NextLevelBtn;
    Ref<GameObject> TempSaveNowPassBtn;
    int TempSaveNowPassStarCount = 0;
    // From the map's start until the arrival has opened its panels.
    bool arriving = true;

    MapController();

    void Start() override;
    // The map takes no scrolling while a panel is open over it.
    void Update() override;

    // The level the marker stands on: the next to play, or while the unlock of a level just
    // passed has not been shown, that level; never above the last level.
    static int CurrentLevel();
    // The marker's place in the content for a level: above its button.
    Vector3 MarkerPlace(int level) const;
    // The content's y that shows the level's button 200 pixels below the screen's middle.
    float ContentYFor(int level) const;

    // Builds the geometry and the first window, places the marker and the content.
    void BuildMap();
    // Fills a page that came into the window: its background and its ten buttons.
    void FillPage(MapCell& cell);
    // A tap on level button `level`.
    void SelectLevel(int level);
    // Scrolls back to the marker's level (the button SetMapTopBtn).
    void SETMAP();
    // Scrolls to the page of a level, its button 200 pixels below the screen's middle.
    void ShowLevel(int level);
    // The button showing a level, or nullptr when its page is not in the window.
    MapBtn* ButtonOf(int level) const;
    // The page at the screen's middle, 0 the lowest.
    int ShownPage() const;
    // Whether the marker's level is far enough off screen for SetMapTopBtn to show.
    bool FarFromCurrentLevel() const;

    // The arrival: the unlock walk when a level was just passed, else the panels.
    void MoveCandyPeople();
    // The panels due on arrival, in the order they open. Takes the replay request, the
    // booster unlocks and the sign-in offer it answers.
    static std::vector<UIPanelType> ArrivalPanels(bool isUnlockLevel);
    // Opens the panels one after another; one without a template is told in the log and left
    // out, so the others still open.
    static void OpenInOrder(std::vector<UIPanelType> panels);
    // DataManager::FreeDropsID := iSkillID.
    static void ShowSkillIcon(int iSkillID, bool bHideRewardIcon);

    // Rewards (MapControllerReward.cpp), on any screen: the map's fly-ins and top bar follow
    // when the map is shown. Grants reward id `iOverResultiRewardID` `iOverResultiRewardCount`
    // times: boosters, gold, lives or unlimited lives (count half-hours). Any other id, or a
    // count below 1, grants nothing.
    static void SendReward(int iOverResultiRewardID, int iOverResultiRewardCount);
    // The image of a reward id.
    static std::string RewardIcon(int id);
    // Brings the map's top bar, side buttons and their marks up to date after a grant.
    static void RefreshMap();

  private:
    StaticInstance<MapController> instance_;

    void UpBtn(MapBtn& button, int level);
    void ShowSelection(MapBtn& button, bool on);
    void OpenNextLevelBtn();
    Routine checkLoadEnd();
    Routine IEOPENUI(bool isUnlockLevel);
    Routine IEStarAni(GameObject* button, int n);
};
