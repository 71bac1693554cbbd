/*
 * Runs the motion of one board piece as tweens: falls, swaps, track rides, landings, shakes,
 * removal and the charging wheel's burst. Travel moves the piece's own object, while shakes,
 * pulses and bounces move its child picture, so the piece's board position stays exact under them.
 * A fall or ride starts with BeginMove, which clears earlier motion and marks the piece MOVE; a
 * fall then reports to DropEnd and a ride to MoveEndStyle. The piece's candy.State is shared with
 * the board rules, so delayed callbacks here check it before they release a piece. Removal and the
 * wheel's burst end by calling back into the piece and SkillController.
 */
#include "board/CandyObjAnim.h"

#include <algorithm>
#include <cmath>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/EffectSpawner.h"
#include "board/RemoveControlle.h"
#include "board/SkillController.h"
#include "level/DataManager.h"
#include "platform/runtime/Random.h"

namespace {

// The time of fall type 5, whatever the distance.
constexpr float kDoorTime = 0.12074767f;
constexpr float kPulseTime = 0.09f;
constexpr float kPulseScale = 1.7f;
constexpr float kBumpDistance = 0.1f;
constexpr int kRaisedOrder = 10;
constexpr float kShakeOffset = 0.04f;
constexpr float kShakeStep = 0.03f;
// Random steps only; Jitter adds one more step that brings the picture home.
constexpr int kShakeSteps = 4;
constexpr float kTrackNudge = 0.12f;
constexpr float kTrackNudgeTime = 0.15f;
constexpr float kBombPush = 0.15f;
constexpr float kBombTime = 0.25f;
constexpr float kRemoveStep = 0.01f;
constexpr int kRemoveSteps = 5;
// 0.05 s in all; the removal effect is given the same length so that both end together.
constexpr float kRemoveTime = kRemoveStep * kRemoveSteps;
// The stages of the wheel's burst.
constexpr float kQPGatherTime = 0.45f;
constexpr float kQPDownTime = 0.25f;
constexpr float kQPExplodeTime = 0.25f;
constexpr float kQPEndTime = 0.15f;

// A short fall gets a longer time so that it still reads as a fall.
float Stretched(float k) {
    // k is the distance after the fall type's own factor, so type 4, which passes 0.9d, still
    // stretches falls a little longer than those type 3 stretches.
    return k < DataManager::CandySzie + 0.08f ? 1.2f * k : k;
}

Ease DropEase(int type) {
    switch (type) {
        case 1:
            return Ease::InSine;
        case 5:
            return Ease::Unset;
        default:
            return Ease::Linear;
    }
}

}  // namespace

CandyObj* CandyObjAnim::Owner() {
    // Looked up on first use and kept; the CandyObj must sit on the same object, since callers use
    // the result unchecked.
    if (!owner) owner = gameObject->GetComponent<CandyObj>();
    return owner;
}

GameObject* CandyObjAnim::Picture() {
    // Read afresh on each call rather than cached, so a replaced render is picked up.
    return Owner()->render;
}

// Counts up to the first limit that d lies strictly below: 2.5 gives 3, 3.2 gives 4, and exactly 1
// already gives 2. From 6.5 on no limit fits and the result is 9.
int CandyObjAnim::CheckFallGridNum(float d) {
    static constexpr float kLimits[] = {1, 2, 3, 3.5f, 4, 5, 5.5f, 6.5f};
    int n = 1;
    for (float limit : kLimits) {
        if (d < limit) return n;
        ++n;
    }
    return n;
}

float CandyObjAnim::DropDuration(int type, float d) {
    switch (type) {
        case 2:
            return 0.9f * 0.14f * Stretched(1.05f * d);
        case 3:
            return 0.9f * 0.18f * Stretched(d);
        case 4:
            return 0.9f * 0.18f * Stretched(0.9f * d);
        case 5:
            return kDoorTime;
        case 6:
            return 0.9f * 0.552f * d;
        default:
            // Time grows with the root of the class, not with the distance itself: d = 3.2 is
            // class 4, so 0.234 x 2 = 0.468 s, and every distance within a class takes equally
            // long.
            return 0.9f * 0.26f * std::sqrt(static_cast<float>(CheckFallGridNum(d)));
    }
}

