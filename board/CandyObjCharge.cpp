// The charging pieces: the wheel that fills from matches beside its four parts and then fires,
// the colour collector that passes matched colours to the targets, and the two kinds of launcher
// that charge to three and then shoot at candies on the board.
#include <utility>
#include <vector>

#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/BoardRest.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/EffectSpawner.h"
#include "board/SkillController.h"
#include "level/DataManager.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"

namespace {

constexpr int kChargesToReady = 3;
constexpr double kGrowSoundDelay = 0.3;
// A full wheel shows itself for half a second before it waits for the board.
constexpr double kWheelFireWait = 0.5;
constexpr double kWheelPoll = 0.1;
constexpr double kWheelSoundDelay = 0.3;
// The segments each part fills, the first free one of its pair: part 0 fills 1 and 2, part 1
// 3 and 4, part 2 (lower left) 7 and 8, part 3 (lower right) 5 and 6, so they go round.
constexpr int kSegments[4][2] = {{1, 2}, {3, 4}, {7, 8}, {5, 6}};
// Where part 0 lies from each part, in rows and columns; row numbers grow upward.
constexpr int kToAnchor[4][2] = {{0, 0}, {0, -1}, {1, 0}, {1, -1}};
// The wheel spans two cells; its picture is a little smaller so that the frame shows round it.
constexpr float kWheelSize = 1.46f;
constexpr float kSegmentGrowTime = 0.5f;

// The launchers' animation steps and how long each waits for its still form.
struct ChargeStep {
    const char* animation;
    const char* then;
    float fsqAfter;
    float jnfsqAfter;
};
constexpr ChargeStep kChargeSteps[kChargesToReady] = {{"level1", "level1_static", 1.5f, 1.0f},
                                                      {"level2", "level2_static", 1.51f, 1.01f},
                                                      {"level3", "ready", 1.52f, 1.02f}};
constexpr float kFireToEmpty = 0.01f;
constexpr float kJnFireToEmpty = 0.4f;
constexpr int kFsqShots = 4;
constexpr double kFsqStartWait = 0.01;
constexpr double kJnfsqStartWait = 0.1;
constexpr double kShootPoll = 0.01;
constexpr double kFsqRetry = 0.02;
constexpr double kJnfsqRetry = 0.05;
constexpr float kFsqFlight = 0.4f;
constexpr float kJnfsqLeave = 0.17f;
constexpr float kJnfsqFlight = 0.6f;
// How far the second kind's shot arcs above the straight line, in board units.
constexpr float kShotArc = 1.2f;
constexpr float kShotSize = 0.5f;
constexpr float kHitLife = 0.8f;

const std::string& SpecialType(const CandyObj& piece) {
    return BoardTables::Value(BoardTables::GameObjRow(piece.candy.Key), "specialtype");
}

bool IsWheel(const CandyObj& piece) {
    return SpecialType(piece) == "205";
}

// The jelly machine shares the first kind's special type so that a hit leaves it standing, but
// only type 43 charges and shoots.
bool IsLauncher(const CandyObj& piece) {
    const std::string& special = SpecialType(piece);
    return (special == "202" && piece.candy.CandyType == 43) || special == "208";
}

bool IsPlainCandy(const CandyObj& piece) {
    return piece.candy.skillType == SkillType::NONE &&
           BoardTables::Number(
               BoardTables::Value(BoardTables::GameObjRow(piece.candy.Key), "type")) < 7;
}

// The wheel's picture, a child of part 0's object: the piece's own picture stays at its cell
// for the shakes, and the wheel sits at the centre of its four cells.
GameObject* WheelPicture(const CandyObj& piece) {
    return piece.gameObject->Find("wheel");
}

// The launcher's picture for an animation: its charge 0 to 3 or ready.
std::string LauncherPicture(const std::string& key, const std::string& animation) {
    std::string suffix;
    if (animation.rfind("level", 0) == 0 && animation.size() > 5 && animation[5] != '0')
        suffix = std::string("_") + animation[5];
    else if (animation == "ready")
        suffix = "_ready";
    const std::string base = "Img/candy/" + key;
    return BoardArt::Sprite(base + suffix, BoardArt::Sprite(base, BoardArt::kPiecePlaceholder));
}

// Draws an entry of the list by an index from 0 to count - 2, so the last one listed is never
// drawn while there are two or more; with one, that one.
std::pair<int, int> DrawTarget(std::vector<std::pair<int, int>>& cells) {
    const int count = static_cast<int>(cells.size());
    const int index = count >= 2 ? Random::Range(0, count - 1) : 0;
    const std::pair<int, int> cell = cells[index];
    cells.erase(cells.begin() + index);
    return cell;
}

GameObject* MakeShot(const std::string& name, const Vector3& from) {
    EffectSpawner* effects = EffectSpawner::spawn;
    if (!effects || !effects->EffectParent) return nullptr;
    GameObject* shot = GameObject::Create(name, effects->EffectParent);
    shot->localPosition = from;
    shot->sprite = SpriteVisual{};
    shot->sprite->path = BoardArt::Sprite("Img/effect/" + name, BoardArt::kPiecePlaceholder);
    shot->sprite->size = {kShotSize, kShotSize};
    shot->sortingOrder = BoardLayers::kEffect;
    return shot;
}

void PlayHit(const std::string& name, int row, int col) {
    if (EffectSpawner::spawn)
        EffectSpawner::spawn->PlayBreak(name, DataManager::GetPositionByRowCol(row, col),
                                        DataManager::CandySzie, kHitLife);
}

}  // namespace

