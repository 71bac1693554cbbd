// The end of a won level, from the specials left on the board to the saved result.
#include <utility>

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "play/GamePanelUI.h"
#include "play/PassLevel.h"
#include "play/WinScreen.h"
#include "profile/UserManager.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"

namespace {

// Both waiting loops, before and after the leftover moves, settle the board and test it again at
// this interval.
constexpr double kPollStep = 0.1;
constexpr double kPassStart = 0.001;
constexpr double kPassStep = 0.2;
constexpr double kCalcDelay = 0.5;
constexpr double kKillDelay = 0.5;
constexpr double kUnlockDelay = 0.01;
// Boards of up to this many cells, and moves left up to this many, choose leftover specials
// differently.
constexpr int kSmallBoard = 50;
constexpr int kFewMoves = 4;

// Passing these levels unlocks a booster: its booster number and its place in the unlock order.
struct Unlock {
    int level;
    int booster;
    int order;
};
constexpr Unlock kUnlocks[] = {{3, 1, 1}, {5, 4, 2}, {8, 3, 3}, {11, 2, 4}, {14, 5, 5}};

}  // namespace

// Only starts the sequence and returns at once. Each stage then starts the next as its last step:
// IEPrepareKillSkill, OverGameCalc, KillSkill, SaveResult, open_skill.
void PassLevel::PrepareKillSkill() {
    StartCoroutine(IEPrepareKillSkill(), "PassLevel.PrepareKillSkill");
}

Routine PassLevel::IEPrepareKillSkill() {
    while (true) {
        // Settling comes before the test, so each round judges the board after gravity, refill and
        // matches. The loop ends only when the board is at rest and holds no special, which also
        // catches specials that settling creates.
        if (endBoard.Settle) endBoard.Settle();
        const bool rest = isCanUseSkill(true);
        const bool special = endBoard.haveSkill && endBoard.haveSkill();
        if (rest && !special) break;
        // The pass is started, not awaited, so this loop keeps settling the board while the pass
        // walks over it.
        if (rest) StartCoroutine(DetonationPass(), "PassLevel.DetonationPass");
        co_await WaitForSeconds(kPollStep);
    }
    ShowRibbon();
    co_await WaitForSeconds(kCalcDelay);
    StartCoroutine(OverGameCalc(), "PassLevel.OverGameCalc");
}

Routine PassLevel::DetonationPass() {
    co_await WaitForSeconds(kPassStart);
    const int width = LevelManager::GribVisibleSize.width;
    const int height = LevelManager::GribVisibleSize.height;
    // Goes column by column. Only a cell that really went off costs the wait, so three specials
    // take about 0.6 s whatever the board's size.
    for (int col = 0; col < width; ++col)
        for (int row = 0; row < height; ++row)
            if (endBoard.SetOffSkill && endBoard.SetOffSkill(row, col))
                co_await WaitForSeconds(kPassStep);
}

void PassLevel::ShowRibbon() {
    if (GamePanelUI* hud = GamePanelUI::action) hud->DescMoves_Img();
    GameObject* parent = GameObject::FindPath("TopParent1");
    if (!parent) parent = GameObject::Create("TopParent1", UI::CanvasTransform());
    parUI_ribbon = WinScreen::Ribbon(parent);
}