float CandyObjAnim::GetOneTime() const {
    return DataManager::CandySzie / speed - 0.02f;
}

// Puts the picture back to its neutral pose, because a tween stopped halfway would otherwise leave
// it shifted, scaled or turned for the whole move. onShaking is cleared by hand, as the jitter
// that would clear it at its end has just been stopped.
void CandyObjAnim::BeginMove() {
    CandyObj* piece = Owner();
    GameObject* picture = Picture();
    gameObject->localScale = {1, 1, 1};
    Tweens::Kill(gameObject);
    Tweens::Kill(picture);
    picture->localScale = {1, 1, 1};
    picture->localPosition = {};
    picture->localRotation = 0;
    onShaking = false;
    piece->SetTouchEnabled(false);
    piece->candy.State = CandyState::MOVE;
}

void CandyObjAnim::IEDrop(const Vector3& pos, int type) {
    CandyObj* piece = Owner();
    BeginMove();
    // Measured after BeginMove has stopped the old motion, from where the piece stands now, so a
    // fall redirected midway is timed by what is left of it.
    const float d = (pos - gameObject->localPosition).magnitude();
    dropTween = Tweens::LocalMove(gameObject, pos, DropDuration(type, d))
                    .SetEase(DropEase(type))
                    .OnComplete([piece] { piece->DropEnd(); });
}

float CandyObjAnim::TrackDuration(int count) const {
    // At the default speed of 4 a ride covers 5.2 board units a second.
    return DataManager::CandySzie * static_cast<float>(count) / (speed * 1.3f);
}

void CandyObjAnim::IEDrop2(const Vector3& oldPos, const std::vector<Vector3>& path, int count) {
    CandyObj* piece = Owner();
    BeginMove();
    // A ride lands without DropEnd: touch comes back here, and MoveEndStyle picks the landing by
    // mMoveType.
    auto land = [piece] {
        piece->SetTouchEnabled(true);
        piece->candyObjAnim->MoveEndStyle(false);
    };
    // With no points there is nothing to travel, but the piece must still land, or it would stay
    // in MOVE with touch off.
    if (path.empty()) {
        land();
        return;
    }
    // The last segment starts at the point before the last, or at oldPos when the path has a
    // single point.
    const Vector3 from = path.size() > 1 ? path[path.size() - 2] : oldPos;
    const Vector3 last = path.back() - from;
    // The longer axis decides, and a tie counts as horizontal: (-0.7, 0.1) gives lEFT.
    if (std::abs(last.x) >= std::abs(last.y))
        mMoveType = last.x < 0 ? MoveType::lEFT : MoveType::RIGHT;
    else
        mMoveType = last.y < 0 ? MoveType::DOWN : MoveType::UP;
    dropTween = Tweens::Path(gameObject, path, TrackDuration(count), PathType::Linear,
                             PathMode::Full3D, 1, true)
                    .SetEase(Ease::InSine)
                    .OnComplete(land);
}

void CandyObjAnim::MoveEndStyle(bool movestate) {
    CandyObj* piece = Owner();
    GameObject* picture = Picture();
    gameObject->localScale = {1, 1, 1};
    Tweens::Kill(picture);
    picture->localPosition = {};
    onShaking = false;
    piece->candy.State = CandyState::MOVING;
    // A piece that rode a track takes the nudge instead; the column fall, the bounce and the match
    // check below are skipped for it.
    if (mMoveType != MoveType::NONE) {
        RoundMoveEndStyle(movestate);
        return;
    }
    piece->DropEndAnimChangeState(true);
    if (DropController* drop = DropController::Controlle) {
        drop->fallExistingByCol(static_cast<int>(piece->candy.Position.y), 3);
        drop->DropFunctionMerge2();
    }
    // The calls above may already have set this piece moving again or claimed it; a bounce or
    // match check would then disturb that, so the state is read again.
    if (piece->candy.State != CandyState::NONE) return;
    // A piece over several cells lands without the bounce.
    if (piece->shape == 1) PlayBounce();
    if (RemoveControlle* match = RemoveControlle::Controlle) match->Check();
}

