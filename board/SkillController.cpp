/*
 * Carries out the blasts of special candies. FireSkill picks the blast from the piece's skillType:
 * lines and diagonals go through Sweep, small areas through TakeCells or PDestroyL, and colour
 * bombs through a coroutine that sends lights and then clears the colour. These passes first
 * collect the pieces CheckRemove allows and destroy them afterwards, so a removal does not change
 * what the same pass collects. A laying flag travels along, on from the start only if the firing
 * cell holds a PDB barrier. Collected pieces score as they are destroyed, and a bubble can show
 * the sum.
 */
#include "board/SkillController.h"

#include <algorithm>
#include <cstdlib>

#include "board/BarrierObj.h"
#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/EffectSpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "level/CalcScore.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "profile/SoundController.h"

namespace {

constexpr int kLineSoundGuardMs = 300;
constexpr float kEnlargeScale = 1.5f;
constexpr float kEnlargeTime = 0.6f;
// The double bomb's rings go three steps apart.
constexpr int kRingStep = 3;
constexpr float kDoubleBombWait = 3.4f;
constexpr float kPlayLongDelay = 1.0f;
// A candy's glow after the colour bomb's light reaches it; the colour clears meanwhile.
constexpr float kTargetGlow = 0.6f;

bool IsColourBomb(const CandyObj* obj) {
    return obj->candy.skillType == SkillType::C_SKILL;
}

// Another blast took the piece while this one was resolving.
bool IsLeaving(const CandyObj* obj) {
    return obj->candy.State == CandyState::REMOVING || obj->candy.State == CandyState::REMOVEEND;
}

// Such a piece is still taken itself. WalkRay ends the ray there, while PDestroyL drops only the
// rest of the current row.
bool StopsBlast(const CandyObj* obj) {
    return BoardTables::Value(BoardTables::GameObjRow(obj->candy.Key), "specialtype") == "400";
}

// Each piece a blast takes scores at once; the blast's bubble adds the sum once more. The line
// blasts, the area blasts and the cleaning each award through their own rule of CalcScore.
int LineTaken() {
    CalcScore::SkillKillOneCandy();
    return CalcScore::iSkillKillCandy;
}

int AreaTaken() {
    CalcScore::KillCandyCombo(CalcScore::iSkillKillCandy);
    return CalcScore::iSkillKillCandy;
}

int CleanTaken() {
    CalcScore::KillOneCandy();
    return CalcScore::iCandyBase;
}

// These kinds run the same coroutine as the plain colour bomb, but OnLightArrived turns the
// candies they reach into specials, and ClearColour numbers their removals one after another.
bool IsCombinationBomb(SkillType kind) {
    return kind == SkillType::RANDOM_C_H_V_SKILL || kind == SkillType::T_C_SKILL ||
           kind == SkillType::L_C_SKILL;
}

void RaiseSkillChallenge() {
    DataManager::SetChallenge("skill", 1);
}

// While a blast lays barriers, it lays them only as long as the pieces passed can take one.
void MarkLaying(const SkillController& skills, CandyObj* obj, bool& laying) {
    // The flag belongs to the caller and, once off, stays off for the rest of that walk: if the
    // third of five pieces cannot take a barrier, only the first two are marked.
    if (laying && !skills.isCanLaying(obj)) laying = false;
    if (laying) obj->candy.islaying = true;
}

}  // namespace

