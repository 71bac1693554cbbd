#include "play/PassLevel.h"

void PassLevel::RemoveTarget(const Vector3&, int, int, const std::string& key, GameObject*, float) {
    ++dCollected[key];
}

bool PassLevel::isCanUseSkill(bool isCheckShake) const {
    return !boardAtRest || boardAtRest(isCheckShake);
}

void PassLevel::ResetNowbCheckTipTime() {
    iNowbCheckTipTime = 0;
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

void PassLevel::Start() {
    iNowbCheckTipTime = 0;
    bShuffleLose = false;
    StartCoroutine(IECheckTipTime(), "PassLevel.IECheckTipTime");
}
