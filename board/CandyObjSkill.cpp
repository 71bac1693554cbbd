/*
 * Turns an ordinary candy into a special one and later sets off that special's blast. Making one
 * goes through shared helpers in a fixed order: the forming effect and sound, then SetSkill for
 * kind, key and look, then ReportSpecial for the count. ChangeToSkill adds checks of the ground
 * and covers around those helpers and settles the piece's next state, while ChangeToSkill_daoju
 * runs the helpers alone. RemoveSkill reads the kind that SetSkill stored and hands the piece's
 * cell to the matching SkillController blast.
 */
#include <algorithm>

#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/EffectSpawner.h"
#include "board/GameLogic.h"
#include "board/ObjType.h"
#include "board/RemoveControlle.h"
#include "board/SkillController.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Tween.h"
#include "profile/SoundController.h"

namespace {

constexpr int kCreateSkillScore = 500;
constexpr int kSurplusMoveScore = 3000;
constexpr int kSoundGuardMs = 300;
constexpr float kFlyResetDelay = 0.1f;
// An F_SKILL shakes for a second and goes 0.2 s after the shake.
constexpr float kFShakeTime = 1.0f;
constexpr float kFDestroyDelay = 0.2f;

// RemoveSkill starts PDestroyC for these kinds. A kind that is neither listed here nor given its
// own case there sets off no blast.
bool IsColourBombKind(SkillType kind) {
    return kind == SkillType::C_SKILL || kind == SkillType::RANDOM_C_H_V_SKILL ||
           kind == SkillType::T_C_SKILL || kind == SkillType::L_C_SKILL;
}

void RaiseSkillChallenge() {
    DataManager::SetChallenge("skill", 1);
}

// The sub-pictures give way to the special, and its making scores at the cell.
void ShowForming(CandyObj& obj, bool isOver) {
    if (obj.skill_ballObj) obj.skill_ballObj->SetActive(false);
    if (obj.CandyBombObj) obj.CandyBombObj->SetActive(false);
    // The bubble takes the candy's colour, so this has to run before SetSkill: a colour bomb made
    // from a type 3 candy still passes 3 here, not the 100 it gets afterwards.
    if (EffectSpawner::spawn)
        EffectSpawner::spawn->CreateScoreBubble(obj.Row(), obj.Col(),
                                                isOver ? kSurplusMoveScore : kCreateSkillScore,
                                                obj.candy.CandyType);
}

void PlayForming(CandyObj& obj, SkillType skillType, bool isOver) {
    // The kind is tested before isOver, so a C_SKILL or L_SKILL made at the end of a level keeps
    // its own sound. Only the remaining kinds share the end-of-level sound, which is also the one
    // played with the 300 ms guard.
    if (skillType == SkillType::C_SKILL)
        SoundController::playNow("candy_compose_c");
    else if (skillType == SkillType::L_SKILL)
        SoundController::playNow("wcc");
    else if (isOver)
        SoundController::play("candy_count", kSoundGuardMs);
    else
        SoundController::playNow("striped_created");
    if (EffectSpawner::spawn) EffectSpawner::spawn->PlayCompose(&obj, obj.Row(), obj.Col());
    if (obj.candyObjAnim) obj.candyObjAnim->Compose();
}

// The kind and its look; colour bombs and the end-of-level kinds carry the key "G".
void SetSkill(CandyObj& obj, SkillType skillType) {
    Candy& candy = obj.candy;
    candy.skillType = skillType;
    // 100 stands for a bomb with no colour yet. RemoveSkill tests for the same number and swaps in
    // a real colour before the blast.
    if (skillType == SkillType::C_SKILL) candy.CandyType = 100;
    if (skillType == SkillType::C_SKILL || skillType == SkillType::X_5_SKILL ||
        skillType == SkillType::C_5_SKILL)
        candy.Key = "G";
    // The look is set once kind, type and key are final. The path is a reference into the sprite
    // and is touched only after SetLook, so the three special pictures below replace whatever path
    // SetLook left.
    obj.SetLook();
    std::string& path = obj.render->sprite->path;
    if (skillType == SkillType::X_5_SKILL)
        path = BoardArt::Sprite("Img/effect/skill_x5", path);
    else if (skillType == SkillType::C_5_SKILL)
        path = BoardArt::Sprite("Img/effect/skill_c5", path);
    else if (skillType == SkillType::F_SKILL)
        path = BoardArt::Sprite("Img/effect/skill_bomb", path);
}

// A new colour bomb counts as the candy it was made from; other specials count themselves.
void ReportSpecial(CandyObj& obj, const std::string& formerKey, bool isCheckNearbyRemove) {
    if (!GameLogic::action) return;
    // This reads the key SetSkill has just written, so it must run after it. With "G" the report
    // goes out whatever isCheckNearbyRemove says, and carries the former key. The key is written
    // again after the call, so the piece leaves here with "G" whatever removeObj does to it.
    if (obj.candy.Key == "G") {
        GameLogic::action->removeObj(ObjType::CANDY, &obj, 0, formerKey);
        obj.candy.Key = "G";
    } else if (isCheckNearbyRemove) {
        GameLogic::action->removeObj(ObjType::CANDY, &obj, 0, "");
    }
}

// Counted now for the special being made; it counts once more when the special leaves.
void ClearFlyLater(CandyObj& obj) {
    // The callback holds the piece by reference, so the piece must still exist when it runs 0.1 s
    // later.
    if (obj.isFly)
        Tweens::Delay(kFlyResetDelay, [&obj] { obj.isFly = false; }).SetTarget(obj.gameObject);
}

}  // namespace