// Returns true only for the colour bomb and its combinations, whose coroutine destroys the firing
// piece itself at its end. False covers every other kind, including the enlarged blasts that go
// off only after their picture has grown, and a kind that has no blast.
bool SkillController::FireSkill(CandyObj* obj) {
    Candy& candy = obj->candy;
    const int row = obj->Row(), col = obj->Col();
    const int type = candy.CandyType;
    // Read once, before any piece is destroyed. Only the barrier under the firing piece decides
    // whether the blast lays; barriers met further along do not switch laying on.
    const bool laying = HasLayingBarrier(row, col);
    const int height = BoardGrid::Height();
    const int width = BoardGrid::Width();
    EffectSpawner* effects = EffectSpawner::spawn;

    switch (candy.skillType) {
        case SkillType::H_SKILL:
            PDestroyRow(row, col, -1, true, laying, true);
            break;
        case SkillType::V_SKILL:
            PDestroyCollumn(row, col, -1, true, laying, true);
            break;
        case SkillType::CROSS_SKILL:
            RaiseSkillChallenge();
            PDestroyRow(row, col, -1, true, laying, true);
            // The row sweep before this one already asked for a bubble, so this one does not. The
            // pieces of the column still score one by one in DisposeLine.
            PDestroyCollumn(row, col, -1, true, laying, false);
            break;
        case SkillType::METER_SKILL:
            RaiseSkillChallenge();
            PDestroyRow(row, col, -1, true, laying, true);
            PDestroyCollumn(row, col, -1, true, laying, false);
            PDestroyT(row, col, -1, laying, false);
            break;
        case SkillType::H3_SKILL:
            RaiseSkillChallenge();
            SoundController::play("line_blast", kLineSoundGuardMs);
            // Moves the centre line inward so that all three rows lie on the board: with a height
            // of 9, row 0 becomes 1 and row 8 becomes 7. The inner max keeps the upper bound at 1
            // or more, since std::clamp requires that the bounds are not reversed.
            PDestroy3H(std::clamp(row, 1, std::max(1, height - 2)), col, type, laying);
            break;
        case SkillType::V3_SKILL:
            RaiseSkillChallenge();
            PDestroy3V(row, std::clamp(col, 1, std::max(1, width - 2)), type, laying);
            break;
        case SkillType::CROSS_H3_SKILL:
            RaiseSkillChallenge();
            PDestroy3HV(row, col, type, laying);
            break;
        case SkillType::L_SKILL:
            SoundController::playNow("wrapped_explosion");
            PDestroyL(row, col, type, laying);
            break;
        case SkillType::T_SKILL:
            SoundController::playNow("striped_cross_1");
            PDestroyT(row, col, -1, laying, true);
            break;
        case SkillType::X_5_SKILL:
            RaiseSkillChallenge();
            SoundController::play("skill_x", kLineSoundGuardMs);
            if (effects) effects->PlayImpulse(row, col, "l_x");
            PDestroySmallX(row, col, type, laying);
            break;
        case SkillType::C_5_SKILL:
            RaiseSkillChallenge();
            SoundController::playNow("skill_x");
            if (effects) effects->PlayImpulse(row, col, "l_s");
            PDestroyCL(row, col, type, laying);
            break;
        case SkillType::F_SKILL:
            SoundController::playNow("skill_x");
            if (effects) effects->PlayImpulse(row, col, "l_s");
            PDestroyCL(row, col, type, laying);
            break;
        case SkillType::C_C_SKILL:
            PDestroyCC(row, col, laying);
            break;
        default:
            if (candy.skillType != SkillType::C_SKILL && !IsCombinationBomb(candy.skillType))
                return false;
            SoundController::playNow("skill_c_match");
            // A bomb set off by another blast has no partner to take a colour from.
            if (candy.CandyType == 100) candy.CandyType = obj->GetRandType();
            StartCoroutine(PDestroyC(row, col, candy.CandyType, candy.skillType, laying),
                           "SkillController.PDestroyC");
            return true;
    }
    return false;
}

// A piece can be taken only if it exists, is in a state before CHANGE, is not protected and has a
// table row that allows removal by skills. PDestroyL, TakeCells and the colour walks ask about
// cells without testing the board's bounds first, so they rely on BoardGrid::Piece to answer for
// those as well.
bool SkillController::CheckRemove(int row, int col) const {
    const CandyObj* obj = BoardGrid::Piece(row, col);
    if (!obj) return false;
    if (static_cast<int>(obj->candy.State) >= static_cast<int>(CandyState::CHANGE)) return false;
    if (obj->candy.isProtect) return false;
    return BoardTables::Flag(BoardTables::GameObjRow(obj->candy.Key), "removebyskill");
}