// Two hops of the picture, 0.06 and then 0.01 high, 0.26 s in all. The object itself stays on its
// cell, so a match found meanwhile sees the right position.
void CandyObjAnim::PlayBounce() {
    GameObject* picture = Picture();
    Tweens::Sequence()
        .Append(Tweens::LocalMoveY(picture, 0.06f, 0.08f).SetEase(Ease::OutSine))
        .Append(Tweens::LocalMoveY(picture, 0.0f, 0.07f).SetEase(Ease::InSine))
        .Append(Tweens::LocalMoveY(picture, 0.01f, 0.06f).SetEase(Ease::OutSine))
        .Append(Tweens::LocalMoveY(picture, 0.0f, 0.05f).SetEase(Ease::InSine))
        .SetTarget(picture);
}

void CandyObjAnim::RoundMoveEndStyle(bool) {
    CandyObj* piece = Owner();
    GameObject* picture = Picture();
    Vector3 nudge;
    switch (mMoveType) {
        case MoveType::DOWN:
            nudge = {0, -kTrackNudge, 0};
            break;
        case MoveType::UP:
            nudge = {0, kTrackNudge, 0};
            break;
        case MoveType::lEFT:
            nudge = {kTrackNudge, 0, 0};
            break;
        case MoveType::RIGHT:
            nudge = {-kTrackNudge, 0, 0};
            break;
        case MoveType::NONE:
            break;
    }
    // Out and straight back: the way back starts as the way out ends, 0.3 s in all.
    Tweens::Sequence()
        .Append(Tweens::LocalMove(picture, nudge, kTrackNudgeTime))
        .Append(Tweens::LocalMove(picture, {}, kTrackNudgeTime))
        .AppendCallback([piece] {
            // Another rule may have claimed the piece during the nudge; only one still MOVING is
            // released.
            if (piece->candy.State == CandyState::MOVING) piece->DropEndAnimChangeState(true);
        })
        .SetTarget(picture);
}

void CandyObjAnim::MoveTo(const Vector3& pos) {
    CandyObj* piece = Owner();
    piece->candy.State = CandyState::MOVE;
    piece->SetTouchEnabled(false);
    const float distance = (pos - gameObject->localPosition).magnitude();
    // One board unit takes 0.195 s at speed 4. The piece stays in MOVE and out of the finger test
    // until MoveEnd takes over.
    Tweens::LocalMove(gameObject, pos, 0.78f * distance / speed).OnComplete([piece] {
        piece->MoveEnd();
    });
}

Tween CandyObjAnim::Pulse(const Vector3& offset, float scale, bool isSelect) {
    GameObject* picture = Picture();
    // The order is remembered before it is raised and restored by the last callback, 0.18 s later.
    const int order = picture->sortingOrder;
    if (isSelect) picture->sortingOrder = order + kRaisedOrder;
    return Tweens::Sequence()
        .Append(Tweens::LocalMove(picture, offset, kPulseTime))
        .Join(Tweens::Scale(picture, scale, kPulseTime))
        .Append(Tweens::LocalMove(picture, {}, kPulseTime))
        .Join(Tweens::Scale(picture, 1.0f, kPulseTime))
        .AppendCallback([picture, order] { picture->sortingOrder = order; })
        .SetTarget(picture);
}

Tween CandyObjAnim::Exchange(const Vector3& cur, const Vector3& target, bool isSelect) {
    // The picture is a child of the piece, so it needs the offset between the cells, not the
    // target position.
    return Pulse(target - cur, kPulseScale, isSelect);
}

