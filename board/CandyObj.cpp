/*
 * Carries a board piece through its life: set-up from a GameObj row, bounces and falls, the change
 * into a special, and the way out. candy.State ties these together: a bounce sets it, the endings
 * clear it, and IsBusy and IsStirring read it for the rest of the game. A removal can begin while
 * a tween still runs, so EndBounce, MoveEnd and DropEnd look at the state before they write NONE.
 * The picture follows from candy's key, type and skill kind, so SetLook has to run after these
 * change.
 */
#include "board/CandyObj.h"

#include <algorithm>

#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/BoardTables.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/EffectSpawner.h"
#include "board/GameLogic.h"
#include "board/RemoveControlle.h"
#include "board/SkillController.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "level/CalcScore.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/ObjType.h"
#include "platform/runtime/Tween.h"
#include "play/PassLevel.h"
#include "profile/SoundController.h"

namespace {

// Pictures are a little smaller than a cell so that neighbours do not touch.
constexpr float kPictureSize = 0.70f;

// Gives nullptr where ColourKeyOf gives an empty text, so that SetLook can test the result as a
// condition.
const char* ColourKey(int candyType) {
    static const char* const kColours[] = {"A", "B", "C", "D", "E", "F"};
    return IsPlainColour(candyType) ? kColours[candyType - 1] : nullptr;
}

// The special kind a level's create-skill number gives a piece.
SkillType SkillForCreateSkill(int iCreateSkillType) {
    switch (LevelManager::GetCreateSkillTypeForID(iCreateSkillType)) {
        case CreateSkillType::H_SKILL:
            return SkillType::H_SKILL;
        case CreateSkillType::V_SKILL:
            return SkillType::V_SKILL;
        case CreateSkillType::L_SKILL:
            return SkillType::L_SKILL;
        case CreateSkillType::T_SKILL:
            return SkillType::T_SKILL;
        case CreateSkillType::C_SKILL:
            return SkillType::C_SKILL;
        default:
            return SkillType::NONE;
    }
}

// The suffix of a striped, wrapped or T-shaped look of a colour.
const char* SpecialSuffix(SkillType skill) {
    switch (skill) {
        case SkillType::H_SKILL:
            return "_H";
        case SkillType::V_SKILL:
            return "_V";
        case SkillType::L_SKILL:
            return "_L";
        case SkillType::T_SKILL:
            return "_T";
        default:
            return nullptr;
    }
}

// A piece taken by an effect during its bounce keeps its removal state.
void EndBounce(CandyObj* piece) {
    if (piece->candy.State == CandyState::MOVE) piece->candy.State = CandyState::NONE;
}

// The fallback is static because a reference is returned; for a covered cell the reference points
// into the top item's own record.
const std::string& TopKeyAt(int row, int col) {
    static const std::string kNone;
    const TopObj* top = BoardGrid::Top(row, col);
    return top ? top->top.Key : kNone;
}

constexpr int kSoundGuardMs = 300;
constexpr float kFlyResetDelay = 0.1f;
// An F_SKILL shakes for a second and goes 0.2 s after the shake.
constexpr float kFShakeTime = 1.0f;
constexpr float kFDestroyDelay = 0.2f;

// The sub-pictures give way to the special, and its making scores at the cell.
void ShowForming(CandyObj& obj, bool isOver) {
    if (obj.skill_ballObj) obj.skill_ballObj->SetActive(false);
    if (obj.CandyBombObj) obj.CandyBombObj->SetActive(false);
    if (EffectSpawner::spawn)
        EffectSpawner::spawn->CreateScoreBubble(
            obj.Row(), obj.Col(),
            isOver ? CalcScore::SurplusMoveNumber() : CalcScore::CreateSkill(),
            obj.candy.CandyType);
}

void PlayForming(CandyObj& obj, SkillType skillType, bool isOver) {
    // The kind is tested before isOver, so a C_SKILL or L_SKILL made at the end of a level keeps
    // its own sound.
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
    // Type 100 takes the bomb out of colour matching. X_5_SKILL and C_5_SKILL share the key "G"
    // below but keep the colour number they had.
    if (skillType == SkillType::C_SKILL) candy.CandyType = 100;
    if (skillType == SkillType::C_SKILL || skillType == SkillType::X_5_SKILL ||
        skillType == SkillType::C_5_SKILL)
        candy.Key = "G";
    // SetLook writes the ordinary picture first; the special pictures below then use that path as
    // their fallback, so a missing image leaves the ordinary look.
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
    if (obj.candy.Key == "G") {
        GameLogic::action->removeObj(ObjType::CANDY, &obj, 0, formerKey);
        // Set once more after the report, so that the piece carries "G" whatever the call left in
        // its key.
        obj.candy.Key = "G";
    } else if (isCheckNearbyRemove) {
        GameLogic::action->removeObj(ObjType::CANDY, &obj, 0, "");
    }
}

// Counted now for the special being made; it counts once more when the special leaves.
void ClearFlyLater(CandyObj& obj) {
    if (obj.isFly)
        Tweens::Delay(kFlyResetDelay, [&obj] { obj.isFly = false; }).SetTarget(obj.gameObject);
}

}  // namespace

