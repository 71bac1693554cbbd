/*
 * Builds a map page hidden, with just its background and cloud; the buttons follow when the
 * controller first needs them. configureCellData hands the cell to MapController, which fills it
 * by its dataIndex.
 */
#include "ui/MapCell.h"

#include "level/LevelCatalogue.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"

namespace {

constexpr int kBackgroundOrder = 0;
constexpr int kButtonOrder = 10;
// Above the buttons, whose highest part is drawn at 15 (10 + 5 for the lock).
constexpr int kCloudOrder = 40;

}  // namespace

MapCell* MapCell::Create(GameObject* content) {
    GameObject* page = GameObject::Create("MapCell", content);
    auto* cell = page->AddComponent<MapCell>();
    const float width = LevelCatalogue::kPageWidth, height = LevelCatalogue::kPageHeight;
    cell->Background = PanelFrame::Image(page, "Background", "", {width, height},
                                         {0, height / 2, 0}, kBackgroundOrder);
    cell->LastCloud = PanelFrame::Image(page, "LastCloud", "Img/map/cloud_cap", {width, height},
                                        {0, height / 2, 0}, kCloudOrder);
    page->SetActive(false);
    return cell;
}

std::string MapCell::BackgroundPath(int page) {
    // Page 0 gives map1, page 9 gives 10 % 10 = 0 and so map10, and page 10 starts over at map1.
    const int k = (page + 1) % 10;
    return "Img/map/map" + std::to_string(k == 0 ? 10 : k);
}

void MapCell::InitBtn() {
    // A reused cell keeps its ten buttons; they are dressed again, not made again.
    if (MapBtnParObj) return;
    MapBtnParObj = GameObject::Create("MapBtnParObj", gameObject);
    for (MapBtn*& button : buttons) button = MapBtn::Create(MapBtnParObj, kButtonOrder);
}

void MapCell::configureCellData() {
    if (MapController::controller) MapController::controller->FillPage(*this);
}
