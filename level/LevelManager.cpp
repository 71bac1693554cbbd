/*
 * Starts a level attempt and keeps its score and scripted drops, all in static state shared with
 * DataManager. LoadLevelData drives the load: it resets the attempt, reads and checks the level
 * into a local record, works out moves and boosters, and only then moves the record into the
 * static fields. A DataError along the way therefore leaves the reset state with isNetLoadOver
 * still false. During play GetKeyFromData takes scripted keys from the queues that duquLevel
 * filled, and AddScore turns points into stars and progress measured against the committed
 * thresholds.
 */
#include "level/LevelManager.h"

#include <optional>

#include "level/CellCode.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/LevelReader.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/WallClock.h"

namespace {

// Queue numbers start at 1, like board columns. Callers get a pointer to the DataManager list
// itself, so what they push or erase lasts beyond the call.
std::vector<std::string>* DropQueue(int i) {
    std::vector<std::string>* queues[] = {
        &DataManager::level1, &DataManager::level2, &DataManager::level3,
        &DataManager::level4, &DataManager::level5, &DataManager::level6,
        &DataManager::level7, &DataManager::level8, &DataManager::level9};
    // The range test comes first, so the array is not indexed for 0, 10 or a negative number;
    // those give null.
    return i >= 1 && i <= 9 ? queues[i - 1] : nullptr;
}

void ClearDropQueues() {
    for (int i = 1; i <= 9; ++i) DropQueue(i)->clear();
}

void AddPlay3() {
    DataManager::SaveDBKey("skill_play3", DataManager::GetDBKey("skill_play3", 0) + 1);
}

// Extra moves and free boosters for a player who keeps failing level N.
void ApplyRetryHelp(int N) {
    // These are cleared before the early return, so a level played without help does not inherit
    // them from the attempt before.
    DataManager::SkillRow = -1;
    DataManager::SkillCol = -1;
    DataManager::bRetryAdd2Skill = false;
    // Help needs both the stored replay flag and a level above the last one passed. With level 40
    // passed, a replay of 40 gets nothing and a replay of 41 can.
    DataManager::isreplay = DataManager::GetDBKey("FB_isreplay", 0) == 1 &&
                            N > DataManager::GetDBKey("DB_iNowPassLevelID", 0);
    if (!DataManager::isreplay) return;
    // The stored count for this level picks the strength of the help within its band. Level 60
    // with a count of 1 gets 3 moves, and with a count of 3 it gets 5 moves and bRetrySkill1;
    // level 120 with a count of 1 gets the play3 booster but no moves.
    const int L = DataManager::GetDBKey("FB_LevelLose" + std::to_string(N), 0);
    int moves = 0;
    if (N >= 1 && N <= 100) {
        DataManager::bSelectPlaySkill3 = true;
        AddPlay3();
        if (L == 1) {
            moves = N <= 50 ? 5 : 3;
        } else {
            DataManager::bRetryAdd2Skill = true;
            DataManager::bRetrySkill1 = true;
            moves = N <= 50 ? 8 : 5;
        }
    } else if (N >= 101 && N <= 151) {
        DataManager::bSelectPlaySkill3 = true;
        AddPlay3();
        if (L == 2) {
            moves = 3;
        } else if (L != 1) {
            DataManager::bRetryAdd2Skill = true;
            DataManager::bRetrySkill2 = true;
            moves = 5;
        }
    } else if (N >= 152) {
        if (L == 2) {
            DataManager::bRetrySkill1 = true;
            moves = 3;
        } else if (L == 1) {
            moves = 3;
        } else {
            DataManager::bRetrySkill1 = true;
            DataManager::bRetrySkill2 = true;
            moves = 5;
        }
    }
    // Adds to what is already there, so iNowMove must hold the configured moves before this
    // function runs.
    LevelManager::iNowMove += moves;
}

// The lose panel's free booster: a colour bomb when the retry help gave no booster of its own
// (a level already passed, a first loss above level 151).
void GrantFreeBooster() {
    // The flag is used up here even when a booster from the retry help makes the gift unnecessary,
    // so it cannot carry over to a later load.
    if (!DataManager::bFreeBoosterReplay) return;
    DataManager::bFreeBoosterReplay = false;
    if (DataManager::bSelectPlaySkill3 || DataManager::bRetrySkill1 || DataManager::bRetrySkill2)
        return;
    DataManager::bSelectPlaySkill3 = true;
    AddPlay3();
}

// Runs before anything in the load can throw, so a failed load leaves these values reset instead
// of showing the previous level's score, targets or moves.
void ResetAttempt(int N) {
    LevelManager::bBuySetupOne = 0;
    LevelManager::videoSetup = 0;
    LevelManager::bBuySetup = true;
    DataManager::isPanda = false;
    DataManager::NowPanda = false;
    DataManager::iPandaCount = 0;
    Guide::isOpenGuide = false;
    LevelManager::isSingleRoom = false;
    LevelManager::isOpenGuide = false;
    LevelManager::isPlayTipWinUI = false;
    LevelManager::levelMasteryScore1 = 0;
    LevelManager::levelMasteryScore2 = 0;
    LevelManager::levelMasteryScore3 = 0;
    LevelManager::iStarResult = 0;
    LevelManager::iConfigMove = 0;
    LevelManager::iAllTarget = 0;
    LevelManager::iPandaScore = 0;
    LevelManager::LevelScore = 0;
    LevelManager::iNowMove = 0;
    LevelManager::bPowerFlag = true;
    LevelManager::bPower = true;
    LevelManager::Init();
    LevelManager::iLevelIndex = N;
    // Nothing of the previous level may be taken for this one while it loads.
    LevelManager::isNetLoadOver = false;
}

// Strings, lists and grids are moved out, which leaves the record hollow; nothing may read them
// from it afterwards. Call it only with a record that has passed every check, since nothing is
// verified here.
void Commit(LevelRecord&& record) {
    LevelManager::dJsonData = std::move(record.dJsonData);
    LevelManager::LevelName = std::move(record.LevelName);
    LevelManager::isOpenGuide = record.isOpenGuide;
    LevelManager::iConfigMove = record.iConfigMove;
    LevelManager::levelTpye = record.levelTpye;
    LevelManager::bDIBAN = record.bDIBAN;
    LevelManager::wolfHp = record.wolfHp;
    LevelManager::wolfbout = record.wolfbout;
    LevelManager::ObjWolfSkill = std::move(record.ObjWolfSkill);
    LevelManager::ObjWolfTarget = std::move(record.ObjWolfTarget);
    LevelManager::ObjTarget = std::move(record.ObjTarget);
    LevelManager::iAllTarget = record.iAllTarget;
    LevelManager::isSingleRoom = record.isSingleRoom;
    LevelManager::ObjTargetPeople = std::move(record.ObjTargetPeople);
    LevelManager::RemainMoveChangeSkill = std::move(record.RemainMoveChangeSkill);
    LevelManager::levelMasteryScore1 = record.levelMasteryScore1;
    LevelManager::levelMasteryScore2 = record.levelMasteryScore2;
    LevelManager::levelMasteryScore3 = record.levelMasteryScore3;
    LevelManager::iPandaScore = record.iPandaScore;
    LevelManager::gemSpawnChance = std::move(record.gemSpawnChance);
    LevelManager::gemSpawnChanceAll = std::move(record.gemSpawnChanceAll);
    LevelManager::GribVisibleSize = record.GribVisibleSize;
    LevelManager::sub = std::move(record.sub);
    LevelManager::top = std::move(record.top);
    LevelManager::obj = std::move(record.obj);
    LevelManager::ice = std::move(record.ice);
    LevelManager::transfer = std::move(record.transfer);
    LevelManager::barrier = std::move(record.barrier);
}

// A target whose key no piece table defines could never be counted, nor shown.
void CheckTargetKeys(const LevelRecord& record, const std::string& source) {
    // The list holds pointers, so both target lists are walked in place without being copied.
    for (const auto* targets : {&record.ObjTarget, &record.ObjWolfTarget}) {
        for (const LevelManager::LevelObject& target : *targets) {
            const std::string& key = target.key;
            // A row in one of the four tables is enough, because a target may be a piece, a
            // barrier, an ice item or a top item.
            if (DataManager::dDataGameObj.count(key) || DataManager::dDataGameBarrier.count(key) ||
                DataManager::dDataIce.count(key) || DataManager::dDataGameTop.count(key))
                continue;
            throw DataError((source.empty() ? "" : source + ": ") + "target key " +
                            DataError::Quote(key) +
                            " has no row in GameObj, GameBarrier, Ice or GameTop");
        }
    }
}

void ResetTargetCounters() {
    LevelManager::ifiveadd = 0;
    LevelManager::addnum = 0;
    LevelManager::AllTargetNum = 0;
    LevelManager::RemoveTargetNum = 0;
    LevelManager::LoseTargetNum1 = 0;
    LevelManager::LoseTargetNum2 = 0;
    LevelManager::LoseTargetNum3 = 0;
    LevelManager::LoseTargetNum4 = 0;
}

}  // namespace

