/*
 * Resolves a swap in which special candies take part. SkillSwitch has both pieces change places,
 * works out from their kinds what they make together, stores that kind on one of them and calls
 * Destroy on it. Two ordinary pieces, or one special with an ordinary piece, are left untouched
 * and reported as false, except that a colour bomb also works with an ordinary partner. The kind
 * has to be stored before Destroy is called.
 */
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "level/DataManager.h"
#include "platform/runtime/Tween.h"
#include "profile/SoundController.h"

namespace {

constexpr double kComboVoiceDelay = 1.8;
// The second bomb's picture joins the first once the swap has arrived.
constexpr float kMergeTime = 0.25f;
// Stands in for the swap's duration when the piece has no animation to ask.
constexpr float kSwapTime = 0.17f;

bool IsStriped(SkillType kind) {
    return kind == SkillType::H_SKILL || kind == SkillType::V_SKILL;
}

// The kind two specials make together; NONE when the pair does not combine.
SkillType Combine(SkillType k1, SkillType k2) {
    // Tests the pair in both orders, so it makes no difference which piece was dragged.
    const auto either = [k1, k2](SkillType a, SkillType b) {
        return (k1 == a && k2 == b) || (k1 == b && k2 == a);
    };
    // Covers equal and mixed stripes alike: H with H gives the same cross as H with V.
    if (IsStriped(k1) && IsStriped(k2)) return SkillType::CROSS_SKILL;
    if (either(SkillType::T_SKILL, SkillType::T_SKILL) ||
        either(SkillType::L_SKILL, SkillType::L_SKILL))
        return SkillType::CROSS_H3_SKILL;
    // Equal kinds that do combine must be matched above this line.
    if (k1 == k2) return SkillType::NONE;
    if (either(SkillType::T_SKILL, SkillType::L_SKILL)) return SkillType::CROSS_H3_SKILL;
    if (either(SkillType::H_SKILL, SkillType::T_SKILL) ||
        either(SkillType::V_SKILL, SkillType::T_SKILL))
        return SkillType::METER_SKILL;
    // With an L the stripe's direction decides, H giving H3 and V giving V3; with a T both give
    // METER_SKILL.
    if (either(SkillType::H_SKILL, SkillType::L_SKILL)) return SkillType::H3_SKILL;
    if (either(SkillType::V_SKILL, SkillType::L_SKILL)) return SkillType::V3_SKILL;
    return SkillType::NONE;
}

// The kind a colour bomb takes from the piece it is swapped with; NONE: no combination.
SkillType BombWith(SkillType partner) {
    // As a partner, NONE is an ordinary candy, and the bomb then simply stays C_SKILL. As a
    // result, NONE means there is no combination.
    switch (partner) {
        case SkillType::T_SKILL:
            return SkillType::T_C_SKILL;
        case SkillType::L_SKILL:
            return SkillType::L_C_SKILL;
        case SkillType::H_SKILL:
        case SkillType::V_SKILL:
            return SkillType::RANDOM_C_H_V_SKILL;
        case SkillType::NONE:
            return SkillType::C_SKILL;
        default:
            return SkillType::NONE;
    }
}

Vector3 CellCentre(const CandyObj* obj) {
    return DataManager::GetPositionByRowCol(obj->Row(), obj->Col());
}

}  // namespace

bool CandySpawner::CheckSkillHV(const Candy& c) {
    return IsStriped(c.skillType);
}

bool CandySpawner::CheckSkillType(const Candy& c, SkillType t) {
    return c.skillType == t;
}

bool CandySpawner::SkillSwitch(CandyObj* obj1, CandyObj* obj2) {
    Candy& c1 = obj1->candy;
    Candy& c2 = obj2->candy;
    // The kinds are copied up front because the code below overwrites skillType on the pieces.
    const SkillType k1 = c1.skillType, k2 = c2.skillType;
    const bool bomb1 = CheckSkillType(c1, SkillType::C_SKILL);
    const bool bomb2 = CheckSkillType(c2, SkillType::C_SKILL);

    if (bomb1 || bomb2) {
        MoveBoth(obj1, obj2);
    } else if (k1 != SkillType::NONE && k2 != SkillType::NONE) {
        // From here on Row() and Col() give the new cells, although the pictures are still on
        // their way.
        MoveBoth(obj1, obj2);
        c2.isUseSkill = false;
        obj2->Destroy();
    } else {
        return false;
    }

    if (bomb1 && bomb2) {
        c2.skillType = SkillType::NONE;
        const float swap = obj2->candyObjAnim ? obj2->candyObjAnim->GetOneTime() : kSwapTime;
        // With obj1 moved from (2, 3) to (2, 4) and obj2 the other way, the difference is one
        // column to the right, which lays obj2's picture over obj1. Using kSwapTime it starts
        // after 0.17 s and arrives at 0.42 s.
        Tweens::LocalMove(obj2->render, CellCentre(obj1) - CellCentre(obj2), kMergeTime)
            .SetDelay(swap);
        c1.skillType = SkillType::C_C_SKILL;
        obj1->Destroy();
        SoundController::playNow("skill_c_big");
        SoundController::DelayedPlay("wonderful", kComboVoiceDelay);
        return true;
    }

    if (bomb1 || bomb2) {
        // The bomb may be on either side of the swap; below, only the roles matter.
        CandyObj* bomb = bomb1 ? obj1 : obj2;
        CandyObj* partner = bomb1 ? obj2 : obj1;
        const SkillType kind = BombWith(partner->candy.skillType);
        if (kind == SkillType::NONE) return false;
        bomb->candy.skillType = kind;
        // The bomb takes over the partner's colour, which it needs to know which candies it acts
        // on.
        bomb->candy.CandyType = partner->candy.CandyType;
        // MoveBoth has just set the partner moving, while the rules that pick pieces ask for NONE.
        partner->candy.State = CandyState::NONE;
        partner->candy.isChangeC = true;
        if (partner->candy.skillType != SkillType::NONE) partner->candy.isUseSkill = true;
        bomb->Destroy();
        if (kind != SkillType::C_SKILL)
            SoundController::DelayedPlay("colorbomb_idle", kComboVoiceDelay);
        return true;
    }

    const SkillType kind = Combine(k1, k2);
    if (kind == SkillType::NONE) return false;
    // Only obj1 carries the combined kind; obj2 was already sent off above.
    c1.skillType = kind;
    obj1->Destroy();
    return true;
}
