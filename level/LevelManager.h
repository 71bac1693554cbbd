#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "level/CreateSkillType.h"
#include "level/LevelsType.h"
#include "level/SkillType.h"
#include "level/SpritePeopleType.h"

// The level record of the level being played, and its loader: the level number becomes a file,
// the file becomes the record, and every attempt starts from a clean slate with the retry help
// of a player who keeps failing. Everything is static: one level is played at a time.
class LevelManager {
  public:
    // A piece key with a count: a target, a spawn key, a wolf skill piece.
    struct LevelObject {
        std::string key;
        int value = 0;
        bool operator==(const LevelObject&) const = default;
    };
    struct GridSize {
        int width;
        int height;
    };
    // Cell codes of one layer, [row][column], row 0 the bottom row.
    using LayerGrid = std::vector<std::vector<std::string>>;

    // The level file as parsed.
    static inline nlohmann::ordered_json dJsonData;

    static inline std::string LevelName;
    static inline bool isOpenGuide = false;
    static inline int iConfigMove = 0;
    // Moves left in the attempt.
    static inline int iNowMove = 0;
    static inline int ilevelMove = 0;
    static inline LevelsType levelTpye = LevelsType::NONE;
    // Common level that also asks for the floor to be cleared.
    static inline bool bDIBAN = false;
    static inline int wolfHp = 0;
    static inline int wolfbout = 0;
    static inline std::vector<LevelObject> ObjWolfSkill;
    static inline std::vector<LevelObject> ObjWolfTarget;
    static inline std::vector<LevelObject> ObjTarget;
    static inline int iAllTarget = 0;
    static inline bool isSingleRoom = false;
    static inline std::vector<std::pair<std::string, SpritePeopleType>> ObjTargetPeople;
    static inline std::vector<std::pair<SkillType, int>> RemainMoveChangeSkill;
    static inline int levelMasteryScore1 = 0;
    static inline int levelMasteryScore2 = 0;
    static inline int levelMasteryScore3 = 0;
    static inline int iPandaScore = 0;
    // Keys random candies are drawn from, equally likely whatever their values.
    static inline std::vector<LevelObject> gemSpawnChance;
    // "A" to "F": the draw list once the level is won.
    static inline std::vector<LevelObject> gemSpawnChanceAll;

    static inline GridSize GribVisibleSize{0, 0};
    static inline LayerGrid sub;
    static inline LayerGrid top;
    static inline LayerGrid obj;
    static inline LayerGrid ice;
    static inline LayerGrid transfer;
    static inline LayerGrid barrier;

    // The level definition and the board are ready.
    static inline bool isNetLoadOver = false;
    static inline int iLevelIndex = 0;
    static inline int iStarResult = 0;
    static inline bool isPlayTipWinUI = false;
    static inline bool bBuySetup = true;
    static inline int bBuySetupOne = 0;
    static inline int videoSetup = 0;
    // Set at every load; the first extra-moves offer of the attempt clears it.
    static inline bool bLose = false;
    static inline bool bPowerFlag = true;
    static inline bool bPower = true;
    static inline int LevelScore = 0;
    static inline bool bOpenNewLevel = false;
    // Seconds to regenerate one life; start-up sets the value in force.
    static inline int ResTime = 300;

    // Target counters of the attempt.
    static inline int ifiveadd = 0;
    static inline int addnum = 0;
    static inline int AllTargetNum = 0;
    static inline int RemoveTargetNum = 0;
    static inline int LoseTargetNum1 = 0;
    static inline int LoseTargetNum2 = 0;
    static inline int LoseTargetNum3 = 0;
    static inline int LoseTargetNum4 = 0;

    static void Init();
    // Loads level DataManager::iSelectNowLv from its file, or the level text swwwstr when bwww is
    // set. Throws DataError naming the file and the problem; the record is then left reset, never
    // half filled, and isNetLoadOver stays clear.
    static void LoadLevelData(bool bwww, const std::string& swwwstr);
    // File name of level N: "lv" + N, with "_1" for the variant files.
    static std::string GetLevelFileName(int N);
    // Fills the scripted drop queues from table Level1, Level1_1, Level2 or Level2_1.
    static void duquLevel(const std::string& strLevel);
    // Appends the "|"-separated keys of str to drop queue i (1 to 9).
    static void SaveListLevel(const std::string& str, int i);
    // Takes the next scripted key of board column col (1 to 9), or "" when there is none.
    static std::string GetKeyFromData(int col);
    static int GetScore();
    // The only way points are added: raises LevelScore, recomputes the stars it has reached and
    // hands stars and progress to ScoreView.
    static void AddScore(int points);
    // Stars earned by score S against the thresholds: each is passed only when S is above it.
    static int StarsFor(int S);
    // How far S has come from the last threshold passed toward the next one (above the third,
    // in steps of 5000). Always finite: a span that is 0 or negative counts as no progress.
    static float ScoreProgress(int S);
    // The HUD's score view (stars, progress, score), set while the HUD exists.
    static inline std::function<void(int, float, int)> ScoreView;
    // The points of every award, for the panda's charge while it is on screen.
    static inline std::function<void(int points)> ScoreCharge;

    // Fields of a cell code ("#"-terminated); throw DataError when the code has too few.
    static std::string GetSubKeyByID(const std::string& code);
    static std::string GetObjKeyByID(const std::string& code);
    static std::string GetObjCreateSkillByID(const std::string& code);
    static std::string GetObjPicByID(const std::string& code);
    static std::string GetObjCreateCandy(const std::string& code);
    static std::string GetTopKeyByID(const std::string& code);
    static std::string GetTopIndexByID(const std::string& code);
    static std::string GetTopTransferByID(const std::string& code);
    static CreateSkillType GetCreateSkillTypeForID(int id);
};
