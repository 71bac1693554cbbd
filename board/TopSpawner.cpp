#include "board/TopSpawner.h"

#include "board/BoardGrid.h"
#include "board/BoardTables.h"
#include "board/TopObj.h"
#include "level/LevelManager.h"

void TopSpawner::TopInit() {
    const int height = BoardGrid::Height();
    const int width = BoardGrid::Width();
    TopObjArray.assign(height, std::vector<Ref<TopObj>>(width));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            if (LevelManager::GetTopKeyByID(LevelManager::top[r][c]) != "@") TopInstantiate(r, c);
        }
    }
}

TopObj* TopSpawner::TopInstantiate(int row, int col) {
    const std::string key = LevelManager::GetTopKeyByID(LevelManager::top[row][col]);
    TopObj* item = NewTop(row, col, key);
    if (key.find("SZ") != std::string::npos) item->initSZ();
    return item;
}

TopObj* TopSpawner::NewTop(int row, int col, const std::string& key) {
    auto* item = GameObject::Create("Top", TopParent)->AddComponent<TopObj>();
    item->InitTopObj(row, col, key);
    TopObjArray[row][col] = item;
    return item;
}

bool TopSpawner::CheckLock(int row, int col) const {
    const TopObj* item = BoardGrid::At(TopObjArray, row, col);
    return item && !BoardTables::Flag(BoardTables::GameTopRow(item->top.Key), "downmove");
}
