#include "board/BarrierObj.h"

#include "board/BoardArt.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "level/DataManager.h"

void BarrierObj::InitBarrier(int row, int col, const std::string& key) {
    barrier.Position = {static_cast<float>(row), static_cast<float>(col)};
    gameObject->localPosition = DataManager::GetPositionByRowCol(row, col);
    gameObject->sprite = SpriteVisual{};
    gameObject->sprite->size = {DataManager::CandySzie, DataManager::CandySzie};
    gameObject->sortingOrder = BoardLayers::kBarrier;
    changeTo(key);
}

void BarrierObj::changeTo(const std::string& key) {
    barrier.Key = key;
    barrier.Type =
        BoardTables::Number(BoardTables::Value(BoardTables::GameBarrierRow(key), "type"));
    gameObject->sprite->path = BoardArt::Sprite("Img/barrier/" + std::to_string(barrier.Type),
                                                BoardArt::kBarrierPlaceholder);
}

// Barriers do not change under hits yet.
void BarrierObj::CheckRemove() {}