// Called for cells that a line or area walk could not take, so the blast can still act on the top
// piece there. The colour blasts skip such cells without this step.
void SkillController::HitPipeLock(int row, int col) const {
    TopObj* top = BoardGrid::Top(row, col);
    if (!top) return;
    const std::string& key = top->top.Key;
    if (key == "bgdj1" || key == "bgdj2" || key == "bgdj3") top->RemoveTopBySuo();
}

// The piece must be of a plain colour, and a top piece over it, if there is one, must have the
// downremove flag in its table row.
bool SkillController::isCanLaying(const CandyObj* obj) const {
    if (!IsPlainColour(obj->candy.CandyType)) return false;
    const TopObj* top = BoardGrid::Top(obj->Row(), obj->Col());
    return !top || BoardTables::Flag(BoardTables::GameTopRow(top->top.Key), "downremove");
}

// One cell is enough: the answer is true as soon as obj or a piece from either list stands on a
// PDB barrier.
bool SkillController::isCanLaying1(const CandyObj* obj, const std::vector<CandyObj*>& lCol,
                                   const std::vector<CandyObj*>& lRow) const {
    auto under = [this](const CandyObj* o) { return HasLayingBarrier(o->Row(), o->Col()); };
    return under(obj) || std::any_of(lCol.begin(), lCol.end(), under) ||
           std::any_of(lRow.begin(), lRow.end(), under);
}

bool SkillController::HasLayingBarrier(int row, int col) const {
    const BarrierObj* barrier = BoardGrid::Barrier(row, col);
    return barrier && barrier->barrier.Key == "PDB";
}

void SkillController::LayBarrier(int row, int col) {
    GribSpawner* grib = GribSpawner::spawn;
    // The bounds test has to come before the barrier lookup and before the write into BarrierArray
    // below. A cell that already has a barrier, of whatever key, keeps it.
    if (!grib || !BoardGrid::Contains(row, col) || BoardGrid::Barrier(row, col)) return;
    auto* item = GameObject::Create("Barrier", grib->BarrierParent)->AddComponent<BarrierObj>();
    item->InitBarrier(row, col, "PDB");
    grib->BarrierArray[row][col] = item;
}

int SkillController::ColourOf(int row, int col, int type) const {
    // A type of -1 asks for the colour of the piece in the centre, and the result stays -1 if that
    // cell is empty. Callers resolve it before they destroy anything, while the centre piece can
    // still be read.
    if (type != -1) return type;
    const CandyObj* own = BoardGrid::Piece(row, col);
    return own ? own->candy.CandyType : -1;
}

void SkillController::DestroyOwnCell(int row, int col, bool islaying) {
    CandyObj* own = BoardGrid::Piece(row, col);
    if (!own) return;
    if (islaying) own->candy.islaying = true;
    // The firing special is leaving or protected by now, so it stays out; a special in the centre
    // line of a three-line blast is taken and goes off in turn.
    if (CheckRemove(row, col)) own->Destroy();
}

void SkillController::WalkRay(int row, int col, int dr, int dc, bool islaying,
                              std::vector<CandyObj*>& out) const {
    // Counts the pieces taken, not the distance. If the cells at distances 1 and 3 can be taken
    // and the one at 2 cannot, they get RemoveIndex 1 and 2. A cell that cannot be taken is passed
    // over and does not end the ray.
    int k = 0;
    bool laying = islaying;
    for (int r = row + dr, c = col + dc;
         r >= 0 && c >= 0 && r < BoardGrid::Height() && c < BoardGrid::Width(); r += dr, c += dc) {
        if (!CheckRemove(r, c)) {
            HitPipeLock(r, c);
            continue;
        }
        CandyObj* obj = BoardGrid::Piece(r, c);
        obj->candy.RemoveIndex = static_cast<float>(++k);
        out.push_back(obj);
        MarkLaying(*this, obj, laying);
        if (StopsBlast(obj)) break;
    }
}