// Empties the lists that Commit later fills, so they stay empty if the load fails in between.
void LevelManager::Init() {
    gemSpawnChance.clear();
    gemSpawnChanceAll.clear();
    ObjTarget.clear();
    ObjTargetPeople.clear();
    RemainMoveChangeSkill.clear();
    ObjWolfTarget.clear();
    ObjWolfSkill.clear();
}

// The steps depend on each other: the saved level type must exist before the file name is built,
// the configured moves must be in place before the retry help adds to them, and the record is
// committed after the last check that can throw.
void LevelManager::LoadLevelData(bool bwww, const std::string& swwwstr) {
    const int N = DataManager::iSelectNowLv;
    ResetAttempt(N);
    // Counts loads per day under a key ending in the day's stamp. The count rises before the file
    // is read, so a load that then fails is counted too.
    const std::string dayKey = "FB_levelnum" + WallClock::TodayStamp();
    DataManager::SaveDBKey(dayKey, DataManager::GetDBKey(dayKey, 0) + 1);
    ClearDropQueues();
    if (DataManager::GetDBKey("DB_Level_10_Type", 0) != 2)
        DataManager::SaveDBKey("DB_Level_10_Type", 2);
    // Chosen once and kept, so a player gets the same set of level files on later loads.
    // GetLevelFileName below reads it.
    if (DataManager::GetDBKey("DB_Level_Type", 0) == 0)
        DataManager::SaveDBKey("DB_Level_Type", Random::Range(1, 3));
    const std::string name = GetLevelFileName(N);
    // Only levels 1 and 2 have scripted drops. For other levels the queues stay empty after the
    // clearing above, and GetKeyFromData answers "".
    if (N < 3) duquLevel(std::to_string(N) + "_1");

    std::string source;
    // When the caller passes the text itself, source stays empty and error messages carry no file
    // name.
    std::string text = swwwstr;
    if (!bwww) {
        source = "Data/level/" + name;
        std::optional<std::string> file = Resources::LoadText(source);
        if (!file) throw DataError(source + ": level file is missing");
        text = std::move(*file);
    }
    LevelRecord record = LevelReader::Read(text, source);
    CheckTargetKeys(record, source);
    iNowMove = record.iConfigMove;
    ApplyRetryHelp(N);
    // Must follow ApplyRetryHelp, because it looks at the booster flags set there to decide
    // whether a gift is still due.
    GrantFreeBooster();
    // Keeps the configured moves without the bonus: a level of 20 moves with 5 from the retry help
    // has ilevelMove 20 and iNowMove 25.
    ilevelMove = record.iConfigMove;
    ResetTargetCounters();
    Commit(std::move(record));
    bLose = true;

    // Set after Commit, so whoever sees it true finds the whole record in place.
    isNetLoadOver = true;
    DataManager::bLoseTip = false;
}

