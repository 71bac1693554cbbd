#include "board/CellObj.h"

#include "board/BoardArt.h"
#include "board/BoardLayers.h"
#include "level/DataManager.h"

void CellObj::InitCell(int row, int col, const std::string& key) {
    Key = key;
    Position = {static_cast<float>(row), static_cast<float>(col)};
    gameObject->localPosition = DataManager::GetPositionByRowCol(row, col);
    // Alternate shades make rows and columns easy to follow.
    std::string look = "Img/board/ground_" + key + ((row + col) % 2 ? "_2" : "");
    std::string plain = std::string("Img/board/ground_X") + ((row + col) % 2 ? "_2" : "");
    gameObject->sprite = SpriteVisual{};
    gameObject->sprite->path = BoardArt::Sprite(look, plain);
    gameObject->sprite->size = {DataManager::CandySzie, DataManager::CandySzie};
    gameObject->sortingOrder = BoardLayers::kCell;
}

// Grounds do not change under hits yet.
void CellObj::CheckRemove() {}
