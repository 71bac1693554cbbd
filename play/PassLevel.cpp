#include "play/PassLevel.h"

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
    return !boardAtRest || boardAtRest(isCheckShake);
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
