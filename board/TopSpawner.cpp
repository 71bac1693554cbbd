/*
 * Fills the top layer from the level data and keeps the grid that says which item lies on which
 * cell. TopInit sizes that grid before NewTop writes to it. Jumps and splits share FleaCandidates
 * and FlyFlea, and both put the new flea into the grid before its flight, so the cell counts as
 * taken from the start.
 */
#include "board/TopSpawner.h"

#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/BoardRest.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/GameLogic.h"
#include "board/RemoveControlle.h"
#include "board/TopObj.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"

namespace {

// The height of a flea's hop above the straight line, in board units.
constexpr float kHopHeight = 0.45f;
constexpr float kSplitWait = 0.1f;
constexpr float kBreakSoundDelay = 0.3f;
// A flea born of a split is shown this long after it set off.
constexpr float kSplitLanding = 0.5f;

}  // namespace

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
    // NewTop alone leaves a fence cell with its edges open; the flags come from the level's code
    // for this cell, read once the item knows its position.
    if (key.find("SZ") != std::string::npos) item->initSZ();
    return item;
}

// The cell must lie inside the grid. An item already there loses its entry but is not destroyed,
// so whoever replaces it has to see to its end.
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

void TopSpawner::ClearCell(int row, int col, const TopObj* item) {
    if (BoardGrid::At(TopObjArray, row, col) == item) TopObjArray[row][col] = nullptr;
}

void TopSpawner::FleaCandidates(int row, int col, std::vector<std::pair<int, int>>& out) const {
    out.clear();
    const RemoveControlle* finder = RemoveControlle::Controlle;
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : kSteps) {
        const int r = row + step[0], c = col + step[1];
        if (!BoardGrid::Contains(r, c) || (finder && !finder->CheckCandyNull(r, c))) continue;
        // This also rules out cells reserved by a flea still in the air, since its item is in the
        // grid already.
        if (BoardGrid::Top(r, c)) continue;
        const CandyObj* piece = BoardGrid::Piece(r, c);
        if (!piece || piece->candy.CandyType >= 7 || piece->candy.skillType != SkillType::NONE)
            continue;
        out.push_back({r, c});
    }
}

void TopSpawner::FlyFlea(const Vector3& from, const Vector3& to, const std::string& key, float wait,
                         std::function<void()> landed) {
    GameObject* fly = GameObject::Create("FleaFly", TopParent);
    fly->localPosition = from;
    fly->sortingOrder = BoardLayers::kEffect;
    fly->sprite = SpriteVisual{};
    fly->sprite->path =
        BoardArt::Sprite(key == "T2" ? "Img/top/flea2" : "Img/top/flea", BoardArt::kTopPlaceholder);
    fly->sprite->size = {DataManager::CandySzie, DataManager::CandySzie};
    // The middle point of the arc, raised by kHopHeight: a hop from (0, 0) to (1, 0) passes
    // through (0.5, 0.45).
    const Vector3 top = {(from.x + to.x) / 2, (from.y + to.y) / 2 + kHopHeight, 0};
    // Wait, flight and landing run strictly in turn; the flying picture is destroyed just before
    // `landed` shows the real flea.
    Tweens::Sequence()
        .AppendInterval(wait)
        .Append(Tweens::Path(fly, {top, to}, kFlightTime, PathType::CatmullRom, PathMode::TopDown2D,
                             10, true)
                    .SetEase(Ease::Linear))
        .AppendCallback([fly, landed = std::move(landed)] {
            GameObject::Destroy(fly);
            landed();
        })
        .SetTarget(fly);
}

// Waits at least 0.2 s: one kSplitWait, more of them until the pieces may act, and one last. If
// the level is won before the board is still, the routine ends there and the big flea stays.
Routine TopSpawner::AddFlea1(int row, int col, int num, Ref<TopObj> obj) {
    co_await WaitForSeconds(kSplitWait);
    if (PassLevel::isWinFlag) co_return;
    while (!BoardRest::PiecesMayAct()) {
        if (PassLevel::isWinFlag) co_return;
        co_await WaitForSeconds(kSplitWait);
    }
    co_await WaitForSeconds(kSplitWait);

    std::vector<std::pair<int, int>> candidates;
    // Looked up only after the wait, because the neighbours may have changed since the hit.
    FleaCandidates(row, col, candidates);
    const Vector3 from = DataManager::GetPositionByRowCol(row, col);
    for (int i = 0; i < num && !candidates.empty(); ++i) {
        const int pick = Random::Range(0, static_cast<int>(candidates.size()));
        const auto [r, c] = candidates[pick];
        // A picked cell is struck off, so two fleas never share one. With a single candidate only
        // one flea is born, with none the big flea just leaves.
        candidates.erase(candidates.begin() + pick);
        SoundController::DelayedPlay("flea_jump_to_break", kBreakSoundDelay);
        TopObj* flea = NewTop(r, c, "T");
        flea->SetShown(false);
        flea->LockTop = true;
        // Makes the newborn skip its first jump call.
        flea->noJump = true;
        Ref<TopObj> born = flea;
        FlyFlea(from, flea->gameObject->localPosition, "T", 0, [] {});
        Tweens::Delay(kSplitLanding, [born] {
            if (TopObj* landed = born.get()) {
                landed->SetShown(true);
                landed->LockTop = false;
            }
        }).SetTarget(flea->gameObject);
    }
    // The big flea may have been destroyed during the waits, so the Ref is tested first.
    if (TopObj* big = obj.get()) {
        // A big flea leaves for good here, as one knocked off by a match beside it does.
        ClearCell(row, col, big);
        if (GameLogic::action) GameLogic::action->removeObj(ObjType::TOP, big, 0, "");
        GameObject::Destroy(big->gameObject);
    }
}