void CandyObj::Awake() {
    // The picture is a child object, so it can be hidden or scaled without changing the touch area
    // or the piece's place on the board. The touch area spans the full cell, not just the smaller
    // picture.
    render = GameObject::Create("render", gameObject);
    render->sprite = SpriteVisual{};
    render->sprite->size = {kPictureSize, kPictureSize};
    // Over the barriers and ice creams of its cell, under its top item.
    render->sortingOrder = BoardLayers::kCandy;
    gameObject->touch = TouchArea{{DataManager::CandySzie, DataManager::CandySzie}};
    candyObjAnim = gameObject->AddComponent<CandyObjAnim>();
}

void CandyObj::InitCandyObj(int row, int col, const std::string& key, int iCreateSkillType,
                            const std::string& _index) {
    // The row is fetched before anything is changed, so an unknown key throws and leaves the piece
    // as it was.
    const auto& data = BoardTables::GameObjRow(key);
    candy = Candy{};
    candy.Key = key;
    candy.Position = {static_cast<float>(row), static_cast<float>(col)};
    candy.CandyType = BoardTables::Number(BoardTables::Value(data, "type"));
    // Brings the table types 47 to 52 down to 1 to 6, so that such a piece matches the plain
    // colour: 48 becomes 2, the colour "B".
    if (BoardTables::Value(data, "specialtype") == "300") candy.CandyType -= 46;
    shape = BoardTables::Number(BoardTables::Value(data, "shape"));
    index = BoardTables::Number(_index);

    candy.nowSkillType = SkillForCreateSkill(iCreateSkillType);
    // A bomb drops the colour of its table row: all bombs share type 100 and key "G", as in
    // SetSkill.
    if (candy.nowSkillType == SkillType::C_SKILL) {
        candy.CandyType = 100;
        candy.Key = "G";
    }
    candy.skillType = candy.nowSkillType;

    removeBySkillKey.clear();
    isQingping = {};
    isQingpingList = {};
    isUseQP = false;
    fsqCount = jnfsqCount = 0;
    isFSQReady = isFSQShooting = isJNFSQReady = isJNFSQShooting = false;
    issuoding = false;
    // Counted up instead of cleared, so a value noted before this call no longer equals the
    // current one.
    ++chargeStep;
    isFly = false;

    gameObject->localPosition = DataManager::GetPositionByRowCol(row, col);
    gameObject->localScale = {1, 1, 1};
    render->localPosition = {};
    render->localScale = {1, 1, 1};
    SetTouchEnabled(true);
    // The jelly look first: it shows the sprite of every other piece, which a wheel then hides.
    ShowJellyLook();
    SetLook();
}

void CandyObj::SetLook() {
    // The key's own picture is the default. A special with a plain colour replaces it, so type 2
    // with H_SKILL gives "Img/candy/B_H"; a special without a plain colour stays with the key's
    // picture.
    std::string path = "Img/candy/" + candy.Key;
    const char* colour = ColourKey(candy.CandyType);
    if (candy.skillType == SkillType::C_SKILL)
        path = "Img/candy/G";
    else if (const char* suffix = SpecialSuffix(candy.skillType); suffix && colour)
        path = std::string("Img/candy/") + colour + suffix;
    render->sprite->path = BoardArt::Sprite(path, BoardArt::kPiecePlaceholder);
    SetChargeLook();
}

void CandyObj::SetTouchEnabled(bool enabled) {
    if (gameObject->touch) gameObject->touch->enabled = enabled;
}

// Empties the grid cell without comparing its content with this piece, so the caller must pass the
// cell the piece stands in. Destroying the object is left to DespawnCandy, which in turn does not
// clear the grid.
void CandyObj::RemoveFromList(int x, int y) {
    CandySpawner* spawner = CandySpawner::spawn;
    if (spawner && BoardGrid::Contains(x, y)) spawner->CandyObjArray[x][y] = nullptr;
    SetTouchEnabled(false);
}

