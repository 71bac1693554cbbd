#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelManager.h"

// Everything a level file says, read into a record of its own so that a file that fails halfway
// leaves the level being played untouched.
struct LevelRecord {
    nlohmann::ordered_json dJsonData;
    std::string LevelName;
    bool isOpenGuide = false;
    int iConfigMove = 0;
    LevelsType levelTpye = LevelsType::COMMON;
    bool bDIBAN = false;
    int wolfHp = 0;
    int wolfbout = 0;
    std::vector<LevelManager::LevelObject> ObjWolfSkill;
    std::vector<LevelManager::LevelObject> ObjWolfTarget;
    std::vector<LevelManager::LevelObject> ObjTarget;
    int iAllTarget = 0;
    bool isSingleRoom = false;
    std::vector<std::pair<std::string, SpritePeopleType>> ObjTargetPeople;
    std::vector<std::pair<SkillType, int>> RemainMoveChangeSkill;
    int levelMasteryScore1 = 0;
    int levelMasteryScore2 = 0;
    int levelMasteryScore3 = 0;
    int iPandaScore = 0;
    std::vector<LevelManager::LevelObject> gemSpawnChance;
    std::vector<LevelManager::LevelObject> gemSpawnChanceAll;
    LevelManager::GridSize GribVisibleSize{0, 0};
    LevelManager::LayerGrid sub;
    LevelManager::LayerGrid top;
    LevelManager::LayerGrid obj;
    LevelManager::LayerGrid ice;
    LevelManager::LayerGrid transfer;
    LevelManager::LayerGrid barrier;
};

// Turns the text of a level file into a LevelRecord, in the order the file's keys are read.
class LevelReader {
  public:
    // Columns and rows of the largest board: on the 720-pixel-wide screen a cell of a wider board
    // is narrower than 45 pixels, too small to aim a finger at.
    static constexpr int kLargestSide = 16;

    // Throws DataError with the problem, prefixed by "source: " when source is not empty.
    static LevelRecord Read(const std::string& text, const std::string& source);

    static SpritePeopleType PeopleTypeForName(const std::string& name);
    // The animal names, in the order of SpritePeopleType.
    static const std::vector<std::string>& PeopleNames();
    static SkillType SkillTypeForName(const std::string& name);
    // The layer names of the board object, in the order the record holds them.
    static const std::vector<std::string>& LayerNames();
};
