/*
 * Runs the life of one item lying over a board cell: its picture, its hits, its jumps and its
 * rides on a belt. A match hit is checked against the lock flags and the item's table row, then
 * the key picks how the item goes. Boxes and pipe locks are replaced by a new item when a lower
 * level follows, while a fence cell keeps its object and lowers four separate edges. Removals
 * handled here go through Leave, which empties the grid cell and reports them; a splitting flea
 * hands that work to TopSpawner::AddFlea1.
 */
#include "board/TopObj.h"

#include "board/BeltObj.h"
#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "board/DropController.h"
#include "board/EffectSpawner.h"
#include "board/GameLogic.h"
#include "board/TopSpawner.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "profile/SoundController.h"

namespace {

// Thickness of a fence picture in board units; its length is one CandySzie.
constexpr float kFenceWidth = 0.15f;
constexpr float kFenceBreakLife = 0.8f;
constexpr float kBoxBreakLife = 0.8f;
// A box or pipe lock that lost a level lingers this long before its object goes.
constexpr float kBrokenLinger = 0.8f;
constexpr float kPipeLockBreakLife = 1.5f;
constexpr float kLockBreakLife = 1.0f;
constexpr float kShrinkTime = 0.2f;
constexpr float kFleaLeaveDelay = 0.1f;
// A box or lock one level lower pops in from a little larger.
constexpr float kPopScale = 1.25f;
constexpr float kPopTime = 0.25f;
constexpr int kJumpSoundGuardMs = 300;

bool IsFlea(const std::string& key) {
    return key == "T" || key == "T2";
}

bool IsPipeLock(const std::string& key) {
    return key == "bgdj1" || key == "bgdj2" || key == "bgdj3";
}

// The fence levels from the highest; "SZB" is never lowered.
std::string LowerFence(const std::string& level) {
    if (level == "SZ4") return "SZ3";
    if (level == "SZ3") return "SZ2";
    if (level == "SZ2") return "SZ1";
    return "";
}

}  // namespace

void TopObj::InitTopObj(int row, int col, const std::string& key) {
    const auto& data = BoardTables::GameTopRow(key);
    // Position is a grid index with the row in x and the column in y; the place on the board goes
    // into localPosition.
    top = Top{key, {static_cast<float>(row), static_cast<float>(col)}, ""};
    gameObject->localPosition = DataManager::GetPositionByRowCol(row, col);
    gameObject->sortingOrder = BoardLayers::kTop;
    // These keys get no sprite of their own; a fence cell is drawn by the child objects that
    // ShowFences makes.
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

// Must run after InitTopObj, which stores the cell and key read here. Character k of the string
// stands for edge k: "1010" fences the upper and left edges, both at the level of the item's key.
// A shorter string leaves the remaining edges open.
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
        // An existing child is reused, so lowering a level swaps its picture instead of stacking a
        // second fence.
        if (!fence) fence = GameObject::Create(kNames[k], gameObject);
        fence->SetActive(true);
        fence->localPosition = offsets[k];
        // The picture is sized lying flat, CandySzie wide and kFenceWidth high, so the left and
        // right edges need a quarter turn.
        fence->localRotation = k < 2 ? 0 : 90;
        fence->sortingOrder = BoardLayers::kTop;
        fence->sprite = SpriteVisual{};
        fence->sprite->path = BoardArt::Sprite("Img/top/" + *keys[k], "Img/board/fence");
        fence->sprite->size = {DataManager::CandySzie, kFenceWidth};
    }
}

int TopObj::Row() const {
    return static_cast<int>(top.Position.x);
}

int TopObj::Col() const {
    return static_cast<int>(top.Position.y);
}

// Only the alpha changes, so a hidden item stays active and keeps its cell.
void TopObj::SetShown(bool shown) {
    if (gameObject->sprite) gameObject->sprite->color.a = shown ? 1.0f : 0.0f;
}

