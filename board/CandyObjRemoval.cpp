// The removal of a piece and everything it sets off: sound, score, the hits on the items over
// and under it, its next level, its special and the report to the targets.
#include "board/BarrierObj.h"
#include "board/BoardGrid.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/CellObj.h"
#include "board/EffectSpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/RemoveControlle.h"
#include "board/SkillController.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "level/CalcScore.h"
#include "level/ObjType.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Tween.h"
#include "play/Bubble.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"

namespace {

// Long enough for the two colour bombs' animation before their blast.
constexpr float kDoubleBombWait = 3.4f;
constexpr int kSoundGuardMs = 300;
constexpr float kCakeSoundDelay = 0.3f;

}  // namespace

void CandyObj::HideTips() {
    if (Tips) Tips->SetActive(false);
    if (CellTips) CellTips->SetActive(false);
}

void CandyObj::Destroy() {
    if (!gameObject->activeInHierarchy()) return;
    if (candy.State == CandyState::REMOVING || candy.State == CandyState::REMOVEEND) {
        candy.RemoveIndex = 0;
        return;
    }
    HideTips();
    const auto& data = BoardTables::GameObjRow(candy.Key);
    const std::string& special = BoardTables::Value(data, "specialtype");
    if (StaysWhenHit(special)) return;
    if (special == "203" && RemoveControlle::Controlle) RemoveControlle::Controlle->isJelly = false;

    PassLevel::ResetNowbCheckTipTime();
    candy.State = CandyState::REMOVING;
    PlayRemoveSound(BoardTables::Value(data, "sound"));
    ShowMatchScore();
    if (!checkNearbyRemove()) return;

    const std::string& nextlevel = BoardTables::Value(data, "nextlevel");
    if (!nextlevel.empty()) {
        // A missing row stops play; the fault names the row and column that point to it.
        BoardTables::GameObjRowNamedBy(nextlevel, candy.Key, "nextlevel");
        ReplaceByNextLevel(nextlevel);
        return;
    }
    if (candy.islaying && SkillController::Controlle)
        SkillController::Controlle->LayBarrier(Row(), Col());
    candy.islaying = false;
    StartCoroutine(IERemove(), "CandyObj.IERemove");
}

bool CandyObj::StaysWhenHit(const std::string& special) {
    if (special == "200") {
        if (candy.isSkillRemove && !removeBySkillKey.empty()) {
            AddCandyFM(removeBySkillKey);
            candy.isSkillRemove = false;
            removeBySkillKey.clear();
        }
        return true;
    }
    if (special == "202") {
        AddCandyFSQ();
        return true;
    }
    if (special == "208") {
        AddJNFSQ();
        return true;
    }
    if (special == "205") {
        qingPing(index);
        candy.State = CandyState::NONE;
        return true;
    }
    return false;
}

void CandyObj::PlayRemoveSound(const std::string& sound) {
    if (sound.empty()) return;
    if (sound == "cake_1") {
        SoundController::DelayedPlay(sound, kCakeSoundDelay);
        return;
    }
    // A blast plays its own sound; only a colour bomb's targets keep theirs.
    if (candy.isSkillRemove && !candy.isSkillRemoveC) return;
    SoundController::play(sound, kSoundGuardMs);
}

void CandyObj::ShowMatchScore() {
    if (candy.isSkillRemove || !candy.isPostMergeCandy || !EffectSpawner::spawn) return;
    EffectSpawner::spawn->CreateScoreBubble(Row(), Col(), CalcScore::MatchScore(candy.imergeScore),
                                            candy.CandyType);
}

bool CandyObj::checkNearbyRemove() {
    const int row = Row(), col = Col();
    if (TopObj* top = BoardGrid::Top(row, col)) {
        const bool shields =
            !BoardTables::Flag(BoardTables::GameTopRow(top->top.Key), "downremove");
        if (shields && !candy.isRemoveMove) {
            top->CheckRemove();
            candy.State = CandyState::NONE;
            ResetLook();
            candy.RemoveIndex = 1;
            return false;
        }
        top->CheckRemove();
    }
    const bool effectsub = BoardTables::Flag(BoardTables::GameObjRow(candy.Key), "effectsub");
    if (!effectsub) return true;
    if (CellObj* cell = BoardGrid::Cell(row, col)) cell->CheckRemove();
    if (BarrierObj* barrier = BoardGrid::Barrier(row, col)) barrier->CheckRemove();
    return true;
}

