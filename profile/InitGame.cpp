/*
 * Brings the saved profile up to date when the game starts: fixed rules, starting gifts, marks for
 * the day and the daily challenge. Init takes today's stamp first, because the later steps compare
 * with it or build keys from it. One-time steps are guarded by saved flags, so running Init again
 * does not repeat the gifts. AddChallenge fills the first free challenge slot and reports whether
 * there was one.
 */
#include "profile/InitGame.h"

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "level/Util.h"
#include "platform/runtime/Random.h"
#include "profile/UserManager.h"

namespace {

constexpr int kChallengeSlots = 3;
// Daily challenges after the first are drawn from ids 2 to 20.
constexpr int kFirstDrawnChallenge = 2;
constexpr int kLastChallenge = 20;

int Get(const std::string& key) {
    // A key that was never saved reads as 0, which the callers take as "not done yet".
    return DataManager::GetDBKey(key, 0);
}

void Save(const std::string& key, int value) {
    DataManager::SaveDBKey(key, value);
}

// Day stamps are eight digits; anything else counts as no day.
int DayNumber(const std::string& stamp) {
    int value = 0;
    for (char c : stamp) {
        // One character that is not a digit makes the whole stamp 0: "0042" gives 42, "12a" gives
        // 0.
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

void SetRulesValues() {
    DataManager::iLoveMaxAll = 5;
    LevelManager::ResTime = 1800;
    UserManager::iCutLove = 1;
}

void GiveFirstStartGrants(const std::string& today) {
    DataManager::SaveDBKey("DB_FirstLoginTime", today);
    Save("DB_FirstLogin", 1);
    for (int number = 0; number <= 5; ++number) Save("DB_SkillOpen_" + std::to_string(number), 1);
    for (const char* skill :
         {"skill_spoon", "skill_dropper", "skill_brush", "skill_xipai", "skill_cream"})
        UserManager::BuySkill(skill, 1);
}

void GivePreLevelGrants() {
    // These gifts have their own flag, so a profile that already received the first set can still
    // get them once.
    Save("DB_FirstLogin1", 1);
    for (int number = 9; number <= 11; ++number) Save("DB_SkillOpen_" + std::to_string(number), 1);
    for (const char* skill : {"skill_play1", "skill_play2", "skill_play3"})
        UserManager::BuySkill(skill, 1);
}

void DrawDailyChallenge(const std::string& today) {
    bool first = false;
    if (Get("DB_ChallengeOpen") == 0 && Get("DB_iNowPassLevelID") >= 0) {
        Save("DB_ChallengeOpen", 1);
        first = true;
    }
    const std::string dayKey = "DB_OpenToDayUI" + today;
    // The day is marked only when a challenge was added. With all slots full it stays open, so a
    // later start on the same day tries again.
    if (Get(dayKey) == 0 && InitGame::AddChallenge(first)) Save(dayKey, 1);
}

}  // namespace

void InitGame::Init() {
    sTime = Util::GetNowTime_Day();
    SetRulesValues();
    Save("DB_Level_10_Type", 2);
    Save("DB_Level_Type", 2);
    DataManager::SaveDBKey("FB_Leveltype", std::string("normal"));
    if (Get("DB_FirstLoginGetNowTime") == 0)
        DataManager::SaveDBKey("DB_FirstLoginGetNowTime", Util::GetNowTime());

    iDB_FirstLogin = Get("DB_FirstLogin");
    if (iDB_FirstLogin == 0) GiveFirstStartGrants(sTime);
    // Compared after the first grants, which save today's stamp, so the very first start counts as
    // the first day.
    UserManager::bFirstDay = DataManager::GetDBKey("DB_FirstLoginTime", std::string()) == sTime;
    // The field is reused for the second flag and keeps the value read before that grant.
    iDB_FirstLogin = Get("DB_FirstLogin1");
    if (iDB_FirstLogin == 0) GivePreLevelGrants();

    Save("DB_in_map_openSale", 0);
    DataManager::IsSignTan = true;
    UserManager::OpenSkillByProgress();
    // Without a saved day the default is today, which makes the difference 0.
    DataManager::lastLoginTime =
        DayNumber(sTime) - DayNumber(DataManager::GetDBKey("DB_PlayGame", sTime));
    // The day is part of the key, so the time of the day's first start is kept through later ones.
    const std::string libaoKey = "DB_sGoogleLibaoTime" + sTime;
    if (Get(libaoKey) == 0) DataManager::SaveDBKey(libaoKey, Util::GetNowTime());
    DrawDailyChallenge(sTime);
}

bool InitGame::AddChallenge(bool bFirst) {
    int ids[kChallengeSlots];
    for (int slot = 0; slot < kChallengeSlots; ++slot)
        ids[slot] = Get("DB_ChallengeID" + std::to_string(slot + 1));
    // An id of 0 marks a free slot: with ids 1, 7 and 0 the new one goes into "DB_ChallengeID3".
    int empty = 0;
    while (empty < kChallengeSlots && ids[empty] != 0) ++empty;
    if (empty == kChallengeSlots) return false;
    int id = 1;
    if (!bFirst) {
        // Draws again on a duplicate. At most two slots are taken here and there are 19 ids to
        // draw from, so a free one remains.
        do {
            id = Random::Range(kFirstDrawnChallenge, kLastChallenge + 1);
        } while (id == ids[0] || id == ids[1] || id == ids[2]);
    }
    Save("DB_ChallengeID" + std::to_string(empty + 1), id);
    return true;
}