// A refused hit changes nothing. An accepted one returns true at once, though the item may keep
// its cell until an animation or routine ends.
bool TopObj::CheckRemove() {
    if (LockTop || isRemove || xzlock || jumplock) return false;
    if (!BoardTables::Flag(BoardTables::GameTopRow(top.Key), "iseffect")) return false;
    const std::string key = top.Key;
    if (key != "Z") isRemove = true;
    PlayHitSound();
    if (key == "T")
        RemoveFlea();
    else if (key == "T2")
        SplitFlea();
    else if (key == "Z")
        BreakLock();
    else if (key == "X1")
        BreakLevel("box_break", kBoxBreakLife, "");
    else if (key == "X2")
        BreakLevel("box_break", kBoxBreakLife, "X1");
    else if (IsPipeLock(key))
        LowerPipeLock();
    else
        ShrinkAway();
    return true;
}

bool TopObj::CheckByGroundRemove() {
    // A splitting flea needs no jumplock test here, because CheckRemove sets isRemove before
    // SplitFlea sets jumplock.
    if (LockTop || isRemove || xzlock) return false;
    if (!BoardTables::Flag(BoardTables::GameTopRow(top.Key), "isground")) return false;
    const std::string key = top.Key;
    PlayHitSound();
    isRemove = true;
    // A hit from beside removes even a big flea outright; only a hit on its own cell splits it.
    if (IsFlea(key)) {
        RemoveFlea();
    } else if (key == "X1" || key == "X2") {
        BreakLevel("box_break", kBoxBreakLife, key == "X2" ? "X1" : "");
        SoundController::playNow("obstacle_woodbox");
    } else if (IsPipeLock(key)) {
        LowerPipeLock();
    } else {
        ShrinkAway();
    }
    return true;
}

bool TopObj::RemoveTopBySuo() {
    if (isRemove) return false;
    isRemove = true;
    if (IsPipeLock(top.Key)) LowerPipeLock();
    return true;
}

void TopObj::PlayHitSound() const {
    const std::string& sound = BoardTables::Value(BoardTables::GameTopRow(top.Key), "sound");
    if (!sound.empty()) SoundController::playNow(sound);
}

// ClearCell spares an item that has since taken the cell, but the report goes out regardless, so
// call this once per removal.
void TopObj::Leave() {
    if (TopSpawner* tops = TopSpawner::spawn) tops->ClearCell(Row(), Col(), this);
    if (GameLogic::action) GameLogic::action->removeObj(ObjType::TOP, this, 0, "");
}

// The flea keeps its cell until its animation sends "even_remove", then leaves after
// kFleaLeaveDelay. Meanwhile isRemove, set by the caller, turns further hits away.
void TopObj::RemoveFlea() {
    DataManager::SetChallenge("killtz", 1);
    SoundController::playNow("flea_jump_to_remove");
    // The callbacks run later, when the flea may be gone, so they test a Ref instead of using
    // `this`.
    Ref<TopObj> self = this;
    auto leave = [self] {
        TopObj* flea = self.get();
        if (!flea) return;
        Tweens::Delay(kFleaLeaveDelay, [self] {
            if (TopObj* gone = self.get()) {
                gone->Leave();
                GameObject::Destroy(gone->gameObject);
            }
        }).SetTarget(flea->gameObject);
    };
    auto* skeleton = gameObject->GetComponent<SkeletonAnimation>();
    // Without its animation there is no event to wait for.
    if (!skeleton || skeleton->Duration("remove") <= 0) {
        leave();
        return;
    }
    // Set before SetAnimation, so that no event of the new animation is missed.
    skeleton->onEvent = [leave](int, const std::string&, const std::string& event) {
        if (event == "even_remove") leave();
    };
    skeleton->SetAnimation(0, "remove", false);
    // The picture is knocked off: it spins away while the animation runs.
    const float time = skeleton->Duration("remove");
    Tweens::Scale(gameObject, 0.0f, time).SetEase(Ease::InBack);
    Tweens::Rotate(gameObject, 180, time);
}