void CandyObj::ResetLook() {
    Tweens::Kill(render);
    render->localPosition = {};
    render->localScale = {1, 1, 1};
    // The shakes are tweens of the picture: the one killed here would never clear its flag, and
    // the board would never be still again. The waiting jitter is the piece's state and goes on.
    if (candyObjAnim) {
        candyObjAnim->onShaking = false;
        if (candyObjAnim->IsFouronShaking) candyObjAnim->FourShake();
    }
}

void CandyObj::ReplaceByNextLevel(const std::string& nextlevel) {
    const int row = Row(), col = Col();
    if (!candy.isRemoveMove && GameLogic::action)
        GameLogic::action->removeObj(ObjType::CANDY, this, 0, "");
    if (EffectSpawner::spawn) EffectSpawner::spawn->PlayRemoveEffect(row, col, candy.CandyType, 0);
    PlayPieSlice(nextlevel);
    PlayJellyRemove();
    RemoveFromList(row, col);
    DespawnCandy();
    CandySpawner::spawn->createCandyByRowAndCol(row, col, nextlevel);
}

void CandyObj::PlayPieSlice(const std::string& nextlevel) {
    // "PIE4" to "PIE2" lose a slice on the way to the next key; the digit is the slices left.
    if (candy.Key.rfind("PIE", 0) != 0 || nextlevel.size() != 4 || !EffectSpawner::spawn) return;
    const int lost = 4 - (nextlevel[3] - '0');
    Vector3 to =
        Camera::main().ScreenToWorldPoint({Screen::width / 2.0f, Screen::height * 1.0f, 0});
    if (PassLevel* play = PassLevel::action)
        for (const Ref<Bubble>& counter : play->AllTargetBubbles)
            if (counter && counter->key.rfind("PIE", 0) == 0) to = counter->gameObject->position();
    EffectSpawner::spawn->PieAnimation(Row(), Col(), lost, to);
}

Routine CandyObj::IERemove() {
    candy.State = CandyState::REMOVING;
    if (candy.RemoveIndex > 0) co_await WaitForSeconds(candy.RemoveIndex * candyObjAnim->delayTime);

    if (CellTips) CellTips->SetActive(false);
    candy.RemoveIndex = 1;
    if (candy.skillType == SkillType::C_C_SKILL && SkillController::Controlle) {
        SkillController::Controlle->CCEffect(Row(), Col());
        co_await WaitForSeconds(kDoubleBombWait);
    }
    if (GameLogic::action) GameLogic::action->removeObj(ObjType::CANDY, this, 0, "");
    if (!candy.isSkillRemove && RemoveControlle::Controlle)
        RemoveControlle::Controlle->CheckCandyGroundRemove(this);
    CheckRemoveTop();

    const bool fired = !candy.isRemoveMove && RemoveSkill();
    if (!fired) {
        candyObjAnim->PlayRemove();
        PlayJellyRemove();
    }
}

void CandyObj::CheckRemoveTop() {
    const int row = Row(), col = Col();
    if (TopObj* own = BoardGrid::Top(row, col); own && own->top.Key.find("SZ") != std::string::npos)
        own->RemvoeSZ();
    // Each neighbour's edge that faces this cell: above its lower edge, below its upper edge,
    // left its right edge, right its left edge.
    if (TopObj* above = BoardGrid::Top(row + 1, col)) above->RemvoeSZ2(2);
    if (TopObj* below = BoardGrid::Top(row - 1, col)) below->RemvoeSZ2(1);
    if (TopObj* left = BoardGrid::Top(row, col - 1)) left->RemvoeSZ2(4);
    if (TopObj* right = BoardGrid::Top(row, col + 1)) right->RemvoeSZ2(3);
}

void CandyObj::shouji() {
    if (candy.Key != "DG" || candy.State != CandyState::NONE || !gameObject->activeInHierarchy())
        return;
    const TopObj* top = BoardGrid::Top(Row(), Col());
    if (top && top->top.Key == "S") Destroy();
}