int SkillController::DisposeLine(const std::vector<CandyObj*>& list, int type) {
    int points = 0;
    for (CandyObj* obj : list) {
        Candy& candy = obj->candy;
        // A piece may have started to leave since it was collected; going on would score it again.
        if (IsLeaving(obj)) continue;
        // Gives a bomb caught in the blast the blast's own colour. When it fires, FireSkill then
        // finds a type other than 100 and clears that colour instead of drawing a random one.
        if (IsColourBomb(obj) && IsPlainColour(type)) candy.CandyType = type;
        // CheckRemove kept protected pieces out of the list, so this catches protection gained
        // since then. The piece stays, and its place in the removal order is taken back.
        if (candy.isProtect) {
            candy.RemoveIndex = 0;
            continue;
        }
        candy.State = CandyState::NONE;
        candy.isSkillRemove = true;
        obj->removeBySkillKey = ColourKeyOf(type);
        obj->Destroy();
        points += LineTaken();
    }
    return points;
}

int SkillController::DisposeCandiesL(const std::vector<CandyObj*>& list, int type) {
    int points = 0;
    for (CandyObj* obj : list) {
        Candy& candy = obj->candy;
        if (IsColourBomb(obj) && IsPlainColour(type)) candy.CandyType = type;
        // Stricter than DisposeLine: a piece in any state but NONE is left out here, whereas
        // DisposeLine skips just the two leaving states and resets the others to NONE.
        if (candy.State != CandyState::NONE || candy.isProtect) continue;
        candy.isSkillRemove = true;
        obj->removeBySkillKey = ColourKeyOf(type);
        obj->Destroy();
        points += AreaTaken();
    }
    return points;
}

void SkillController::ShowScore(int row, int col, int points, int type) {
    // A blast that took nothing shows no bubble. The pieces' own scores were awarded during the
    // disposal, so a missing spawner does not affect them.
    if (points > 0 && EffectSpawner::spawn)
        EffectSpawner::spawn->CreateScoreBubble(row, col, points, type);
}

void SkillController::PlayLineBlast(int row, int col, const char* impulse) {
    SoundController::play("line_blast", kLineSoundGuardMs);
    if (impulse && EffectSpawner::spawn) EffectSpawner::spawn->PlayImpulse(row, col, impulse);
}

void SkillController::Sweep(int row, int col, int type, bool islaying, bool showscore,
                            std::span<const Step> rays) {
    // The colour is settled first because DestroyOwnCell may take the piece it is read from. All
    // rays are then collected before any of their pieces is destroyed, and each ray starts with
    // its own count and its own laying flag, so a piece that ends laying on one side does not end
    // it on the other.
    type = ColourOf(row, col, type);
    DestroyOwnCell(row, col, islaying);
    std::vector<CandyObj*> list;
    for (const Step& ray : rays) WalkRay(row, col, ray.dr, ray.dc, islaying, list);
    const int points = DisposeLine(list, type);
    if (showscore) ShowScore(row, col, points, type);
}

void SkillController::PDestroyRow(int x, int y, int type, bool isPlayEffect, bool islaying,
                                  bool showscore) {
    // PDestroy3HV does not shift its centre away from the edge, so at row 0 it asks for row -1,
    // which ends here without sound or removal.
    if (x < 0 || x >= BoardGrid::Height()) return;
    static constexpr Step kSides[] = {{0, -1}, {0, 1}};
    PlayLineBlast(x, y, isPlayEffect ? "h" : nullptr);
    Sweep(x, y, type, islaying, showscore, kSides);
}

void SkillController::PDestroyCollumn(int x, int y, int type, bool isPlayEffect, bool islaying,
                                      bool showscore) {
    // The same guard for columns: with a centre in column 0, the first of the three columns is -1
    // and is dropped.
    if (y < 0 || y >= BoardGrid::Width()) return;
    static constexpr Step kSides[] = {{-1, 0}, {1, 0}};
    PlayLineBlast(x, y, isPlayEffect ? "v" : nullptr);
    Sweep(x, y, type, islaying, showscore, kSides);
}

