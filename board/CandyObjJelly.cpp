// The pieces' own end-of-move rules: jelly that spreads over the candies around it and thickens,
// the jelly machine that puts jelly back on a board without any, and the colour-changing candies.
#include <string>
#include <vector>

#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/EffectSpawner.h"
#include "board/TopObj.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"

namespace {

// Below, above, left, right: the order the neighbour lists keep.
constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

constexpr float kWobbleDelay = 0.3f;
// The new jelly swells from this size, a little after the drop flying to it has set off.
constexpr float kAddScaleFrom = 0.3f;
constexpr float kAddDelay = 0.15f;
constexpr float kSkillPunch = 0.18f;
constexpr float kColourPunch = 0.2f;
constexpr float kPunchTime = 0.35f;
constexpr float kMachinePunch = 0.12f;

const char* const kJellySkin = "jelly1";
const char* const kThickJellySkin = "jelly2";

int TypeOf(const std::string& key) {
    return BoardTables::Number(BoardTables::Value(BoardTables::GameObjRow(key), "type"));
}

template <class T>
T* Draw(const std::vector<T*>& list) {
    return list.empty() ? nullptr : list[Random::Range(0, static_cast<int>(list.size()))];
}

// The jelly picture of the piece, made on first use: the skeleton's timing and a sprite that
// follows its skin.
SkeletonAnimation* JellySkeleton(CandyObj& piece) {
    if (!piece.candyJellyObj) {
        GameObject* jelly = GameObject::Create("candyJellyObj", piece.gameObject);
        jelly->sprite = SpriteVisual{};
        jelly->sprite->size = piece.render->sprite->size;
        jelly->sortingOrder = BoardLayers::kCandy;
        jelly->AddComponent<SkeletonAnimation>()->art = "jelly";
        piece.candyJellyObj = jelly;
    }
    piece.candyJellyObj->SetActive(true);
    return piece.candyJellyObj->GetComponent<SkeletonAnimation>();
}

void SetJellySkin(CandyObj& piece, const std::string& skin) {
    SkeletonAnimation* skeleton = JellySkeleton(piece);
    skeleton->SetSkin(skin);
    // The skins are the looks of the two jelly pieces.
    const std::string path = skin == kThickJellySkin ? "Img/candy/GD2" : "Img/candy/GD";
    piece.candyJellyObj->sprite->path = BoardArt::Sprite(path, BoardArt::kPiecePlaceholder);
}

// "add" swells the jelly into place, then it rests on "static".
void PlayJellyAdd(CandyObj& piece, const std::string& skin) {
    SetJellySkin(piece, skin);
    SkeletonAnimation* skeleton = JellySkeleton(piece);
    skeleton->SetAnimation(0, "add", false);
    skeleton->AddAnimation(0, "static", true);
    GameObject* jelly = piece.candyJellyObj;
    Tweens::Kill(jelly);
    jelly->localScale = {kAddScaleFrom, kAddScaleFrom, 1};
    Tweens::Scale(jelly, 1.0f, skeleton->Duration("add") - kAddDelay)
        .SetDelay(kAddDelay)
        .SetEase(Ease::OutBack);
}

// "skill" wobbles the jelly that spreads or thickens its neighbour.
void PlayJellySkill(CandyObj& piece, const std::string& skin) {
    SetJellySkin(piece, skin);
    SkeletonAnimation* skeleton = JellySkeleton(piece);
    skeleton->SetAnimation(0, "skill", false);
    skeleton->AddAnimation(0, "static", true);
    GameObject* jelly = piece.candyJellyObj;
    Tweens::Kill(jelly, true);
    Tweens::PunchScale(jelly, {kSkillPunch, -kSkillPunch, 0}, skeleton->Duration("skill"), 6);
}

void FlyJelly(const CandyObj& from, const CandyObj& to) {
    if (EffectSpawner* effects = EffectSpawner::spawn)
        effects->FlyJelly(from.Row(), from.Col(), to.Row(), to.Col());
}

// Every jelly target shows the jelly pieces now on the board.
void RefreshJellyTargets() {
    int count = 0;
    BoardGrid::ForEachPiece([&count](const CandyObj* piece) { count += piece->IsJellyPiece(); });
    if (PassLevel* level = PassLevel::action) level->refreshTarget(count);
}

}  // namespace