Tween CandyObjAnim::Exchange2(const Vector3&, int type, bool isSelect) {
    static const Vector3 kToward[] = {{0, kBumpDistance, 0},
                                      {0, -kBumpDistance, 0},
                                      {-kBumpDistance, 0, 0},
                                      {kBumpDistance, 0, 0}};
    // A type outside 1 to 4 gives no offset, so the picture pulses in place.
    const Vector3 offset = type >= 1 && type <= 4 ? kToward[type - 1] : Vector3{};
    return Pulse(offset, kPulseScale, isSelect);
}

void CandyObjAnim::PlayRemove() {
    CandyObj* piece = Owner();
    GameObject* picture = Picture();
    const int row = static_cast<int>(piece->candy.Position.x);
    const int col = static_cast<int>(piece->candy.Position.y);
    if (piece->candy.Key != "CHO" && EffectSpawner::spawn)
        EffectSpawner::spawn->PlayRemoveEffect(row, col, piece->candy.CandyType, kRemoveTime);
    // A brief swell, then down to nothing, one step every 0.01 s.
    static constexpr float kSteps[kRemoveSteps] = {1.15f, 0.9f, 0.6f, 0.3f, 0.0f};
    Tween sequence = Tweens::Sequence();
    for (float scale : kSteps) sequence.Append(Tweens::Scale(picture, scale, kRemoveStep));
    sequence
        .AppendCallback([piece] {
            // The cell is read again at the end, and the grid is cleared only if it still holds
            // this piece; otherwise a piece that has since taken the cell would be removed from
            // the grid in its place.
            const int row = static_cast<int>(piece->candy.Position.x);
            const int col = static_cast<int>(piece->candy.Position.y);
            if (BoardGrid::Piece(row, col) == piece) piece->RemoveFromList(row, col);
            piece->DespawnCandy();
        })
        .SetTarget(picture);
}

void CandyObjAnim::Compose() {
    GameObject* picture = Picture();
    Tweens::Sequence()
        .Append(Tweens::Scale(picture, 1.3f, 0.5f))
        .Append(Tweens::Scale(picture, 0.9f, 0.15f))
        .Append(Tweens::Scale(picture, 1.05f, 0.1f))
        .Append(Tweens::Scale(picture, 1.0f, 0.1f))
        .SetTarget(picture);
}

// Moves the picture through count random offsets and then back to its centre. The flag is up from
// the call until the last step ends; it is written through the pointer later, so it must outlive
// the tween, as this component's fields do.
void CandyObjAnim::Jitter(float offset, float step, int count, bool* flag) {
    GameObject* picture = Picture();
    *flag = true;
    Tween sequence = Tweens::Sequence();
    for (int i = 0; i < count; ++i) {
        const Vector3 to{Random::Range(-offset, offset), Random::Range(-offset, offset), 0};
        sequence.Append(Tweens::LocalMove(picture, to, step));
    }
    sequence.Append(Tweens::LocalMove(picture, {}, step))
        .AppendCallback([flag] { *flag = false; })
        .SetTarget(picture);
}

void CandyObjAnim::CCChake() {
    // Four random steps and the return take 0.15 s.
    Jitter(kShakeOffset, kShakeStep, kShakeSteps, &onShaking);
}

void CandyObjAnim::EndLine() {
    Jitter(kShakeOffset, kShakeStep, kShakeSteps, &onShaking);
}

void CandyObjAnim::FourShake() {
    // One step is taken off for the return: 1.0 / 0.03 gives 33, so 32 random steps plus the
    // return last 0.99 s. The lower bound of 1 keeps a shake even for a very short duration.
    const int steps = std::max(1, static_cast<int>(fourShakeDur / kShakeStep) - 1);
    Jitter(fourShakeOffset, kShakeStep, steps, &IsFouronShaking);
}