// Makes the special as part of play on the board. Everything that depends on the old candy (its
// key, its score bubble, the ground and cover checks) happens before SetSkill overwrites key and
// kind, so keep new steps on the right side of that call.
void CandyObj::ChangeToSkill(SkillType skillType, bool isCheckNearbyRemove, bool isOver,
                             bool isAddtarget) {
    const int row = Row(), col = Col();
    // A candy of special type 300 first takes the plain key of its colour, so that formerKey below
    // names the colour. If ColourKeyOf gives an empty string, the key stays as it is.
    if (BoardTables::Value(BoardTables::GameObjRow(candy.Key), "specialtype") == "300")
        if (const char* key = ColourKeyOf(candy.CandyType); *key) candy.Key = key;
    if (candy.islaying)
        if (SkillController* skills = SkillController::Controlle) skills->LayBarrier(row, col);

    // This is a copy taken before SetSkill can turn the key into "G"; ReportSpecial needs it to
    // count the candy the bomb was made from.
    const std::string formerKey = candy.Key;
    ShowForming(*this, isOver);
    if (isCheckNearbyRemove) {
        if (RemoveControlle* controlle = RemoveControlle::Controlle)
            controlle->CheckCandyGroundRemove(this);
        if (TopObj* top = BoardGrid::Top(row, col)) top->CheckRemove();
    }
    CheckRemoveTop();
    PlayForming(*this, skillType, isOver);
    SetSkill(*this, skillType);
    if (isAddtarget) ReportSpecial(*this, formerKey, isCheckNearbyRemove);
    ClearFlyLater(*this);

    // An F_SKILL is not left on the board to be matched. It goes into WAITREMOVE, shakes, and is
    // destroyed 1.0 + 0.2 = 1.2 s from now; other kinds return to NONE.
    if (skillType == SkillType::F_SKILL) {
        candy.State = CandyState::WAITREMOVE;
        if (candyObjAnim) {
            candyObjAnim->fourShakeDur = kFShakeTime;
            candyObjAnim->FourShake();
        }
        if (GameLogic::action) GameLogic::action->isTouch = false;
        Tweens::Delay(kFShakeTime + kFDestroyDelay, [this] { Destroy(); }).SetTarget(gameObject);
    } else {
        candy.State = CandyState::NONE;
    }
}

// Makes the special without the ground, cover and barrier steps of ChangeToSkill. It leaves
// candy.State alone, starts no countdown for an F_SKILL, and always goes through ReportSpecial.
void CandyObj::ChangeToSkill_daoju(SkillType skillType, bool isCheckNearbyRemove, bool isOver) {
    const std::string formerKey = candy.Key;
    ShowForming(*this, isOver);
    PlayForming(*this, skillType, isOver);
    SetSkill(*this, skillType);
    ReportSpecial(*this, formerKey, isCheckNearbyRemove);
    ClearFlyLater(*this);
}