Routine PassLevel::OverGameCalc() {
    // Score and moves are read once, so every leftover move picks its special from the same S and
    // M even if the score changes meanwhile.
    const int S = LevelManager::LevelScore;
    const int M = LevelManager::iNowMove;
    LevelEndBoard::Cells list;
    if (endBoard.GetSwitchSkillPos_White_List) list = endBoard.GetSwitchSkillPos_White_List();
    for (int i = 0; i < M; ++i) {
        // With M = 3 the display shows 2, 1 and 0 at 0, 0.2 and 0.4 s. Only the text counts down
        // here; iNowMove keeps its value.
        const int shown = M - 1 - i;
        Tweens::Delay(winDelayTime * static_cast<float>(i), [shown] {
            if (GamePanelUI* hud = GamePanelUI::action) hud->SetMovesText(shown);
        }).SetTarget(gameObject);
        // Later moves still count down; they find no candy to become a special.
        if (list.empty()) continue;
        const int count = static_cast<int>(list.size());
        const int p = count == 1 ? 0 : Random::Range(0, count - 1);
        const std::pair<int, int> cell = list[p];
        // Removing the chosen cell keeps two moves from turning the same candy. The cells are all
        // picked now, while the changes follow one by one.
        list.erase(list.begin() + p);
        const SkillType kind = GetRemainSkill(S, M);
        Tweens::Delay(winDelayTime * static_cast<float>(i), [this, cell, kind] {
            if (endBoard.ChangeToSkill) endBoard.ChangeToSkill(cell.first, cell.second, kind);
        }).SetTarget(gameObject);
    }
    // Outlasts the delayed changes: for M = 5 the last comes at 0.8 s and this wait ends at 1.5 s.
    co_await WaitForSeconds(winDelayTime * M + kKillDelay);
    StartCoroutine(KillSkill(), "PassLevel.KillSkill");
}

SkillType PassLevel::GetRemainSkill(int S, int M) const {
    const int G = endBoard.GetGridNumber ? endBoard.GetGridNumber() : 0;
    // Examples: on 50 cells, 5 moves give a V or H special at any score, but 4 moves need a score
    // above levelMasteryScore2. On 51 cells, 5 moves always give C_5_SKILL.
    const bool striped = G <= kSmallBoard
                             ? (M > kFewMoves || S > LevelManager::levelMasteryScore2)
                             : (M <= kFewMoves && S <= LevelManager::levelMasteryScore1);
    if (!striped) return SkillType::C_5_SKILL;
    return Random::Range(0, 100) < 50 ? SkillType::V_SKILL : SkillType::H_SKILL;
}

Routine PassLevel::KillSkill() {
    while (true) {
        if (endBoard.Settle) endBoard.Settle();
        const bool rest = isCanUseSkill(true);
        const bool special = endBoard.haveSkill && endBoard.haveSkill();
        if (rest && !special) break;
        // Sets the specials off in one call instead of a timed walk, and again in later rounds
        // while any remain.
        if (rest && endBoard.SetOffAllSkills) endBoard.SetOffAllSkills();
        co_await WaitForSeconds(kPollStep);
    }
    StartCoroutine(SaveResult(), "PassLevel.SaveResult");
}

Routine PassLevel::SaveResult() {
    // Saved only after the last special has gone, with the score as it stands now, not the S read
    // in OverGameCalc.
    UserManager::SetLevelStarAndScore(LevelManager::iLevelIndex, LevelManager::iStarResult,
                                      LevelManager::LevelScore);
    co_await WaitForSeconds(kUnlockDelay);
    open_skill();
}

void PassLevel::open_skill() {
    const int L = UserManager::iNowPassLevelID;
    for (const Unlock& unlock : kUnlocks) {
        if (unlock.level != L) continue;
        const std::string flag = "DB_SkillOpen_" + std::to_string(unlock.booster);
        if (DataManager::GetDBKey(flag, 0) != 1) break;
        // Cleared before the panel opens, so the same unlock is not offered again. Passing level 5
        // with DB_SkillOpen_4 at 1 sets it to 0 and FreeDropsID to 2.
        DataManager::SaveDBKey(flag, 0);
        DataManager::FreeDropsID = unlock.order;
        UI::OpenPanel(UIPanelType::Unlook);
        // The unlock panel goes on to the result screen when it closes; without it, at once.
        if (BasePanel* top = UI::TopPanel(); top && top->GetUIPanelType() == UIPanelType::Unlook)
            return;
        break;
    }
    PlayWinAnim();
}