void CandyObjAnim::Shake2() {
    GameObject* picture = Picture();
    Tweens::Sequence()
        .Append(Tweens::Rotate(picture, 20, 0.07f))
        .Append(Tweens::Rotate(picture, -15, 0.07f))
        .Append(Tweens::Rotate(picture, 0, 0.07f))
        .SetTarget(picture);
}

void CandyObjAnim::PlayBomb1(const Vector3& startPos, const std::vector<CandyObj*>& candies) {
    for (CandyObj* piece : candies) {
        if (!piece || !piece->gameObject->activeInHierarchy()) continue;
        const Vector3 away = piece->gameObject->localPosition - startPos;
        const float length = away.magnitude();
        // A piece exactly at the blast's centre has no direction to go, and the division by length
        // below would fail.
        if (length <= 0) continue;
        // Only a resting piece is marked, so one that is moving or leaving keeps its state through
        // the push.
        if (piece->candy.State == CandyState::NONE) piece->candy.State = CandyState::MOVING;
        GameObject* picture = piece->render;
        Tweens::Sequence()
            .Append(Tweens::LocalMove(picture, away * (kBombPush / length), kBombTime / 2))
            .Append(Tweens::LocalMove(picture, {}, kBombTime / 2))
            .AppendCallback([piece] {
                // A piece claimed for removal or a move during the push is no longer MOVING and
                // must not be set back to NONE.
                if (piece->candy.State == CandyState::MOVING) piece->candy.State = CandyState::NONE;
            })
            .SetTarget(picture);
    }
}

void CandyObjAnim::QPDouble() {
    GameObject* wheel = Owner()->gameObject->Find("wheel");
    // Without a wheel picture the burst is skipped, but its end must still run, because that sets
    // off the blast.
    if (!wheel) {
        EndColorQPEnd();
        return;
    }
    // Stops the endless spin that the "remove" animation started on the wheel, which would fight
    // the turn below.
    Tweens::Kill(wheel);
    // The stage calls come at 0.45, 0.70 and 0.95 s, and the blast follows at 1.10 s.
    Tweens::Sequence()
        .Append(Tweens::Scale(wheel, 1.2f, kQPGatherTime).SetEase(Ease::OutSine))
        .Join(Tweens::Rotate(wheel, -540, kQPGatherTime).SetRelative())
        .AppendCallback([this] { EndGatherQP(); })
        .Append(Tweens::Scale(wheel, 0.85f, kQPDownTime).SetEase(Ease::InSine))
        .AppendCallback([this] { EndColorQPDown(); })
        .Append(Tweens::Scale(wheel, 1.6f, kQPExplodeTime).SetEase(Ease::OutQuad))
        .Join(Tweens::Fade(wheel, 0, kQPExplodeTime))
        .AppendCallback([this] { EndExplodeQP(); })
        .AppendInterval(kQPEndTime)
        .AppendCallback([this] { EndColorQPEnd(); })
        .SetTarget(wheel);
}

void CandyObjAnim::EndGatherQP() {
    PlayQPStage("ColorTop", kQPDownTime);
}

void CandyObjAnim::EndColorQPDown() {
    PlayQPStage("ColorDown", kQPExplodeTime);
}

void CandyObjAnim::EndExplodeQP() {
    // The extra 0.3 s lets this stage's particles outlast the start of the blast.
    PlayQPStage("ColorEnd", kQPEndTime + 0.3f);
}

void CandyObjAnim::EndColorQPEnd() {
    CandyObj* piece = Owner();
    if (SkillController* skills = SkillController::Controlle)
        skills->PDestroyQP(piece->Row(), piece->Col(), false);
}

void CandyObjAnim::PlayQPStage(const std::string& name, float life) {
    EffectSpawner* effects = EffectSpawner::spawn;
    // The stages are only looks; without a spawner the wheel's sequence still runs on to its
    // blast.
    if (!effects) return;
    CandyObj* piece = Owner();
    effects->PlayBreak(name, CandyObj::QPCentre(piece->Row(), piece->Col()),
                       2.5f * DataManager::CandySzie, life);
}