std::string LevelManager::GetLevelFileName(int N) {
    std::string name = "lv" + std::to_string(N);
    // Level 25 is lv25_1 for everyone, level 26 is lv26_1 only when the saved type is 2, and level
    // 101 is lv101 whatever the type.
    if (N < 26 || (N <= 100 && DataManager::GetDBKey("DB_Level_Type", 0) == 2)) name += "_1";
    return name;
}

void LevelManager::duquLevel(const std::string& strLevel) {
    const DataTable* table = nullptr;
    if (strLevel == "1")
        table = &DataManager::dDataLevel1;
    else if (strLevel == "1_1")
        table = &DataManager::dDataLevel1_1;
    else if (strLevel == "2")
        table = &DataManager::dDataLevel2;
    else if (strLevel == "2_1")
        table = &DataManager::dDataLevel2_1;
    // A name without a table is no error; the queues are left as they are.
    if (!table) return;
    const int rows = static_cast<int>(table->size());
    for (int i = 1; i <= rows; ++i) {
        auto row = table->find(std::to_string(i));
        if (row == table->end()) continue;
        auto col = row->second.find("col");
        if (col == row->second.end()) continue;
        SaveListLevel(col->second, i);
        // Found now, the fault names its row; found by the refill, it would stop play mid-move.
        for (const std::string& key : *DropQueue(i)) {
            // An empty key is allowed: it is an entry that scripts nothing for that drop.
            if (key.empty() || DataManager::dDataGameObj.count(key)) continue;
            // The exception is built before the queues are cleared because key refers to a string
            // inside one of them. Clearing them all then keeps a half-read script from being
            // played.
            const DataError fault =
                DataError::NamedRowMissing("Level" + strLevel, row->first, "col", key, "GameObj");
            ClearDropQueues();
            throw fault;
        }
    }
}