// Sets off the blast of the piece's special. The result does not say whether a blast happened:
// true comes back only for the colour bomb kinds, whose work goes on in a coroutine, while the
// other blasts are started here and still return false.
bool CandyObj::RemoveSkill() {
    if (candy.skillType == SkillType::NONE || !candy.isUseSkill) return false;
    SkillController* skills = SkillController::Controlle;
    if (!skills) return false;
    const int row = Row(), col = Col();
    const int type = candy.CandyType;
    const bool laying = skills->HasLayingBarrier(row, col);
    const int height = BoardGrid::Height();
    const int width = BoardGrid::Width();
    EffectSpawner* effects = EffectSpawner::spawn;

    switch (candy.skillType) {
        case SkillType::H_SKILL:
            skills->PDestroyRow(row, col, -1, true, laying, true);
            break;
        case SkillType::V_SKILL:
            skills->PDestroyCollumn(row, col, -1, true, laying, true);
            break;
        // In the combined blasts only the first call passes true as its last argument and the
        // following ones pass false. A blast made of a single such call, like H_SKILL or T_SKILL,
        // passes true.
        case SkillType::CROSS_SKILL:
            RaiseSkillChallenge();
            skills->PDestroyRow(row, col, -1, true, laying, true);
            skills->PDestroyCollumn(row, col, -1, true, laying, false);
            break;
        case SkillType::METER_SKILL:
            RaiseSkillChallenge();
            skills->PDestroyRow(row, col, -1, true, laying, true);
            skills->PDestroyCollumn(row, col, -1, true, laying, false);
            skills->PDestroyT(row, col, -1, laying, false);
            break;
        case SkillType::H3_SKILL:
            RaiseSkillChallenge();
            SoundController::play("line_blast", kSoundGuardMs);
            // The centre row is moved inward so that the rows on both sides of it exist: on a
            // board 9 high, row 0 becomes 1 and row 8 becomes 7. The inner max keeps the upper
            // bound at 1 or more on very low boards, because std::clamp needs its bounds in order.
            skills->PDestroy3H(std::clamp(row, 1, std::max(1, height - 2)), col, type, laying);
            break;
        case SkillType::V3_SKILL:
            RaiseSkillChallenge();
            // The column is kept off the left and right edges in the same way as the row above.
            skills->PDestroy3V(row, std::clamp(col, 1, std::max(1, width - 2)), type, laying);
            break;
        case SkillType::CROSS_H3_SKILL:
            RaiseSkillChallenge();
            skills->PDestroy3HV(row, col, type, laying);
            break;
        case SkillType::L_SKILL:
            SoundController::playNow("wrapped_explosion");
            skills->PDestroyL(row, col, type, laying);
            break;
        case SkillType::T_SKILL:
            SoundController::playNow("striped_cross_1");
            skills->PDestroyT(row, col, -1, laying, true);
            break;
        case SkillType::X_5_SKILL:
            RaiseSkillChallenge();
            SoundController::play("skill_x", kSoundGuardMs);
            if (effects) effects->PlayImpulse(row, col, "l_x");
            skills->PDestroySmallX(row, col, type, laying);
            break;
        case SkillType::C_5_SKILL:
            RaiseSkillChallenge();
            SoundController::playNow("skill_x");
            if (effects) effects->PlayImpulse(row, col, "l_s");
            skills->PDestroyCL(row, col, type, laying);
            break;
        case SkillType::F_SKILL:
            SoundController::playNow("skill_x");
            if (effects) effects->PlayImpulse(row, col, "l_s");
            skills->PDestroyCL(row, col, type, laying);
            break;
        case SkillType::C_C_SKILL:
            skills->PDestroyCC(row, col, laying);
            break;
        default:
            if (!IsColourBombKind(candy.skillType)) return false;
            SoundController::playNow("skill_c_match");
            // A bomb set off by another blast has no partner to take a colour from.
            if (candy.CandyType == 100) candy.CandyType = GetRandType();
            // The colour chosen above was stored in the candy itself and is passed on from there.
            // It is -1 if GetRandType found no plain candy.
            skills->StartCoroutine(
                skills->PDestroyC(row, col, candy.CandyType, candy.skillType, laying),
                "SkillController.PDestroyC");
            return true;
    }
    return false;
}

// The choice is not random: the scan goes from row 0, column 0 and takes the first candy without a
// skill whose table type is 1 to 6. The table type only filters; the value returned is that
// piece's own CandyType. The result is -1 with no spawner or no such candy.
int CandyObj::GetRandType() const {
    const CandySpawner* spawner = CandySpawner::spawn;
    if (!spawner) return -1;
    const auto& grid = spawner->CandyObjArray;
    for (size_t r = 0; r < grid.size(); ++r) {
        for (size_t c = 0; c < grid[r].size(); ++c) {
            const CandyObj* piece = grid[r][c].get();
            if (!piece || piece->candy.skillType != SkillType::NONE) continue;
            const int type = BoardTables::Number(
                BoardTables::Value(BoardTables::GameObjRow(piece->candy.Key), "type"));
            if (type >= 1 && type <= 6) return piece->candy.CandyType;
        }
    }
    return -1;
}