void CandyObj::SetChargeLook() {
    const bool wheel = IsWheel(*this);
    if (!wheel && !IsLauncher(*this)) return;
    if (!chargeAnim) {
        chargeAnim = gameObject->AddComponent<SkeletonAnimation>();
        chargeAnim->art = wheel ? "QP" : "launcher";
    }
    if (!wheel) {
        render->sprite->path = LauncherPicture(candy.Key, "level0_static");
        return;
    }
    render->SetActive(false);
    GameObject* picture = WheelPicture(*this);
    if (picture && index != 0) GameObject::Destroy(picture);
    if (picture || index != 0) return;
    picture = GameObject::Create("wheel", gameObject);
    picture->localPosition = QPCentre(0, 0) - DataManager::GetPositionByRowCol(0, 0);
    picture->sprite = SpriteVisual{};
    picture->sprite->path = BoardArt::Sprite("Img/candy/QP", BoardArt::kPiecePlaceholder);
    picture->sprite->size = {kWheelSize, kWheelSize};
    picture->sortingOrder = BoardLayers::kCandy;
    for (int n = 1; n <= 8; ++n) {
        GameObject* segment = GameObject::Create("color" + std::to_string(n), picture);
        segment->sprite = SpriteVisual{};
        segment->sprite->path =
            BoardArt::Sprite("Img/candy/QP_" + std::to_string(n), BoardArt::kPiecePlaceholder);
        segment->sprite->size = {kWheelSize, kWheelSize};
        segment->sortingOrder = BoardLayers::kCandy + 1;
        segment->SetActive(false);
    }
}

void CandyObj::PlayCharge(int track, const std::string& animation, bool loop) {
    if (!chargeAnim) return;
    chargeAnim->SetAnimation(track, animation, loop);
    if (GameObject* wheel = WheelPicture(*this)) {
        if (animation.rfind("color", 0) == 0) {
            // A segment fills from the hub outward.
            if (GameObject* segment = wheel->Find(animation)) {
                segment->SetActive(true);
                segment->localScale = {0.2f, 0.2f, 1};
                Tweens::Scale(segment, 1.0f, kSegmentGrowTime).SetEase(Ease::OutBack);
            }
        } else if (animation == "remove") {
            Tweens::Rotate(wheel, -360, 1.0f).SetRelative().SetLoops(-1).SetTarget(wheel);
        }
        return;
    }
    render->sprite->path = LauncherPicture(candy.Key, animation);
    if (animation == "fire" || (animation.rfind("level", 0) == 0 && animation.size() == 6)) {
        // Punches one upon another would leave the picture swollen.
        Tweens::Kill(render);
        render->localScale = {1, 1, 1};
        Tweens::PunchScale(render, {0.25f, 0.25f, 0}, 0.3f);
    }
}

void CandyObj::PlayChargeThen(const std::string& animation, const std::string& then, float after) {
    PlayCharge(0, animation, false);
    StartCoroutine(IEChargeStep(then, after, ++chargeStep), "CandyObj.IEChargeStep");
}

Routine CandyObj::IEChargeStep(std::string then, float after, int step) {
    co_await WaitForSeconds(after);
    // A later charge or shot has its own follow-up.
    if (step != chargeStep) co_return;
    PlayCharge(0, then, true);
    if (then != "ready") co_return;
    if (isFSQReady) StartCoroutine(IEFSQShoot(), "CandyObj.IEFSQShoot");
    if (isJNFSQReady) StartCoroutine(IEJNFSQShoot(), "CandyObj.IEJNFSQShoot");
}

