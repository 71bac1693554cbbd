/*
 * Turns the level's text codes into the objects of the static layers and keeps them in grids
 * indexed by row and column. GribInit sizes the grids and visits each cell once, and one method
 * per layer decodes that cell's code and stores the object or leaves the entry empty. CornerInit
 * then works out the frame from which cells exist, so it has to run after GribInit.
 */
#include "board/GribSpawner.h"

#include "board/BarrierObj.h"
#include "board/BeltObj.h"
#include "board/BoardGrid.h"
#include "board/BoardTables.h"
#include "board/CellObj.h"
#include "board/IceCreamObj.h"
#include "level/DataError.h"
#include "level/LevelManager.h"

// All grids get their full size before the first object is made, because an ice-cream item also
// fills entries of cells other than its own. The level's grids are indexed without a check, so
// they must cover the whole height and width.
void GribSpawner::GribInit() {
    const int height = BoardGrid::Height();
    const int width = BoardGrid::Width();
    CellObjArray.assign(height, std::vector<Ref<CellObj>>(width));
    BeltArray.assign(height, std::vector<Ref<BeltObj>>(width));
    BarrierArray.assign(height, std::vector<Ref<BarrierObj>>(width));
    IceArray.assign(height, std::vector<Ref<IceCreamObj>>(width));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            CellInstantiate(r, c);
            BeltInstantiate(r, c);
            BarrierInstantiate(r, c);
            IceInstantiate(r, c);
        }
    }
}

void GribSpawner::CellInstantiate(int row, int col) {
    const std::string key = LevelManager::GetSubKeyByID(LevelManager::sub[row][col]);
    // A hole leaves its entry empty.
    if (BoardTables::Flag(BoardTables::GameSubRow(key), "isnull")) return;
    auto* cell = GameObject::Create("Cell", CellParent)->AddComponent<CellObj>();
    cell->InitCell(row, col, key);
    CellObjArray[row][col] = cell;
}

void GribSpawner::BeltInstantiate(int row, int col) {
    const std::string& code = LevelManager::transfer[row][col];
    const std::string key = BoardTables::Field(code, 0, "transfer", row, col);
    // "N" stands for no belt, and the second field is read only when there is one.
    if (key == "N") return;
    auto* belt = GameObject::Create("Belt", BeltParent)->AddComponent<BeltObj>();
    belt->InitBelt(row, col, key, BoardTables::Field(code, 1, "transfer", row, col));
    BeltArray[row][col] = belt;
}

void GribSpawner::BarrierInstantiate(int row, int col) {
    const std::string key =
        BoardTables::Field(LevelManager::barrier[row][col], 0, "barrier", row, col);
    // As with belts, "N" leaves the entry empty.
    if (key == "N") return;
    auto* item = GameObject::Create("Barrier", BarrierParent)->AddComponent<BarrierObj>();
    item->InitBarrier(row, col, key);
    BarrierArray[row][col] = item;
}

void GribSpawner::IceInstantiate(int row, int col) {
    const std::string& code = LevelManager::ice[row][col];
    const std::string key = BoardTables::Field(code, 0, "ice", row, col);
    // An item may cover several cells but is created once, from the cell whose second field is
    // "0"; cells with another value there create nothing.
    if (key == "X" || BoardTables::Field(code, 1, "ice", row, col) != "0") return;
    auto* item = GameObject::Create("IceCream", IceParent)->AddComponent<IceCreamObj>();
    item->InitIceCream(row, col, key);
    // Every covered cell refers to the same object, so the item can be found from any of them.
    for (const Vector2& cell : item->pos) {
        const int r = static_cast<int>(cell.x), c = static_cast<int>(cell.y);
        // Items extend down and right from their anchor. A 2 by 2 item anchored in row 0 reaches
        // row -1, which ends the build with an error instead of indexing outside the grid.
        if (r < 0 || c < 0 || r >= static_cast<int>(IceArray.size()) ||
            c >= static_cast<int>(IceArray[r].size()))
            throw DataError("ice-cream item \"" + key + "\" at row " + std::to_string(row) +
                            ", column " + std::to_string(col) + " reaches outside the board");
        IceArray[r][c] = item;
    }
}

// Pieces are only appended, so a second call would lay another frame over the first.
void GribSpawner::CornerInit() {
    const int height = static_cast<int>(CellObjArray.size());
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < static_cast<int>(CellObjArray[r].size()); ++c) {
            if (!BoardGrid::Cell(r, c)) continue;
            // Border cells ask for row or column -1 and for one past the end, so BoardGrid::Cell
            // must answer for places outside the board too.
            auto missing = [&](int dr, int dc) { return !BoardGrid::Cell(r + dr, c + dc); };
            const bool left = missing(0, -1), right = missing(0, 1);
            const bool above = missing(1, 0), below = missing(-1, 0);
            const bool aboveLeft = missing(1, -1), aboveRight = missing(1, 1);
            const bool belowLeft = missing(-1, -1), belowRight = missing(-1, 1);
            using K = CornerType;
            using S = CornerDirectionType;
            using V = CornerABType;
            // A convex corner needs both sides and the diagonal between them missing. A cell with
            // no neighbours gets these four pieces and nothing else.
            if (left && above && aboveLeft) AddCorner(r, c, K::OutSide, S::Left, V::A);
            if (right && above && aboveRight) AddCorner(r, c, K::OutSide, S::Top, V::A);
            if (left && below && belowLeft) AddCorner(r, c, K::OutSide, S::Bot, V::A);
            if (right && below && belowRight) AddCorner(r, c, K::OutSide, S::Right, V::A);
            // Straight pieces go where the edge runs on into a neighbour. Of two cells side by
            // side, the left one gets Top B and Bot B here, the right one Top A and Bot A.
            if (!right && above && aboveRight) AddCorner(r, c, K::Line, S::Top, V::B);
            if (!left && aboveLeft && above) AddCorner(r, c, K::Line, S::Top, V::A);
            if (!right && below && belowRight) AddCorner(r, c, K::Line, S::Bot, V::B);
            if (!left && belowLeft && below) AddCorner(r, c, K::Line, S::Bot, V::A);
            if (!above && left && aboveLeft) AddCorner(r, c, K::Line, S::Left, V::B);
            if (!below && belowLeft && left) AddCorner(r, c, K::Line, S::Left, V::A);
            if (!above && right && aboveRight) AddCorner(r, c, K::Line, S::Right, V::B);
            if (!below && belowRight && right) AddCorner(r, c, K::Line, S::Right, V::A);
            // A concave corner is added by the cell beside the hole, never by the one above or
            // below it, so each notch gets one piece.
            if (right && !belowRight) AddCorner(r, c, K::Interior, S::Top, V::A);
            if (left && !belowLeft) AddCorner(r, c, K::Interior, S::Left, V::A);
            if (right && !aboveRight) AddCorner(r, c, K::Interior, S::Right, V::A);
            if (left && !aboveLeft) AddCorner(r, c, K::Interior, S::Bot, V::A);
        }
    }
}

void GribSpawner::AddCorner(int row, int col, CornerType kind, CornerDirectionType side,
                            CornerABType variant) {
    auto* corner = GameObject::Create("Corner", CornerParent)->AddComponent<CornerObj>();
    corner->InitCorner(row, col, kind, side, variant);
    CornerArray.push_back(corner);
}
