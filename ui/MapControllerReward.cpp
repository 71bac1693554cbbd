/*
 * Turns a reward id and a count into a grant and then brings the map up to date. SendReward checks
 * both values, plays the sound and chooses by id between gold, lives, unlimited lives and
 * boosters, whose types come from BoosterOf. The map's screen is optional: without
 * LevelSceneUI::action the grant is still made and just the display is left out.
 */
#include "level/RewardTables.h"
#include "platform/runtime/Log.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/LevelSceneUI.h"
#include "ui/MapController.h"

namespace {

constexpr int kHalfHour = 1800;

// The booster each of the reward ids 1 to 5 and 9 to 11 grants.
Put_SkillType BoosterOf(int id) {
    switch (id) {
        case 1:
            return Put_SkillType::skill_spoon;
        case 2:
            return Put_SkillType::skill_xipai;
        case 3:
            return Put_SkillType::skill_brush;
        case 4:
            return Put_SkillType::skill_dropper;
        case 5:
            return Put_SkillType::skill_cream;
        case 9:
            return Put_SkillType::play1;
        case 10:
            return Put_SkillType::play2;
        case 11:
            return Put_SkillType::play3;
        default:
            return Put_SkillType::NONE;
    }
}

}  // namespace

std::string MapController::RewardIcon(int id) {
    return "Img/ShowIcon/boosters_icon_" + std::to_string(id);
}

void MapController::RefreshMap() {
    if (LevelSceneUI::action) LevelSceneUI::action->RefreshUI();
}

void MapController::SendReward(int iOverResultiRewardID, int iOverResultiRewardCount) {
    const int id = iOverResultiRewardID;
    const int n = iOverResultiRewardCount;
    if (!RewardTables::IsRewardId(id, true) || n < 1) {
        Log::Write("SendReward: reward id " + std::to_string(id) + " x" + std::to_string(n) +
                   " grants nothing");
        return;
    }
    SoundController::playNow("reward");
    switch (id) {
        case 6:
            UserManager::addGold(n);
            // The coins count the shown gold up as they land.
            if (LevelSceneUI::action) LevelSceneUI::action->CreateGoldIcon(n);
            // Gold leaves here without RefreshMap; the other grants go on to it.
            return;
        case 7:
            UserManager::addPower(n);
            break;
        case 8:
        case RewardTables::kWheelInfiniteId:
            // A count of 3 gives 3 * 1800 = 5400 seconds.
            UserManager::AddLoveInfiniteSeconds(n * kHalfHour);
            break;
        default:
            // Ids without a case of their own land here, and BoosterOf answers NONE for those it
            // does not list. An id newly accepted by IsRewardId therefore needs a case in one of
            // the two switches.
            UserManager::SendRewardSkill(0, n, BoosterOf(id));
    }
    RefreshMap();
}