// The flea pulses on its cell without end until AddFlea1 destroys it. That routine is started on
// the spawner because it outlives this flea; it is asked for up to two small ones.
void TopObj::SplitFlea() {
    jumplock = true;
    if (auto* skeleton = gameObject->GetComponent<SkeletonAnimation>())
        skeleton->SetAnimation(0, "split", true);
    Tweens::PunchScale(gameObject, {0.2f, 0.2f, 0}, 0.4f).SetLoops(-1);
    if (TopSpawner* tops = TopSpawner::spawn)
        tops->StartCoroutine(tops->AddFlea1(Row(), Col(), 2, this), "TopSpawner.AddFlea1");
}

void TopObj::BreakLock() {
    if (EffectSpawner::spawn)
        EffectSpawner::spawn->PlayBreak("lock_break", gameObject->localPosition,
                                        DataManager::CandySzie, kLockBreakLife);
    SetShown(false);
    // The cell is freed at once, so the lock stops holding its piece while the break effect still
    // plays.
    Leave();
    GameObject::Destroy(gameObject, kLockBreakLife);
}

// Breaking "X2" puts a new "X1" in the same cell, while breaking "X1" passes an empty `next` and
// leaves the cell bare. Each level is an object of its own and is reported as a removal of its
// own.
void TopObj::BreakLevel(const std::string& effect, float effectLife, const std::string& next) {
    const int row = Row(), col = Col();
    Leave();
    gameObject->localScale = {0, 0, 1};
    GameObject::Destroy(gameObject, kBrokenLinger);
    if (EffectSpawner::spawn)
        EffectSpawner::spawn->PlayBreak(effect, gameObject->localPosition, DataManager::CandySzie,
                                        effectLife);
    if (next.empty() || !TopSpawner::spawn) return;
    TopObj* lower = TopSpawner::spawn->NewTop(row, col, next);
    // Without this, the pass that broke the upper level could break the new one as well.
    lower->xzlock = true;
    lower->gameObject->localScale = {kPopScale, kPopScale, 1};
    Tweens::Scale(lower->gameObject, 1.0f, kPopTime).SetEase(Ease::OutBack);
}

void TopObj::LowerPipeLock() {
    const std::string& key = top.Key;
    const char* next = key == "bgdj3" ? "bgdj2" : key == "bgdj2" ? "bgdj1" : "";
    // Character 4 is the level digit: "bgdj3" plays "pipelock_break3" and is followed by "bgdj2";
    // "bgdj1" has no successor.
    BreakLevel("pipelock_break" + key.substr(4), kPipeLockBreakLife, next);
}

// The item still fills its cell while it shrinks and leaves only when the tween completes.
void TopObj::ShrinkAway() {
    Ref<TopObj> self = this;
    Tweens::Scale(gameObject, 0.0f, kShrinkTime).SetEase(Ease::OutBack).OnComplete([self] {
        if (TopObj* item = self.get()) {
            item->Leave();
            GameObject::Destroy(item->gameObject);
        }
    });
}

void TopObj::RemvoeSZ() {
    if (isRemoveSZ) return;
    // From here on RemvoeSZ2 does nothing, as this call handles every edge. If the upper
    // neighbour's piece went first, isRemoveSZ2 is already set and that edge is skipped, so in
    // either order "SZ3" drops to "SZ2" and not to "SZ1".
    isRemoveSZ = true;
    // An edge a neighbour's removal lowered in this pass is not lowered again from this side.
    const bool flags[] = {top1, top2, top3, top4};
    const bool guards[] = {isRemoveSZ2, isRemoveSZ3, isRemoveSZ4, isRemoveSZ5};
    for (int k = 0; k < 4; ++k)
        if (flags[k] && !guards[k]) LowerEdge(k);
}

void TopObj::RemvoeSZ2(int type) {
    if (isRemoveSZ || type < 1 || type > 4) return;
    bool* guards[] = {&isRemoveSZ2, &isRemoveSZ3, &isRemoveSZ4, &isRemoveSZ5};
    const bool flags[] = {top1, top2, top3, top4};
    const int k = type - 1;
    if (!flags[k] || *guards[k]) return;
    *guards[k] = true;
    LowerEdge(k);
}