Vector3 CandyObj::QPCentre(int row, int col) {
    const float half = DataManager::CandySzie / 2;
    return DataManager::GetPositionByRowCol(row, col) + Vector3{half, -half, 0};
}

CandyObj* CandyObj::QingPingAnchor() {
    if (index < 0 || index > 3) return nullptr;
    CandyObj* anchor = BoardGrid::Piece(Row() + kToAnchor[index][0], Col() + kToAnchor[index][1]);
    if (!anchor || anchor->index != 0 || anchor->candy.Key != candy.Key) return nullptr;
    return anchor;
}

void CandyObj::qingPing(int part) {
    if (isUseQP) return;
    candy.isProtect = false;
    if (index != 0) {
        if (CandyObj* anchor = QingPingAnchor()) anchor->qingPing(index);
        return;
    }
    if (part < 0 || part > 3 || isQingpingList[part]) return;
    isQingpingList[part] = true;
    for (int segment : kSegments[part]) {
        if (isQingping[segment - 1]) continue;
        isQingping[segment - 1] = true;
        PlayCharge(segment, "color" + std::to_string(segment), false);
        SoundController::DelayedPlay("circle_candy_grow", kGrowSoundDelay);
        break;
    }
    for (bool taken : isQingping)
        if (!taken) return;
    isUseQP = true;
    StartCoroutine(IEUseQP(), "CandyObj.IEUseQP");
}

Routine CandyObj::IEUseQP() {
    candy.State = CandyState::REMOVE;
    co_await WaitForSeconds(kWheelFireWait);
    while (!BoardRest::PiecesMayAct()) co_await WaitForSeconds(kWheelPoll);
    co_await WaitForSeconds(kWheelPoll);
    PlayCharge(0, "remove", true);
    if (SkillController::Controlle) SkillController::Controlle->QPEffect(Row(), Col());
    SoundController::DelayedPlay("circle_candy_wheel", kWheelSoundDelay);
}

void CandyObj::AddCandyFM(const std::string& key) {
    static const std::string kColours = "ABCDEF";
    if (key.size() != 1 || kColours.find(key[0]) == std::string::npos || !PassLevel::action) return;
    PassLevel::action->RemoveTarget(render->position(), Row(), Col(), key + "F", gameObject, 0.1f);
}

void CandyObj::PlayMachineAdd() {
    if (SpecialType(*this) != "200") return;
    Tweens::Kill(render);
    render->localScale = {1, 1, 1};
    Tweens::PunchScale(render, {0.2f, -0.15f, 0}, 0.35f, 6);
}

void CandyObj::AddCandyFSQ() {
    if (isFSQReady || !IsLauncher(*this)) return;
    SoundController::playNow("Candy_launcher_1");
    const ChargeStep& step = kChargeSteps[fsqCount++];
    if (fsqCount == kChargesToReady) {
        fsqCount = 0;
        isFSQReady = true;
    }
    PlayChargeThen(step.animation, step.then, step.fsqAfter);
}

void CandyObj::AddJNFSQ() {
    if (isJNFSQReady) return;
    SoundController::playNow("Candy_launcher_1");
    const ChargeStep& step = kChargeSteps[jnfsqCount++];
    if (jnfsqCount == kChargesToReady) {
        jnfsqCount = 0;
        isJNFSQReady = true;
    }
    PlayChargeThen(step.animation, step.then, step.jnfsqAfter);
}

Routine CandyObj::IEFSQShoot() {
    // With nothing to aim at it starts over, its first wait included.
    for (;;) {
        co_await WaitForSeconds(kFsqStartWait);
        while (!BoardRest::PiecesMayAct()) co_await WaitForSeconds(kShootPoll);
        std::vector<std::pair<int, int>> cells;
        if (PassLevel::action) cells = PassLevel::action->GetSwitchSkillPos_White_List2();
        if (!cells.empty()) {
            for (int shot = 0; shot < kFsqShots && !cells.empty(); ++shot) {
                const auto [row, col] = DrawTarget(cells);
                FSQShoot(BoardGrid::Piece(row, col));
            }
            co_return;
        }
        co_await WaitForSeconds(kFsqRetry);
    }
}