void SkillController::PDestroyT(int row, int col, int type, bool islaying, bool showscore) {
    static constexpr Step kDiagonals[] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    PlayLineBlast(row, col, "x");
    Sweep(row, col, type, islaying, showscore, kDiagonals);
}

std::string SkillController::SpecialPicture(int type, const char* suffix) const {
    return BoardArt::Sprite(std::string("Img/candy/") + ColourKeyOf(type) + suffix,
                            BoardArt::kPiecePlaceholder);
}

void SkillController::Enlarge(int row, int col, const std::string& picture,
                              std::function<void()> then) {
    // The game stays in WAITREMOVE for the 0.6 seconds the picture grows, and the blast itself
    // waits in the callback.
    if (GameLogic::action) GameLogic::action->mGameState = GameState::WAITREMOVE;
    GameObject* parent = EffectSpawner::spawn ? EffectSpawner::spawn->EffectParent : nullptr;
    GameObject* look = GameObject::Create("SkillEnlarge", parent);
    look->localPosition = DataManager::GetPositionByRowCol(row, col);
    look->sprite = SpriteVisual{};
    look->sprite->path = picture;
    look->sprite->size = {DataManager::CandySzie, DataManager::CandySzie};
    look->sortingOrder = BoardLayers::kEffect;
    Tweens::Scale(look, kEnlargeScale, kEnlargeTime)
        .SetEase(Ease::OutQuad)
        .OnComplete([look, then = std::move(then)] {
            // The state must be released before the continuation runs. PDestroy3HV starts a second
            // Enlarge from inside it, which sets WAITREMOVE again; a release afterwards would wipe
            // that out while the second picture is still growing.
            if (GameLogic::action) GameLogic::action->mGameState = GameState::NONE;
            GameObject::Destroy(look);
            then();
        });
}

void SkillController::PDestroy3H(int row, int col, int type, bool islaying) {
    // Colour and laying are fixed when the skill fires, but the pieces are looked up when the
    // growth ends, so the blast takes what is on the board by then. Each row is a sweep of its
    // own, and only the first asks for a bubble.
    Enlarge(row, col, SpecialPicture(type, "_H"), [this, row, col, type, islaying] {
        for (int i = 0; i < 3; ++i) PDestroyRow(row - 1 + i, col, type, false, islaying, i == 0);
    });
}

void SkillController::PDestroy3V(int row, int col, int type, bool islaying) {
    Enlarge(row, col, SpecialPicture(type, "_V"), [this, row, col, type, islaying] {
        for (int i = 0; i < 3; ++i)
            PDestroyCollumn(row, col - 1 + i, type, false, islaying, i == 0);
    });
}

void SkillController::PDestroy3HV(int row, int col, int type, bool islaying) {
    // Runs in two stages: the three rows go after the first growth, at 0.6 seconds, and the three
    // columns after a second one, at about 1.2 seconds. The columns therefore act on the board as
    // the rows have left it.
    Enlarge(row, col, SpecialPicture(type, "_L"), [this, row, col, type, islaying] {
        for (int i = 0; i < 3; ++i) PDestroyRow(row - 1 + i, col, type, false, islaying, i == 0);
        Enlarge(row, col, SpecialPicture(type, "_T"), [this, row, col, type, islaying] {
            for (int i = 0; i < 3; ++i)
                PDestroyCollumn(row, col - 1 + i, type, false, islaying, i == 0);
        });
    });
}

void SkillController::PDestroyL(int row, int col, int type, bool islaying) {
    if (EffectSpawner::spawn) EffectSpawner::spawn->PlayImpulse(row, col, "aoe");
    type = ColourOf(row, col, type);
    std::vector<CandyObj*> list;
    // One flag serves the whole block, unlike the rays of Sweep: the first piece that cannot take
    // a barrier ends laying for all the cells after it, in later rows too.
    bool laying = islaying;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (r == row && c == col) continue;
            if (!CheckRemove(r, c)) {
                HitPipeLock(r, c);
                continue;
            }
            CandyObj* obj = BoardGrid::Piece(r, c);
            // The neighbours all share index 0, where TakeCells would number them one after
            // another.
            obj->candy.RemoveIndex = 0;
            list.push_back(obj);
            MarkLaying(*this, obj, laying);
            if (StopsBlast(obj)) break;
        }
    }
    const int points = DisposeCandiesL(list, type);
    // Has to follow the disposal: ShakeRing picks up only pieces whose state is still NONE, so
    // those already on their way out do not shake.
    ShakeRing(row, col);
    ShowScore(row, col, points, type);
}