void TopObj::LowerEdge(int k) {
    bool* flags[] = {&top1, &top2, &top3, &top4};
    std::string* keys[] = {&topKey1, &topKey2, &topKey3, &topKey4};
    // LowerFence would return an empty key for "SZB" and so open the edge; it has to be stopped
    // here.
    if (*keys[k] == "SZB") return;
    *keys[k] = LowerFence(*keys[k]);
    if (keys[k]->empty()) *flags[k] = false;
    ShowFences();
    if (!EffectSpawner::spawn) return;
    const float edge = DataManager::CandySzie / 2;
    const Vector3 offsets[] = {{0, edge, 0}, {0, -edge, 0}, {-edge, 0, 0}, {edge, 0, 0}};
    const Vector3 at = gameObject->localPosition;
    EffectSpawner::spawn->PlayBreak("fence_break", {at.x + offsets[k].x, at.y + offsets[k].y, 0},
                                    DataManager::CandySzie, kFenceBreakLife);
}

// The flea itself does not move: a second one is made in the target cell, hidden and locked, and
// this one is destroyed on landing. Both cells stay filled meanwhile, so no other flea picks the
// target. Wait and flight take 0.25 s each, 0.5 s together.
void TopObj::jump() {
    if (!IsFlea(top.Key)) return;
    if (noJump) {
        // A flea born of a split sits out one call, then jumps as usual.
        noJump = false;
        return;
    }
    if (isRemove || isJump) return;
    TopSpawner* tops = TopSpawner::spawn;
    if (!tops) return;
    std::vector<std::pair<int, int>> candidates;
    tops->FleaCandidates(Row(), Col(), candidates);
    if (candidates.empty()) {
        isJump = false;
        return;
    }
    const auto [row, col] = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    if (auto* skeleton = gameObject->GetComponent<SkeletonAnimation>()) skeleton->ClearTrack(0);
    SoundController::play("flea_jump_to_candy", kJumpSoundGuardMs);
    isJump = true;
    SetShown(false);
    TopObj* landed = tops->NewTop(row, col, top.Key);
    landed->SetShown(false);
    landed->LockTop = true;
    Ref<TopObj> self = this, target = landed;
    tops->FlyFlea(gameObject->localPosition, landed->gameObject->localPosition, top.Key,
                  TopSpawner::kJumpWait, [self, target] {
                      if (TopObj* arrived = target.get()) {
                          arrived->SetShown(true);
                          arrived->LockTop = false;
                      }
                      if (TopObj* old = self.get()) {
                          old->isJump = false;
                          // ClearCell and not Leave, because a jump is not a removal and must not
                          // be reported as one.
                          if (TopSpawner::spawn)
                              TopSpawner::spawn->ClearCell(old->Row(), old->Col(), old);
                          GameObject::Destroy(old->gameObject);
                      }
                  });
}

void TopObj::DropTo(int x, int y) {
    auto& grid = TopSpawner::spawn->TopObjArray;
    const int row = static_cast<int>(top.Position.x);
    const int col = static_cast<int>(top.Position.y);
    // When several items ride a belt, another may already have been written into the old cell;
    // clearing it untested would lose that item.
    if (BoardGrid::Contains(row, col) && grid[row][col] == this) grid[row][col] = nullptr;
    top.Position = {static_cast<float>(x), static_cast<float>(y)};
    grid[x][y] = this;
    BeltObj::Carry(gameObject, DataManager::GetPositionByRowCol(x, y));
}

void TopObj::DropTo2(int x, int y) {
    // The picture starts from the entry cell, so Carry does not draw it across the board.
    // top.Position still names the old cell, which DropTo needs in order to clear it.
    const Vector2 entry = DropController::BeltEntryCell(x, y);
    gameObject->localPosition =
        DataManager::GetPositionByRowCol(static_cast<int>(entry.x), static_cast<int>(entry.y));
    DropTo(x, y);
}