// Empty parts are kept as entries: "A||B" appends "A", "" and "B", and an empty str appends one
// empty key. Existing entries stay, so the queue has to be cleared first for a fresh script.
void LevelManager::SaveListLevel(const std::string& str, int i) {
    std::vector<std::string>* queue = DropQueue(i);
    if (!queue) return;
    size_t start = 0;
    while (true) {
        size_t end = str.find('|', start);
        queue->push_back(
            str.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return;
        start = end + 1;
    }
}

// An empty entry is used up like any other and looks to the caller like an empty queue. After
// "A||B" three calls give "A", "" and "B", so the script can skip one drop and then go on.
std::string LevelManager::GetKeyFromData(int col) {
    std::vector<std::string>* queue = DropQueue(col);
    if (!queue || queue->empty()) return "";
    std::string key = queue->front();
    queue->erase(queue->begin());
    return key;
}

int LevelManager::GetScore() {
    return LevelScore;
}

void LevelManager::AddScore(int points) {
    LevelScore += points;
    // Stars come from the new total, not from the points added, so one large award can pass
    // several thresholds at once.
    iStarResult = StarsFor(LevelScore);
    // Both callbacks are tested first, since calling an empty std::function throws. ScoreView gets
    // the total, ScoreCharge only the points of this award.
    if (ScoreView) ScoreView(iStarResult, ScoreProgress(LevelScore), LevelScore);
    if (ScoreCharge) ScoreCharge(points);
}

// Tested from the highest threshold down, so the first match is the best result. With thresholds
// 1000, 2000 and 3000, a score of 2000 still earns 1 star and 2001 earns 2.
int LevelManager::StarsFor(int S) {
    if (S > levelMasteryScore3) return 3;
    if (S > levelMasteryScore2) return 2;
    if (S > levelMasteryScore1) return 1;
    return 0;
}

namespace {

constexpr float kPastThreeStars = 5000;

float Ratio(int from, int S, int to) {
    // Converted to float before subtracting, so thresholds far apart cannot overflow int.
    const float span = static_cast<float>(to) - static_cast<float>(from);
    if (span <= 0) return 0;
    return (static_cast<float>(S) - static_cast<float>(from)) / span;
}

}  // namespace

// With thresholds 1000, 2000 and 3000, a score of 1500 gives 0.5 and 5500 gives 0.5 again, being
// 2500 of the 5000 past the third. Above three stars the result is not capped: 13000 gives 2.0, so
// a bar must handle values over 1.
float LevelManager::ScoreProgress(int S) {
    switch (StarsFor(S)) {
        case 3:
            return (static_cast<float>(S) - static_cast<float>(levelMasteryScore3)) /
                   kPastThreeStars;
        case 2:
            return Ratio(levelMasteryScore2, S, levelMasteryScore3);
        case 1:
            return Ratio(levelMasteryScore1, S, levelMasteryScore2);
        default:
            return Ratio(0, S, levelMasteryScore1);
    }
}

// The getters differ only in the field they pick. In the obj code "A#2#0#@#" the key is "A", the
// created skill "2", the picture "0" and the created candy "@"; a top code has just key, index and
// transfer.
std::string LevelManager::GetSubKeyByID(const std::string& code) {
    return CellCode::Field(code, 0);
}
std::string LevelManager::GetObjKeyByID(const std::string& code) {
    return CellCode::Field(code, 0);
}
std::string LevelManager::GetObjCreateSkillByID(const std::string& code) {
    return CellCode::Field(code, 1);
}
std::string LevelManager::GetObjPicByID(const std::string& code) {
    return CellCode::Field(code, 2);
}
std::string LevelManager::GetObjCreateCandy(const std::string& code) {
    return CellCode::Field(code, 3);
}
std::string LevelManager::GetTopKeyByID(const std::string& code) {
    return CellCode::Field(code, 0);
}
std::string LevelManager::GetTopIndexByID(const std::string& code) {
    return CellCode::Field(code, 1);
}
std::string LevelManager::GetTopTransferByID(const std::string& code) {
    return CellCode::Field(code, 2);
}

// The ids have a gap: 5 and 6, like every other number not listed, give NONE.
CreateSkillType LevelManager::GetCreateSkillTypeForID(int id) {
    switch (id) {
        case 1:
            return CreateSkillType::H_SKILL;
        case 2:
            return CreateSkillType::V_SKILL;
        case 3:
            return CreateSkillType::L_SKILL;
        case 4:
            return CreateSkillType::T_SKILL;
        case 7:
            return CreateSkillType::C_SKILL;
        default:
            return CreateSkillType::NONE;
    }
}