void SkillController::ShakeRing(int row, int col) {
    std::vector<CandyObj*> ring;
    for (int r = row - 2; r <= row + 2; ++r)
        for (int c = col - 2; c <= col + 2; ++c)
            if (CandyObj* obj = BoardGrid::Piece(r, c); obj && obj->candy.State == CandyState::NONE)
                ring.push_back(obj);
    // PlayBomb1 needs some animator to run on. The centre's is preferred; if the centre is empty
    // or has none, the first one found in the ring serves, and without any there is no shake.
    CandyObj* centre = BoardGrid::Piece(row, col);
    CandyObjAnim* anim = centre && centre->candyObjAnim ? centre->candyObjAnim : nullptr;
    for (size_t i = 0; !anim && i < ring.size(); ++i) anim = ring[i]->candyObjAnim;
    if (anim) anim->PlayBomb1(DataManager::GetPositionByRowCol(row, col), ring);
}

void SkillController::TakeCells(int row, int col, std::span<const Step> cells, int type,
                                bool islaying) {
    type = ColourOf(row, col, type);
    std::vector<CandyObj*> list;
    bool laying = islaying;
    // The order of the cell table is the order of removal, and skipped cells use up no number: in
    // the block of PDestroyCL, if the second cell cannot be taken, the third gets index 2.
    // StopsBlast is not asked here, so such a piece does not shorten the list.
    int k = 0;
    for (const Step& cell : cells) {
        const int r = row + cell.dr, c = col + cell.dc;
        if (!CheckRemove(r, c)) {
            HitPipeLock(r, c);
            continue;
        }
        CandyObj* obj = BoardGrid::Piece(r, c);
        obj->candy.RemoveIndex = static_cast<float>(++k);
        list.push_back(obj);
        MarkLaying(*this, obj, laying);
    }
    ShowScore(row, col, DisposeCandiesL(list, type), type);
}

void SkillController::PDestroySmallX(int row, int col, int type, bool islaying) {
    static constexpr Step kDiagonals[] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    TakeCells(row, col, kDiagonals, type, islaying);
}

void SkillController::PDestroyCL(int row, int col, int type, bool islaying) {
    // From the lowest row upward, each row from left to right.
    static constexpr Step kBlock[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                      {0, 1},   {1, -1}, {1, 0},  {1, 1}};
    TakeCells(row, col, kBlock, type, islaying);
}

Routine SkillController::PDestroyC(int row, int col, int type, SkillType skillType, bool islaying) {
    DataManager::SetChallenge("usecai", 1);
    // The bomb may be gone by the time a wait ends, so it is held through a Ref and asked for
    // again at the end. The parameters are taken by value and live in the coroutine's frame, so
    // they stay valid across the waits.
    Ref<CandyObj> bomb = BoardGrid::Piece(row, col);
    if (EffectSpawner::spawn)
        EffectSpawner::spawn->PlayParticularParticle("ColorStart", row, col,
                                                     static_cast<float>(kColourStartWait), type);
    if (bomb && bomb->render)
        Tweens::Rotate(bomb->render, 360, static_cast<float>(kColourStartWait));
    co_await WaitForSeconds(kColourStartWait);

    SendLights(row, col, type, skillType);
    co_await WaitForSeconds(kColourClearWait);

    // Looks for the colour afresh instead of using the pieces the lights were sent to, so candies
    // whose light never landed are cleared as well.
    ClearColour(row, col, type, skillType, islaying);
    if (CandyObj* self = bomb.get()) {
        // The kind is cleared before Destroy so that the bomb leaves as an ordinary piece and does
        // not set off its blast a second time.
        self->candy.skillType = SkillType::NONE;
        self->candy.isSkillRemove = true;
        self->candy.State = CandyState::NONE;
        self->Destroy();
    }
}

