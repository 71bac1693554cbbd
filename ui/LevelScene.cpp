/*
 * Assembles the map scene in one pass and wires its parts together. The ScrollView moves the
 * content and reports each change to the ScrollLoopController, which gets its cells from MapCell.
 * MapController is handed the view, the loop, the content and the marker; the frame and the back
 * key join it on the same screen object.
 */
#include "ui/LevelScene.h"

#include "level/LevelCatalogue.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/ScrollView.h"
#include "ui/DeviceBackKey.h"
#include "ui/LevelSceneUI.h"
#include "ui/MapCell.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"

namespace {

// Below the top bar's 200, so the marker passes under the bar when the map scrolls.
constexpr int kMarkerOrder = 30;
// The view lies under everything on the canvas: a press on it drags the map.
constexpr int kViewOrder = -100;

}  // namespace

void LevelScene::Build() {
    Audio::PlayMusic("music_map");
    GameObject* canvas = UI::CanvasTransform();
    const float width = LevelCatalogue::kPageWidth, height = LevelCatalogue::kPageHeight;

    GameObject* viewObject = GameObject::Create("MapView", canvas);
    viewObject->touch = TouchArea{{width, height}, {0, 0}, true};
    viewObject->sortingOrder = kViewOrder;
    GameObject* content = GameObject::Create("MapScrollView", viewObject);
    // Puts the content's origin at the view's lower left corner; the cell offset of half a width
    // below then centres the cells across the view again.
    content->localPosition = {-width / 2, -height / 2, 0};
    auto* view = viewObject->AddComponent<ScrollView>();
    view->content = content;
    view->pageStep = height;

    auto* scroll = viewObject->AddComponent<ScrollLoopController>();
    scroll->CellSize = {width, height};
    scroll->cellOffset = {width / 2, 0};
    scroll->scrollRect = view;
    scroll->viewHeight = height;
    scroll->cellPrefab = [](GameObject* parent) -> ScrollCell* { return MapCell::Create(parent); };
    view->onValueChanged = [scroll] { scroll->OnScrolled(); };

    GameObject* screen = GameObject::Create("LevelScene");
    auto* map = screen->AddComponent<MapController>();
    map->view = view;
    map->scroll = scroll;
    map->MapScrollView = content;
    map->PeopleObjIcon = PanelFrame::Image(content, "PeopleObjIcon", "Img/map/marker", {96, 125},
                                           {0, 0, 0}, kMarkerOrder);
    LevelSceneUI::Create(screen, canvas);
    screen->AddComponent<DeviceBackKey>();
}
