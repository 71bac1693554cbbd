#include "board/CandyObj.h"

#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardTables.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"

namespace {

// Pictures are a little smaller than a cell so that neighbours do not touch.
constexpr float kPictureSize = 0.70f;

const char* ColourKey(int candyType) {
    static const char* const kColours[] = {"A", "B", "C", "D", "E", "F"};
    return candyType >= 1 && candyType <= 6 ? kColours[candyType - 1] : nullptr;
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

}  // namespace

void CandyObj::Awake() {
    render = GameObject::Create("render", gameObject);
    render->sprite = SpriteVisual{};
    render->sprite->size = {kPictureSize, kPictureSize};
    gameObject->touch = TouchArea{{DataManager::CandySzie, DataManager::CandySzie}};
    candyObjAnim = gameObject->AddComponent<CandyObjAnim>();
}

void CandyObj::InitCandyObj(int row, int col, const std::string& key, int iCreateSkillType,
                            const std::string& _index) {
    const auto& data = BoardTables::GameObjRow(key);
    candy = Candy{};
    candy.Key = key;
    candy.Position = {static_cast<float>(row), static_cast<float>(col)};
    candy.CandyType = BoardTables::Number(BoardTables::Value(data, "type"));
    if (BoardTables::Value(data, "specialtype") == "300") candy.CandyType -= 46;
    shape = BoardTables::Number(BoardTables::Value(data, "shape"));
    index = BoardTables::Number(_index);

    candy.nowSkillType = SkillForCreateSkill(iCreateSkillType);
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
    isFly = false;

    gameObject->localPosition = DataManager::GetPositionByRowCol(row, col);
    gameObject->localScale = {1, 1, 1};
    render->localPosition = {};
    render->localScale = {1, 1, 1};
    SetTouchEnabled(true);
    SetLook();
}

void CandyObj::SetLook() {
    std::string path = "Img/candy/" + candy.Key;
    const char* colour = ColourKey(candy.CandyType);
    if (candy.skillType == SkillType::C_SKILL)
        path = "Img/candy/G";
    else if (const char* suffix = SpecialSuffix(candy.skillType); suffix && colour)
        path = std::string("Img/candy/") + colour + suffix;
    render->sprite->path = BoardArt::Sprite(path, BoardArt::kPiecePlaceholder);
}

void CandyObj::SetTouchEnabled(bool enabled) {
    if (gameObject->touch) gameObject->touch->enabled = enabled;
}

void CandyObj::RemoveFromList(int x, int y) {
    CandySpawner* spawner = CandySpawner::spawn;
    if (spawner && BoardGrid::Contains(x, y)) spawner->CandyObjArray[x][y] = nullptr;
    SetTouchEnabled(false);
}

void CandyObj::DespawnCandy() {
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
    if (candy.State != CandyState::REMOVING) candy.State = CandyState::NONE;
}

void CandyObj::SetBackAnimation(CandyObj* other) {
    if (candy.State == CandyState::MOVE || !other) return;
    candy.State = CandyState::MOVE;
    candyObjAnim->Exchange(gameObject->localPosition, other->gameObject->localPosition, false)
        .OnComplete([this] { EndBounce(this); });
}

void CandyObj::SetBackAnimation2(int direction) {
    if (candy.State == CandyState::MOVE || direction < 1 || direction > 4) return;
    candy.State = CandyState::MOVE;
    candyObjAnim->Exchange2(gameObject->localPosition, direction, true).OnComplete([this] {
        EndBounce(this);
    });
}