void SkillController::SendLights(int row, int col, int type, SkillType skillType) {
    const Vector3 from = DataManager::GetPositionByRowCol(row, col);
    // The bomb glows on while its lights are out, until the colour clears.
    if (EffectSpawner::spawn)
        EffectSpawner::spawn->PlayParticularParticle("ColorTop", row, col,
                                                     static_cast<float>(kColourClearWait), type);
    // Walks outward in square rings. The max test keeps only the border of each square: at d = 2
    // the square has 25 cells, the inner 9 are passed over and 16 remain. The bomb's own cell, d =
    // 0, is left out.
    for (int d = 0; d <= kColourReach; ++d) {
        for (int c = col - d; c <= col + d; ++c) {
            for (int r = row - d; r <= row + d; ++r) {
                if (std::max(std::abs(r - row), std::abs(c - col)) != d || d == 0) continue;
                if (!CheckRemove(r, c)) continue;
                CandyObj* obj = BoardGrid::Piece(r, c);
                // The mark keeps a candy from getting a second light, for example from another
                // colour bomb that is running at the same time. ClearColour takes it off again.
                if (obj->candy.CandyType != type || obj->candy.isSelectC) continue;
                obj->candy.isSelectC = true;
                // The flight time grows with the ring, so nearer candies are reached first.
                SendLight(obj, from, kLightTime + kLightRingStep * static_cast<float>(d), type,
                          skillType);
            }
        }
    }
}

void SkillController::SendLight(CandyObj* target, const Vector3& from, float time, int type,
                                SkillType skillType) {
    GameObject* parent = EffectSpawner::spawn ? EffectSpawner::spawn->EffectParent : nullptr;
    GameObject* light = GameObject::Create("ColourLight", parent);
    light->localPosition = from;
    light->sprite = SpriteVisual{};
    light->sprite->path = BoardArt::Sprite("Img/effect/light", "");
    light->sprite->size = {0.4f, 0.4f};
    light->sortingOrder = BoardLayers::kEffect;
    // The target can vanish while the light is in flight, so the callback asks the Ref first; the
    // light object is destroyed either way. The end point is read now, and a candy that moves
    // later is not followed.
    Ref<CandyObj> ref = target;
    Tweens::LocalMove(light, target->gameObject->localPosition, time)
        .SetEase(Ease::Linear)
        .OnComplete([this, light, ref, type, skillType] {
            GameObject::Destroy(light);
            if (CandyObj* obj = ref.get()) OnLightArrived(obj, type, skillType);
        });
}

void SkillController::OnLightArrived(CandyObj* target, int type, SkillType skillType) {
    Candy& candy = target->candy;
    // The candy may have changed colour or begun to leave during the flight; the light then has no
    // effect on it.
    if (candy.CandyType != type || IsLeaving(target)) return;
    if (skillType == SkillType::C_SKILL) {
        // Each candy the light reaches lights up in its colour and trembles until it clears.
        if (EffectSpawner::spawn)
            EffectSpawner::spawn->PlayParticularParticle("ColorTarget", target->Row(),
                                                         target->Col(), kTargetGlow, type);
        if (target->candyObjAnim) target->candyObjAnim->CCChake();
        return;
    }
    // A candy that is already a special keeps its kind; only plain ones are turned.
    if (candy.skillType != SkillType::NONE) return;
    SkillType kind = SkillType::NONE;
    if (skillType == SkillType::RANDOM_C_H_V_SKILL)
        kind = Random::Range(1, 10) < 6 ? SkillType::V_SKILL : SkillType::H_SKILL;
    else if (skillType == SkillType::T_C_SKILL)
        kind = SkillType::T_SKILL;
    else if (skillType == SkillType::L_C_SKILL)
        kind = SkillType::L_SKILL;
    if (kind == SkillType::NONE) return;
    target->ChangeToSkill(kind, false, false, true);
    // Tells ClearColour that this special was made by the bomb, so it does not set isSkillRemove
    // on it.
    candy.isChangToSkillByC = true;
}