void CandyObj::FSQShoot(CandyObj* target) {
    if (!target) return;
    isFSQReady = false;
    isFSQShooting = true;
    PlayChargeThen("fire", "level0_static", kFireToEmpty);
    SoundController::playNow("Candy_launcher_2");
    target->issuoding = true;
    Ref<CandyObj> aim = target;
    const int row = target->Row(), col = target->Col();
    GameObject* shot = MakeShot("fsq_shot", gameObject->localPosition);
    if (!shot) {
        FSQShootEnd(aim, row, col);
        return;
    }
    Ref<CandyObj> self = this;
    Tweens::Rotate(shot, 360, kFsqFlight);
    Tweens::LocalMove(shot, DataManager::GetPositionByRowCol(row, col), kFsqFlight)
        .SetEase(Ease::InQuad)
        .OnComplete([self, aim, shot, row, col] {
            GameObject::Destroy(shot);
            if (self) self->FSQShootEnd(aim, row, col);
        });
}

void CandyObj::FSQShootEnd(Ref<CandyObj> target, int row, int col) {
    isFSQShooting = false;
    CandyObj* piece = BoardGrid::Piece(row, col);
    if (piece && IsPlainCandy(*piece) && piece->candy.Key != "B") {
        PlayHit("par_star", row, col);
        piece->candy.Key = "B";
        piece->candy.CandyType = 2;
        piece->SetLook();
    }
    if (target) target->issuoding = false;
}

Routine CandyObj::IEJNFSQShoot() {
    // With nothing to aim at it starts over, its first wait included.
    for (;;) {
        co_await WaitForSeconds(kJnfsqStartWait);
        while (!BoardRest::PiecesMayAct()) co_await WaitForSeconds(kShootPoll);
        std::vector<std::pair<int, int>> cells;
        if (PassLevel::action) cells = PassLevel::action->GetSwitchSkillPos_White_List3();
        if (!cells.empty()) {
            const int shots = candy.Key == "JNFSQ1" ? 1 : candy.Key == "JNFSQ2" ? 2 : 3;
            for (int shot = 0; shot < shots && !cells.empty(); ++shot) {
                const auto [row, col] = DrawTarget(cells);
                JNFSQShoot(BoardGrid::Piece(row, col));
            }
            co_return;
        }
        co_await WaitForSeconds(kJnfsqRetry);
    }
}

void CandyObj::JNFSQShoot(CandyObj* target) {
    if (!target) return;
    isJNFSQReady = false;
    isJNFSQShooting = true;
    PlayChargeThen("fire", "level0_static", kJnFireToEmpty);
    target->issuoding = true;
    SoundController::playNow("Candy_launcher_2");
    Ref<CandyObj> aim = target;
    const int row = target->Row(), col = target->Col();
    GameObject* shot = MakeShot("jnfsq_shot", gameObject->localPosition);
    if (!shot) {
        JNFSQShootEnd(aim, row, col);
        return;
    }
    shot->SetActive(false);
    const Vector3 from = gameObject->localPosition;
    const Vector3 to = DataManager::GetPositionByRowCol(row, col);
    const Vector3 top = (from + to) * 0.5f + Vector3{0, kShotArc, 0};
    Tweens::Sequence()
        .AppendInterval(kJnfsqLeave)
        .AppendCallback([shot] { shot->SetActive(true); })
        .Append(Tweens::Path(shot, {top, to}, kJnfsqFlight, PathType::CatmullRom, PathMode::Full3D,
                             10, true)
                    .SetEase(Ease::InOutSine))
        .Join(Tweens::Rotate(shot, 540, kJnfsqFlight))
        .AppendCallback([self = Ref<CandyObj>(this), aim, shot, row, col] {
            GameObject::Destroy(shot);
            if (self) self->JNFSQShootEnd(aim, row, col);
        })
        .SetTarget(shot);
}

void CandyObj::JNFSQShootEnd(Ref<CandyObj> target, int row, int col) {
    CandyObj* piece = BoardGrid::Piece(row, col);
    // A candy on its way somewhere keeps its state; only one at rest becomes a special.
    if (piece && IsPlainCandy(*piece) && piece->candy.State == CandyState::NONE) {
        PlayHit("par_hit", row, col);
        const int r = Random::Range(0, 300);
        const SkillType kind = r <= 99    ? SkillType::H_SKILL
                               : r <= 199 ? SkillType::V_SKILL
                                          : SkillType::T_SKILL;
        piece->ChangeToSkill(kind, false, false, true);
    }
    if (target) target->issuoding = false;
    isJNFSQShooting = false;
}
