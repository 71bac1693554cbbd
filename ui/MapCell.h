#pragma once

#include <array>

#include "ui/MapBtn.h"
#include "ui/ScrollLoopController.h"

// A page of the map, 720 x 1280 canvas pixels, its origin at the middle of its bottom edge: the
// background of its stretch of the journey, its ten level buttons (made the first time the page
// shows) and, on the top page, the clouds that close the map.
class MapCell final : public ScrollCell {
  public:
    static constexpr int kButtons = 10;

    GameObject* Background = nullptr;
    GameObject* LastCloud = nullptr;
    GameObject* MapBtnParObj = nullptr;
    std::array<MapBtn*, kButtons> buttons{};

    static MapCell* Create(GameObject* content);
    // The background of page p: "Img/map/map" + k, k = (p + 1) mod 10, 10 for 0.
    static std::string BackgroundPath(int page);

    void configureCellData() override;
    void InitBtn();
};