void CandyObj::DespawnCandy() {
    // The state changes before the object is destroyed, so code that still holds the piece sees it
    // as gone and no longer as a special.
    candy.State = CandyState::REMOVEEND;
    candy.skillType = SkillType::NONE;
    candy.isCheck = false;
    candy.isProtect = false;
    GameObject::Destroy(gameObject);
}

void CandyObj::MoveTo(const Vector3& position) {
    candyObjAnim->MoveTo(position);
}

void CandyObj::MoveEnd() {
    SetTouchEnabled(true);
    // A removal that began during the move must go on, so REMOVING is not overwritten.
    if (candy.State != CandyState::REMOVING) candy.State = CandyState::NONE;
}

void CandyObj::SetBackAnimation(CandyObj* other) {
    // A second call during a bounce is ignored; otherwise two tweens would pull at the same piece.
    // MOVE also makes the piece busy until EndBounce clears it.
    if (candy.State == CandyState::MOVE || !other) return;
    candy.State = CandyState::MOVE;
    candyObjAnim->Exchange(gameObject->localPosition, other->gameObject->localPosition, false)
        .OnComplete([this] { EndBounce(this); });
}

void CandyObj::SetBackAnimation2(int direction) {
    // Directions run from 1 to 4; with another value the piece stays put and its state is
    // unchanged.
    if (candy.State == CandyState::MOVE || direction < 1 || direction > 4) return;
    candy.State = CandyState::MOVE;
    candyObjAnim->Exchange2(gameObject->localPosition, direction, true).OnComplete([this] {
        EndBounce(this);
    });
}

void CandyObj::DropTo(int x, int y, int type, int) {
    // The count runs 1, 2, 3 and then 1 again, as 3 % 3 + 1 is 1. A fall with binclinedDrop set
    // leaves it as it is.
    if (!candy.binclinedDrop) candy.iDropCount = candy.iDropCount % 3 + 1;
    TakeCell(x, y);
    // A piece leaving an exit comes out of it rather than from wherever it was.
    if (TopKeyAt(x, y) == "O")
        gameObject->localPosition = DataManager::GetPositionByRowCol(x + 1, y);
    // A piece whose picture was hidden shows again as soon as it falls.
    render->SetActive(true);
    candyObjAnim->IEDrop(DataManager::GetPositionByRowCol(x, y), type);
}

void CandyObj::DropEnd() {
    candy.iDropCount = std::min(candy.iDropCount, 3);
    SoundController::play("candy_fall4", 500);
    // A piece taken by a blast on its way down keeps its removal.
    if (IsRemoving(candy.State)) return;
    SetTouchEnabled(true);
    candy.isShake = false;
    const std::string& top =
        TopKeyAt(static_cast<int>(candy.Position.x), static_cast<int>(candy.Position.y));
    // A piece landing on an "I" or "O" top skips the landing bounce and is idle at once.
    if (top == "I" || top == "O") candy.PlayMoveEndAnim = false;
    if (!candy.PlayMoveEndAnim) {
        candy.State = CandyState::NONE;
    } else {
        // The state is not cleared on this path. isShake keeps the piece busy through the bounce,
        // and DropEndAnimChangeState clears both.
        candy.isShake = true;
        PlayMoveEnd();
    }
    // The flag holds for one landing: whoever clears it suppresses just the next bounce.
    candy.PlayMoveEndAnim = true;
}

void CandyObj::PlayMoveEnd() {
    candyObjAnim->MoveEndStyle(false);
}

void CandyObj::DropEndAnimChangeState(bool) {
    // Closes the bounce that DropEnd opened. A piece still marked IsFouronShaking has that shake
    // started again and stays busy through the mark.
    candy.State = CandyState::NONE;
    candy.isShake = false;
    candyObjAnim->IsHighShaking = false;
    if (candyObjAnim->IsFouronShaking) candyObjAnim->FourShake();
}

