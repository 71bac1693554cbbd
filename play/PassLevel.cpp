#include "play/PassLevel.h"

#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"

PassLevel::PassLevel() {
    action = this;
}

PassLevel::~PassLevel() {
    if (action == this) action = nullptr;
}

void PassLevel::RemoveTarget(const Vector3&, int, int, const std::string& key, GameObject*, float) {
    ++dCollected[key];
}

bool PassLevel::isCanUseSkill(bool isCheckShake) const {
    if (CandySpawner* spawner = CandySpawner::spawn) {
        for (const auto& row : spawner->CandyObjArray) {
            for (const auto& ref : row) {
                CandyObj* obj = ref.get();
                if (!obj) continue;
                const Candy& c = obj->candy;
                switch (c.State) {
                    case CandyState::MOVE:
                    case CandyState::MOVING:
                    case CandyState::REMOVE:
                    case CandyState::REMOVING:
                    case CandyState::WAIT:
                    case CandyState::WAITREMOVE:
                        return false;
                    default:
                        break;
                }
                if (obj->candyObjAnim && obj->candyObjAnim->IsHighShaking) return false;
                if (c.isRemoveMove || (isCheckShake && c.isShake)) return false;
            }
        }
    }
    if (TopSpawner* tops = TopSpawner::spawn) {
        for (const auto& row : tops->TopObjArray)
            for (const auto& ref : row)
                if (ref && ref->isJump) return false;
    }
    return true;
}

void PassLevel::ResetNowbCheckTipTime() {
    NowbCheckTipTime = 0;
}

void PassLevel::OpenBoard() {
    isLevelStart = true;
    isStartGame = true;
    isLevelSwitch = true;
    isWinFlag = false;
    isLoseFlag = false;
    isRestChange = false;
    isWolfSkill = false;
}

void PassLevel::ResetFlags() {
    isLevelStart = false;
    isStartGame = false;
    isLevelSwitch = false;
    isWinFlag = false;
    isLoseFlag = false;
    isRestChange = false;
    isWolfSkill = false;
    iMoveCount = 0;
    NowbCheckTipTime = 0;
}
