#include "play/PassLevel.h"

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/Util.h"
#include "platform/runtime/Audio.h"
#include "profile/UserManager.h"
#include "ui/UI.h"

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

// Until level play lands
int PassLevel::RemainingTarget(const std::string& key, int value) const {
    auto it = dCollected.find(key);
    const int left = value - (it == dCollected.end() ? 0 : it->second);
    return left > 0 ? left : 0;
}

void PassLevel::PlayLoseAn(bool bcontinue) {
    if (LevelManager::iNowMove > 0) return;
    bOpenBuySetupUI = false;
    if (!bcontinue) OpenBuySetupUI();
}

void PassLevel::OpenBuySetupUI() {
    if (LevelManager::iNowMove > 0) {
        bOpenBuySetupUI = false;
        return;
    }
    if (bOpenBuySetupUI) return;
    bOpenBuySetupUI = true;
    if (LevelManager::bBuySetup) {
        CheckLoseType();
        Audio::StopMusic();
        return;
    }
    UI::OpenPanel(UIPanelType::Lose);
}

void PassLevel::CheckLoseType() {
    if (LevelManager::iAllTarget != 1 || LevelManager::levelTpye == LevelsType::WOLF) return;
    DataManager::bLoseTip = true;
    for (const LevelManager::LevelObject& target : LevelManager::ObjTarget) {
        const int left = RemainingTarget(target.key, target.value);
        if (left <= 0) continue;
        DataManager::iLoseTipCount1 = left;
        DataManager::iLoseTipCount2 = target.key;
        return;
    }
}

void PassLevel::PlayWinInterstitial() {
    const int last = DataManager::GetDBKey("DB_PayWinInterstitialLastTime", 0);
    const int now = Util::GetNowTime();
    if (UserManager::iNowPassLevelID <= 10 || (last != 0 && now - last < 120)) return;
    DataManager::SaveDBKey("DB_PayWinInterstitialLastTime", now);
    const std::string shown = "FB_inadsnum" + Util::GetNowTime_Day();
    DataManager::SaveDBKey(shown, DataManager::GetDBKey(shown, 0) + 1);
}

std::string PassLevel::getNewSprite(const std::string& key) const {
    return "Img/candy/" + key;
}
// Until level play lands: end