void CandyObj::ChangeToSkill(SkillType skillType, bool isCheckNearbyRemove, bool isOver,
                             bool isAddtarget) {
    const int row = Row(), col = Col();
    // Such a piece takes the plain key of its present colour before formerKey is read, so type 3
    // is reported as "C" and not under its own special key. For a type outside 1 to 6 the key
    // stays.
    if (BoardTables::Value(BoardTables::GameObjRow(candy.Key), "specialtype") == "300")
        if (const char* key = ColourKeyOf(candy.CandyType); *key) candy.Key = key;
    if (candy.islaying)
        if (SkillController* skills = SkillController::Controlle) skills->LayBarrier(row, col);

    // Has to be copied before SetSkill, which can overwrite the key with "G"; ReportSpecial needs
    // the candy the bomb was made from.
    const std::string formerKey = candy.Key;
    ShowForming(*this, isOver);
    // Making a special does not remove this piece, so the hits its removal would give to the
    // ground and the top item are sent from here.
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

    if (skillType == SkillType::F_SKILL) {
        // WAITREMOVE keeps the board from being at rest until the piece goes. The delay below adds
        // up to 1.0 + 0.2 = 1.2 s, after which Destroy takes over.
        candy.State = CandyState::WAITREMOVE;
        if (candyObjAnim) {
            candyObjAnim->fourShakeDur = kFShakeTime;
            candyObjAnim->FourShake();
        }
        if (GameLogic::action) GameLogic::action->isTouch = false;
        Tweens::Delay(kFShakeTime + kFDestroyDelay, [this] { Destroy(); }).SetTarget(gameObject);
    } else {
        // Other kinds end idle: the state is cleared so that the new special can be swapped or
        // matched.
        candy.State = CandyState::NONE;
    }
}

// The short form of ChangeToSkill: it sends no hits to the cell, lays no barrier, leaves
// candy.State alone and starts no timed removal for an F_SKILL. The report is made without a flag
// to turn it off, though a special whose key is not "G" is still counted only with
// isCheckNearbyRemove.
void CandyObj::ChangeToSkill_daoju(SkillType skillType, bool isCheckNearbyRemove, bool isOver) {
    const std::string formerKey = candy.Key;
    ShowForming(*this, isOver);
    PlayForming(*this, skillType, isOver);
    SetSkill(*this, skillType);
    ReportSpecial(*this, formerKey, isCheckNearbyRemove);
    ClearFlyLater(*this);
}

bool CandyObj::RemoveSkill() {
    // False tells the caller that no effect was started: the piece is plain, its skill is switched
    // off by isUseSkill, or there is no SkillController.
    if (candy.skillType == SkillType::NONE || !candy.isUseSkill) return false;
    SkillController* skills = SkillController::Controlle;
    return skills && skills->FireSkill(this);
}

// Takes the first fitting piece in a fixed order, rows from the bottom and columns from 0, so the
// same board gives the same answer. The result is -1 when no piece fits.
int CandyObj::GetRandType() const {
    for (int r = 0; r < BoardGrid::Height(); ++r) {
        for (int c = 0; c < BoardGrid::Width(); ++c) {
            const CandyObj* piece = BoardGrid::Piece(r, c);
            if (!piece || piece->candy.skillType != SkillType::NONE) continue;
            const int type = BoardTables::Number(
                BoardTables::Value(BoardTables::GameObjRow(piece->candy.Key), "type"));
            // The table's type is tested, not the piece's own, so a piece whose type was lowered
            // by 46 is passed over even though its CandyType looks plain.
            if (IsPlainColour(type)) return piece->candy.CandyType;
        }
    }
    return -1;
}

int CandyObj::Row() const {
    return static_cast<int>(candy.Position.x);
}
int CandyObj::Col() const {
    return static_cast<int>(candy.Position.y);
}

// Differs from IsBusy in the removal states: REMOVE and REMOVEEND count here, while WAITREMOVE
// does not and falls through to the isShake test.
bool CandyObj::IsStirring() const {
    switch (candy.State) {
        case CandyState::MOVE:
        case CandyState::MOVING:
        case CandyState::REMOVE:
        case CandyState::REMOVING:
        case CandyState::REMOVEEND:
        case CandyState::WAIT:
            return true;
        default:
            return candy.isShake;
    }
}

// A piece merely marked REMOVE is not busy by its state, but one in WAITREMOVE is, such as an
// F_SKILL in its last shake. The four-shake counts too, which IsStirring leaves out.
bool CandyObj::IsBusy() const {
    switch (candy.State) {
        case CandyState::MOVE:
        case CandyState::MOVING:
        case CandyState::REMOVING:
        case CandyState::WAIT:
        case CandyState::WAITREMOVE:
            return true;
        default:
            return candy.isShake || (candyObjAnim && candyObjAnim->IsFouronShaking);
    }
}
