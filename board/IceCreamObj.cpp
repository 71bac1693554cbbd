/*
 * Represents one ice-cream item lying on a rectangle of cells. InitIceCream reads its table row,
 * lets GetPosList work out the covered cells and fits the sprite to them. GribSpawner enters the
 * item in IceArray for those cells, and checkRemove takes it out once no barrier is left on them.
 */
#include "board/IceCreamObj.h"

#include <algorithm>

#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "level/DataManager.h"

void IceCreamObj::InitIceCream(int row, int col, const std::string& key) {
    const auto& data = BoardTables::IceRow(key);
    iceCream.Key = key;
    iceCream.Position = {static_cast<float>(row), static_cast<float>(col)};
    iceCream.shape = BoardTables::Number(BoardTables::Value(data, "shape"));
    iceCream.direction = BoardTables::Number(BoardTables::Value(data, "direction"));
    iceCream.imgIndex = BoardTables::Number(BoardTables::Value(data, "resType"));
    pos = GetPosList(row, col, iceCream.shape, iceCream.direction);

    // The box is taken from the covered cells, so the sprite follows whatever GetPosList returns.
    float minRow = row, maxRow = row, minCol = col, maxCol = col;
    for (const Vector2& cell : pos) {
        minRow = std::min(minRow, cell.x);
        maxRow = std::max(maxRow, cell.x);
        minCol = std::min(minCol, cell.y);
        maxCol = std::max(maxCol, cell.y);
    }
    const float size = DataManager::CandySzie;
    // In pos, x is the row and y the column, so they swap here. Cells (5,2) and (4,2) give a
    // centre of 2 sizes across and 4.5 up.
    gameObject->localPosition = {size * (minCol + maxCol) / 2, size * (minRow + maxRow) / 2, 0};
    gameObject->sprite = SpriteVisual{};
    gameObject->sprite->path = BoardArt::Sprite("Img/ice/" + std::to_string(iceCream.imgIndex),
                                                BoardArt::kBarrierPlaceholder);
    // Both ends count, hence the + 1: rows 4 to 5 are 2 cells high.
    gameObject->sprite->size = {size * (maxCol - minCol + 1), size * (maxRow - minRow + 1)};
    gameObject->sortingOrder = BoardLayers::kIce;
}

// The shape is the number of cells and direction 1 stands the longer side upright. Shape 6 with
// direction 1 at (5,2) covers rows 5 to 3 and columns 2 to 3. An unlisted shape covers just the
// anchor.
std::vector<Vector2> IceCreamObj::GetPosList(int row, int col, int shape, int direction) {
    // Rows and columns covered, counted down from the anchor's row and right from its column.
    int rows = 1, cols = 1;
    const bool upright = direction == 1;
    switch (shape) {
        case 2:
            rows = upright ? 2 : 1;
            cols = upright ? 1 : 2;
            break;
        case 4:
            rows = 2;
            cols = 2;
            break;
        case 6:
            rows = upright ? 3 : 2;
            cols = upright ? 2 : 3;
            break;
        case 8:
            rows = upright ? 4 : 2;
            cols = upright ? 2 : 4;
            break;
        case 12:
            rows = upright ? 4 : 3;
            cols = upright ? 3 : 4;
            break;
        default:
            break;
    }
    std::vector<Vector2> cells;
    for (int dr = 0; dr < rows; ++dr)
        for (int dc = 0; dc < cols; ++dc)
            cells.push_back({static_cast<float>(row - dr), static_cast<float>(col + dc)});
    return cells;
}

void IceCreamObj::checkRemove() {
    // One remaining barrier on any covered cell keeps the whole item in place.
    for (const Vector2& cell : pos)
        if (BoardGrid::Barrier(static_cast<int>(cell.x), static_cast<int>(cell.y))) return;
    if (GameLogic::action) GameLogic::action->removeObj(ObjType::ICE, this, 0, "");
    GribSpawner* grib = GribSpawner::spawn;
    if (!grib) return;
    for (const Vector2& cell : pos) {
        const int r = static_cast<int>(cell.x), c = static_cast<int>(cell.y);
        // Clears only entries that still refer to this item, so another item's entry survives.
        if (BoardGrid::At(grib->IceArray, r, c) == this) grib->IceArray[r][c] = nullptr;
    }
}