bool CandyObj::IsJellyPiece() const {
    return candy.Key == "GD" || candy.Key == "GD2";
}

bool CandyObj::UnderWoodenBox() const {
    const TopObj* top = BoardGrid::Top(Row(), Col());
    return top && (top->top.Key == "X1" || top->top.Key == "X2");
}

std::vector<CandyObj*> CandyObj::getJelly() const {
    std::vector<CandyObj*> candies;
    for (const auto& step : kNeighbours) {
        const int row = Row() + step[0], col = Col() + step[1];
        CandyObj* piece = BoardGrid::Piece(row, col);
        if (piece && IsPlainColour(piece->candy.CandyType) &&
            piece->candy.State == CandyState::NONE && piece->candy.skillType == SkillType::NONE &&
            !BoardGrid::Top(row, col))
            candies.push_back(piece);
    }
    return candies;
}

std::vector<CandyObj*> CandyObj::getJellyCount() const {
    std::vector<CandyObj*> jellies;
    for (const auto& step : kNeighbours) {
        CandyObj* piece = BoardGrid::Piece(Row() + step[0], Col() + step[1]);
        if (piece && piece->candy.Key == "GD" && !piece->UnderWoodenBox()) jellies.push_back(piece);
    }
    return jellies;
}

void CandyObj::Jelly(int type) {
    if (CandyObj* target = Draw(getJelly())) {
        PlayJellySkill(*this, type == 1 ? kJellySkin : kThickJellySkin);
        target->changetojelly(type);
        FlyJelly(*this, *target);
        SoundController::DelayedPlay("item_wobble_jelly", kWobbleDelay);
    }
    RefreshJellyTargets();
}

void CandyObj::UpJelly() {
    CandyObj* jelly = Draw(getJellyCount());
    if (!jelly) return;
    jelly->changetojelly(2);
    PlayJellySkill(*this, kThickJellySkin);
    SoundController::DelayedPlay("item_wobble_jelly", kWobbleDelay);
}

void CandyObj::JellyMachine() {
    if (CandyObj* target = Draw(getJelly())) {
        target->changetojelly(1);
        FlyJelly(*this, *target);
        Tweens::PunchScale(render, {kMachinePunch, kMachinePunch, 0}, kPunchTime, 4);
        SoundController::DelayedPlay("item_wobble_jelly", kWobbleDelay);
    }
    RefreshJellyTargets();
}

void CandyObj::changetojelly(int type) {
    candy.Key = type == 2 ? "GD2" : "GD";
    candy.CandyType = TypeOf(candy.Key);
    SetLook();
    render->SetActive(false);
    PlayJellyAdd(*this, type == 2 ? kThickJellySkin : kJellySkin);
}

void CandyObj::ShowJellyLook() {
    const bool jelly = IsJellyPiece();
    render->SetActive(!jelly);
    if (!jelly) {
        if (candyJellyObj) candyJellyObj->SetActive(false);
        return;
    }
    SetJellySkin(*this, candy.Key == "GD2" ? kThickJellySkin : kJellySkin);
    JellySkeleton(*this)->SetAnimation(0, "static", true);
}

void CandyObj::PlayJellyRemove() {
    if (!candyJellyObj || !candyJellyObj->activeSelf()) return;
    candyJellyObj->SetActive(false);
    if (EffectSpawner* effects = EffectSpawner::spawn) effects->PlayJellyFX(Row(), Col());
}

void CandyObj::ChangeColorCandy() {
    if (BoardTables::Value(BoardTables::GameObjRow(candy.Key), "specialtype") != "300") return;
    const int row = Row(), col = Col();
    const std::string colour =
        CandySpawner::spawn->RandomCandy2(row, col, ColourKeyOf(candy.CandyType));
    // A spawn list with no other plain colour cannot change it; the draw has logged that.
    if (colour == "CreateError") return;
    if (EffectSpawner* effects = EffectSpawner::spawn) effects->PlaybianseFX(row, col);
    candy.CandyType = TypeOf(colour);
    candy.Key = colour + "_B";
    SetLook();
    Tweens::PunchScale(render, {kColourPunch, kColourPunch, 0}, kPunchTime, 4);
    issuoding = false;
}