void SkillController::ClearColour(int row, int col, int type, SkillType skillType, bool islaying) {
    // Collected in full before the first Destroy, column by column from the left. Laying follows
    // that order too, so it ends at the first piece that cannot take a barrier, not at a given
    // distance from the bomb.
    std::vector<CandyObj*> list;
    bool laying = islaying;
    for (int c = col - kColourReach; c <= col + kColourReach; ++c) {
        for (int r = row - kColourReach; r <= row + kColourReach; ++r) {
            if ((r == row && c == col) || !CheckRemove(r, c)) continue;
            CandyObj* obj = BoardGrid::Piece(r, c);
            if (obj->candy.CandyType != type) continue;
            list.push_back(obj);
            MarkLaying(*this, obj, laying);
        }
    }
    int k = 0, points = 0;
    for (CandyObj* obj : list) {
        Candy& candy = obj->candy;
        // The list was built before any removal, so pieces that became protected or began to leave
        // since then are passed over without scoring.
        if (candy.isProtect || IsLeaving(obj)) continue;
        candy.isSelectC = false;
        if (!candy.isChangToSkillByC) {
            candy.isSkillRemove = true;
            // Set only for plain candies. A special of the same colour gets isSkillRemove alone.
            if (candy.skillType == SkillType::NONE) candy.isSkillRemoveC = true;
        }
        // With a combination the pieces are numbered 1, 2, 3 and so on, in list order. For the
        // plain colour bomb the index is left as it was.
        if (IsCombinationBomb(skillType)) candy.RemoveIndex = static_cast<float>(++k);
        obj->Destroy();
        points += AreaTaken();
    }
    ShowScore(row, col, points, type);
}

void SkillController::PDestroyCC(int row, int col, bool islaying) {
    DataManager::SetChallenge("usecai", 2);
    // Shared by all rings and walked from the inside out: a piece near the centre that cannot take
    // a barrier ends laying for the rings beyond it as well.
    bool laying = islaying;
    int points = 0;
    for (int d = 1; d <= kColourReach; ++d) {
        for (int c = col - d; c <= col + d; ++c) {
            for (int r = row - d; r <= row + d; ++r) {
                if (std::max(std::abs(r - row), std::abs(c - col)) != d) continue;
                if (!CheckRemove(r, c)) continue;
                CandyObj* obj = BoardGrid::Piece(r, c);
                Candy& candy = obj->candy;
                // The whole ring gets one index, three apart from the next: ring 1 gets 3, ring 2
                // gets 6 and ring 3 gets 9.
                candy.RemoveIndex = static_cast<float>(kRingStep * d);
                // Cleared before Destroy so that specials on the board go as ordinary pieces and
                // do not start blasts of their own in the middle of the cleaning.
                candy.skillType = SkillType::NONE;
                candy.isUseSkill = false;
                candy.isSkillRemove = true;
                MarkLaying(*this, obj, laying);
                obj->Destroy();
                points += CleanTaken();
            }
        }
    }
    ShowScore(row, col, points, 1);
}

// Only the show for the double bomb; the removal is in PDestroyCC. The particle lasts 3.4 seconds,
// and the bomb rests for the first 1.0 and turns twice in the remaining 2.4, so both end together.
// Without a spawner the bomb still spins.
void SkillController::CCEffect(int row, int col) {
    EffectSpawner* effects = EffectSpawner::spawn;
    if (effects) {
        effects->PlayParticularParticle("CC", row, col, kDoubleBombWait, 0);
        effects->PlayCCRound(row, col);
    }
    // The "Play_Long" stage: the merged bombs spin up until the rings go out.
    if (CandyObj* bomb = BoardGrid::Piece(row, col); bomb && bomb->render)
        Tweens::Sequence()
            .AppendInterval(kPlayLongDelay)
            .Append(Tweens::Rotate(bomb->render, 720, kDoubleBombWait - kPlayLongDelay))
            .SetTarget(bomb->render);
}
