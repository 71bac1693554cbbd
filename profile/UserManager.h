#pragma once

#include <string>

#include "profile/Put_SkillType.h"

// The rules of what the player owns: lives and their regeneration, unlimited lives, gold,
// boosters with their locks and timed grants, level results and the video-gift cool-down. Every
// operation reads and writes the profile store at once; the only values kept in memory are the
// highest passed level, the first-day flag, the new-level flag and what the running attempt's
// start took. Everything is static: there is one player per process.
class UserManager {
  public:
    // Highest passed level, equal to "DB_iNowPassLevelID" once start-up has loaded it.
    static inline int iNowPassLevelID = 0;
    // Today is the day of the first start.
    static inline bool bFirstDay = false;
    // A level was passed for the first time; the map shows the move on and clears it.
    static inline bool OpenNewLevel = false;
    // Lives one attempt takes; start-up sets the value in force.
    static inline int iCutLove = 5;
    // Lives the running attempt's start took, given back on a win.
    static inline int iAttemptLove = 0;
    // 1 when the map is entered from a won level's Next button.
    static inline int NowOverLevelOpenUI = 0;

    // What a booster is called in the profile.
    struct SkillKeys {
        const char* countKey;
        int number;       // names its lock flag "DB_SkillOpen_" + number
        int unlockLevel;  // highest passed level that unlocks it
        int orderIndex;   // names its timed list "DB_Skill_Count_Time_" + orderIndex
        const char* useKey;
    };
    // The keys of a booster, or nullptr for a value outside 1..8.
    static const SkillKeys* Keys(Put_SkillType sktype);
    // Unlock-order index of a booster; 0 for a value outside 1..8.
    static int OrderIndex(Put_SkillType sktype);

    // Lives.
    static int getPower();
    // Recomputes the lives from the time they will be full; returns the seconds to the next life.
    static int CalcTime();
    static void addPower(int iCount, bool isMoney = false);
    // A level was loaded: its attempt takes _iLove times iCutLove lives, unless unlimited lives
    // run, never going below zero; the time of full lives moves later by one step a life.
    static void delPower(int _iLove);
    // A won attempt gets back what its start took.
    static void returnPower();
    static int getLoveInfinite();
    // Unlimited lives run, or the player has the lives a level start takes (iCutLove).
    static bool HasLivesToStart();
    // Under an hour gives 30 minutes, otherwise whole hours.
    static void AddLoveInfinite(float iH);
    // Starts or extends unlimited lives by exactly `seconds`.
    static void AddLoveInfiniteSeconds(int seconds);
    static int getLove1();
    static int getLove5();
    static void AddLove1(int iCount);
    static void AddLove5(int iCount);
    static void DelLove1();
    static void DelLove5();

    // Gold. delGold does not check the balance: callers compare getGold() with the price first.
    static int getGold();
    static void addGold(int gold);
    static void delGold(int gold);
    static void buyMove(int Gold);
    static void buyPower(int Gold, int Power);
    static void buyResChallenge(int Gold);
    static void addGoldLog(int gold);
    static void addMoneyLog(float fgold);
    static void addTopUpCount();

    // Boosters held.
    static int getSkill_spoon(bool bSelect = false);
    static int getSkill_dropper(bool bSelect = false);
    static int getSkill_brush(bool bSelect = false);
    static int getSkill_xipai(bool bSelect = false);
    static int getSkill_cream(bool bSelect = false);
    static int getSkill_play(int index, bool bSelect = false);
    // Timed boosters never add to a count: these are 0.
    static int getSkill_spoonTime();
    static int getSkill_dropperTime();
    static int getSkill_brushTime();
    static int getSkill_xipaiTime();
    static int getSkill_creamTime();
    static int getSkill_playTime(int index);
    static int GetSkillTimeCount(int iType);
    static void BuySkill(const std::string& skillName, int iCount);
    // A count of 0 or more adds boosters; a negative one records a timed booster (-2: 2 hours,
    // otherwise a day).
    static void AddSkill(int iSkillCount, Put_SkillType sktype);
    static void buySkill(int Gold, int iSkillCount, Put_SkillType skType);
    static void SendRewardSkill(int Gold, int iSkillCount, Put_SkillType skType);
    static void DelSkillConut(Put_SkillType sktype);
    // Drops the first expired entry of each timed list. Throws std::invalid_argument when an
    // entry is not a number.
    static void ClearBackSkill();
    // Unlocks every booster whose unlock level has been passed; loads iNowPassLevelID.
    static void OpenSkillByProgress();

    static void SetLevelStarAndScore(int iPassLevelID, int iStar, int iScore);

    // Rewarded-video gift.
    static void SetAdCoolingTime();
    // Seconds until the next gift; negative when it is available. Never more than the cool-down
    // of the gift last granted, whatever the clock did.
    static int GetAdNeedTime();
};
