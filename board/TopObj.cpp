#include "board/TopObj.h"

#include "board/BoardArt.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Animator.h"

namespace {

constexpr float kFenceWidth = 0.08f;

}  // namespace

void TopObj::InitTopObj(int row, int col, const std::string& key) {
    const auto& data = BoardTables::GameTopRow(key);
    top = Top{key, {static_cast<float>(row), static_cast<float>(col)}, ""};
    gameObject->localPosition = DataManager::GetPositionByRowCol(row, col);
    gameObject->sortingOrder = BoardLayers::kTop;
    if (key == "topQ" || key == "topZ" || key == "topQC" || key.find("SZ") != std::string::npos)
        return;

    std::string path;
    if (key == "S") {
        path = "Img/top/arrow";
        gameObject->sortingOrder = BoardLayers::kTopArrow;
    } else if (key == "I" || key == "O") {
        path = key == "I" ? "Img/top/door_in" : "Img/top/door_out";
    } else if (key == "T" || key == "T2") {
        auto* skeleton = gameObject->AddComponent<SkeletonAnimation>();
        skeleton->art = "flea";
        if (key == "T2") skeleton->SetSkin("flea2");
        path = key == "T2" ? "Img/top/flea2" : "Img/top/flea";
    } else {
        path = "Img/top/" + BoardTables::Value(data, "type");
    }
    gameObject->sprite = SpriteVisual{};
    gameObject->sprite->path = BoardArt::Sprite(path, BoardArt::kTopPlaceholder);
    gameObject->sprite->size = {DataManager::CandySzie, DataManager::CandySzie};
}

void TopObj::initSZ() {
    const int row = static_cast<int>(top.Position.x), col = static_cast<int>(top.Position.y);
    const std::string fences = LevelManager::GetTopTransferByID(LevelManager::top[row][col]);
    bool* flags[] = {&top1, &top2, &top3, &top4};
    std::string* keys[] = {&topKey1, &topKey2, &topKey3, &topKey4};
    for (size_t k = 0; k < 4; ++k) {
        if (k < fences.size() && fences[k] == '1') {
            *flags[k] = true;
            *keys[k] = top.Key;
        }
    }
    ShowFences();
}

void TopObj::ShowFences() {
    static const char* const kNames[] = {"fence_up", "fence_down", "fence_left", "fence_right"};
    const float edge = DataManager::CandySzie / 2;
    const Vector3 offsets[] = {{0, edge, 0}, {0, -edge, 0}, {-edge, 0, 0}, {edge, 0, 0}};
    const bool flags[] = {top1, top2, top3, top4};
    const std::string* keys[] = {&topKey1, &topKey2, &topKey3, &topKey4};
    for (int k = 0; k < 4; ++k) {
        GameObject* fence = gameObject->Find(kNames[k]);
        if (!flags[k]) {
            if (fence) fence->SetActive(false);
            continue;
        }
        if (!fence) fence = GameObject::Create(kNames[k], gameObject);
        fence->SetActive(true);
        fence->localPosition = offsets[k];
        fence->localRotation = k < 2 ? 0 : 90;
        fence->sortingOrder = BoardLayers::kTop;
        fence->sprite = SpriteVisual{};
        fence->sprite->path = BoardArt::Sprite("Img/top/" + *keys[k], "Img/board/fence");
        fence->sprite->size = {DataManager::CandySzie, kFenceWidth};
    }
}

// The items' own reactions to hits (boxes breaking, locks opening) are not played yet: every
// item takes no hit and stays.
bool TopObj::CheckRemove() {
    return false;
}

bool TopObj::CheckByGroundRemove() {
    return false;
}
