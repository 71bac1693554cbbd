/*
 * Keeps lives, gold, boosters, level results and the video-gift wait as entries of the profile
 * store, read and written through the small helpers at the top. Regenerating lives hang on one
 * stored moment, the time they will be full: CalcTime derives the count from it, and whatever
 * changes the count below the maximum has to move that moment as well. Purchases take their price
 * through delGold and hand out goods through addPower or AddSkill. Timed boosters are
 * comma-separated lists of expiry times, which AddSkill extends and ClearBackSkill trims.
 */
#include "profile/UserManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "level/DataManager.h"
#include "level/Decimal.h"
#include "level/LevelManager.h"
#include "level/Util.h"
#include "platform/runtime/Log.h"
#include "profile/SoundController.h"

namespace {

// The rows follow the values of Put_SkillType, because Keys() takes row value - 1: skill_cream = 5
// is the fifth row. Number and orderIndex are separate numberings and must not be mixed:
// skill_dropper has lock flag 2 but timed list 4.
const UserManager::SkillKeys kSkills[] = {
    {"skill_spoon", 1, 3, 1, "skill_spoon"},  {"skill_dropper", 2, 11, 4, "skill_dropper"},
    {"skill_brush", 3, 8, 3, "skill_brush"},  {"skill_xipai", 4, 5, 2, "skill_xipai"},
    {"skill_cream", 5, 14, 5, "skill_cream"}, {"skill_play1", 9, 7, 9, "play1"},
    {"skill_play2", 10, 13, 10, "play2"},     {"skill_play3", 11, 17, 11, "play3"},
};

// Timed lists hold indices 1 to 12.
constexpr int kTimedLists = 12;
constexpr int kShortTimed = 7200;
constexpr int kLongTimed = 86400;
// Entries shorter than this are leftovers of removals.
constexpr size_t kMinTimedEntry = 4;

// A key that was never saved reads as 0, so counters need no entry before their first use.
int Get(const std::string& key) {
    return DataManager::GetDBKey(key, 0);
}

// Unix times are stored as 64-bit int entries.
int64_t GetTime(const std::string& key) {
    return DataManager::GetDBKey(key, int64_t{0});
}

// A negative amount subtracts, which is how gold, boosters and single items are taken. The result
// is saved as it comes, without a lower limit.
void Add(const std::string& key, int amount) {
    DataManager::SaveDBKey(key, Get(key) + amount);
}

void AddTime(const std::string& key, int64_t seconds) {
    DataManager::SaveDBKey(key, GetTime(key) + seconds);
}

int64_t Now() {
    return Util::GetNowTime();
}

// A span of seconds as an int, for the callers that show it.
int Seconds(int64_t span) {
    // Clamping before the cast keeps a span outside the int range at the nearest limit; the cast
    // alone would turn it into an unrelated number.
    return static_cast<int>(std::clamp<int64_t>(span, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

int LoveMax() {
    return DataManager::iLoveMaxAll;
}

// Seconds that one life takes to regenerate, the unit in which the full time is moved.
int Step() {
    return LevelManager::ResTime;
}

// A decimal whole number, the whole text; throws std::invalid_argument naming what was read.
int ParseWhole(const std::string& text, const std::string& what) {
    if (std::optional<int> value = Decimal::Parse(text)) return *value;
    throw std::invalid_argument(what + ": \"" + text + "\" is not a whole number");
}

int64_t ParseTime(const std::string& text, const std::string& what) {
    if (std::optional<int64_t> value = Decimal::Parse64(text)) return *value;
    throw std::invalid_argument(what + ": \"" + text + "\" is not a Unix time");
}

// Empty pieces are kept: "a,,b" gives three parts, a trailing comma gives an empty last part, and
// an empty text gives one empty part.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(',', start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// No parts give an empty text, which ClearBackSkill takes as a list with nothing in it.
std::string JoinCommas(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += ',';
        text += part;
    }
    return text;
}

// The cool-down after video gift n; a missing or broken row is logged and gives none.
int SpaceTime(int n) {
    const std::string what = "Data/AwardCatalogue row \"" + std::to_string(n) + "\" spaceTime";
    const auto row = DataManager::dDataAwardCatalogue.find(std::to_string(n));
    if (row != DataManager::dDataAwardCatalogue.end()) {
        const auto cell = row->second.find("spaceTime");
        if (cell != row->second.end()) {
            // ParseWhole throws on a malformed cell. Catching it here turns a bad data row into a
            // log line, so the callers need no handling of their own.
            try {
                return ParseWhole(cell->second, what);
            } catch (const std::invalid_argument& e) {
                Log::Write(std::string(e.what()) + "; the next gift has no cool-down");
                return 0;
            }
        }
    }
    Log::Write(what + " is missing; the next gift has no cool-down");
    return 0;
}

std::string TimedKey(int index) {
    return "DB_Skill_Count_Time_" + std::to_string(index);
}

}  // namespace

const UserManager::SkillKeys* UserManager::Keys(Put_SkillType sktype) {
    const int i = static_cast<int>(sktype);
    // The range is checked before indexing because the value may be NONE or a cast integer, as in
    // getSkill_playTime.
    return i >= 1 && i <= 8 ? &kSkills[i - 1] : nullptr;
}

int UserManager::OrderIndex(Put_SkillType sktype) {
    const SkillKeys* keys = Keys(sktype);
    return keys ? keys->orderIndex : 0;
}

int UserManager::getPower() {
    return Get("DB_LoveCount");
}

// Works back from the time of full lives: the seconds left, divided by the step and rounded up,
// are the lives still missing. With a step of 600 and 1500 s left, 1499 / 600 + 1 = 3 lives are
// missing and the next is due in 1500 - 2 * 600 = 300 s. Full lives return 0.
int UserManager::CalcTime() {
    const int max = LoveMax();
    const int step = Step();
    const int64_t now = Now();
    const int lives = Get("DB_LoveCount");
    // Lives above the maximum, as addPower can give, are kept; just the waiting time is cleared.
    if (lives >= max) {
        DataManager::SaveDBKey("DB_FullLoveTime", 0);
        return 0;
    }
    const int64_t full = GetTime("DB_FullLoveTime");
    if (full < now) {
        DataManager::SaveDBKey("DB_LoveCount", max);
        DataManager::SaveDBKey("DB_FullLoveTime", 0);
        return 0;
    }
    int64_t rest = full - now;
    // Taking 1 off before dividing keeps an exact multiple from counting one life too many: with a
    // step of 600, 1200 s gives 2 and 1201 s gives 3. A rest of 0 still counts as one missing
    // life.
    int64_t missing = rest <= step ? 1 : (rest - 1) / step + 1;
    // No rule puts the full time more than `max` steps ahead: only a clock set back does. The
    // lives held then stand, with the next one a whole step away from the clock's now.
    if (missing > max) {
        // With a maximum of 30, a step of 600 and 20 lives held, missing becomes 10, the full time
        // is set to now + 6000, and 600 is returned.
        const int held = std::clamp(lives, 0, max);
        missing = max - held;
        DataManager::SaveDBKey("DB_FullLoveTime", now + step * missing);
        rest = step;
    } else {
        // Takes off the whole steps that belong to the later lives, which leaves the wait for the
        // next one.
        rest -= (missing - 1) * step;
    }
    DataManager::SaveDBKey("DB_LoveCount", max - static_cast<int>(missing));
    return Seconds(rest);
}

void UserManager::addPower(int iCount, bool) {
    if (iCount < 1) return;
    const int lives = Get("DB_LoveCount");
    // Below the maximum the full time comes forward one step per life, so that the next CalcTime
    // arrives at the same count instead of undoing the gift. At the maximum or above, no wait is
    // running.
    if (lives < LoveMax()) AddTime("DB_FullLoveTime", -int64_t{Step()} * iCount);
    DataManager::SaveDBKey("DB_LoveCount", lives + iCount);
}

void UserManager::delPower(int _iLove) {
    // Cleared before the early returns, so an attempt that takes nothing, as under unlimited
    // lives, leaves nothing for returnPower to give back.
    iAttemptLove = 0;
    if (getLoveInfinite() > 0) return;
    // The count must be current before the full time is moved from it.
    CalcTime();
    const int lives = Get("DB_LoveCount");
    // With 3 lives held and a cost of 5, taken is 3, and that is also the amount a win returns.
    const int taken = std::clamp(_iLove * iCutLove, 0, std::max(lives, 0));
    if (taken == 0) return;
    const int left = lives - taken;
    const int max = LoveMax();
    // From full lives no wait is running, so one starts now and covers just the lives below the
    // maximum: with a maximum of 30, going from 32 to 27 starts 3 steps. A wait already running
    // grows by the lives taken.
    if (lives >= max) {
        if (left < max)
            DataManager::SaveDBKey("DB_FullLoveTime", Now() + int64_t{Step()} * (max - left));
    } else {
        AddTime("DB_FullLoveTime", int64_t{Step()} * taken);
    }
    DataManager::SaveDBKey("DB_LoveCount", left);
    iAttemptLove = taken;
}

void UserManager::returnPower() {
    addPower(iAttemptLove);
    // Zeroed so that a second call for the same attempt adds nothing.
    iAttemptLove = 0;
}

bool UserManager::HasLivesToStart() {
    // The stored count is read as it stands, without CalcTime, so lives regenerated since the last
    // recomputation are not seen here.
    return getLoveInfinite() > 0 || getPower() >= iCutLove;
}

// Reading can also write: once the end is reached, or when none was set, the entry is saved as 0.
int UserManager::getLoveInfinite() {
    const int64_t end = GetTime("DB_LoveInfinite");
    const int64_t left = end - Now();
    if (end > 0 && left > 0) return Seconds(left);
    DataManager::SaveDBKey("DB_LoveInfinite", 0);
    return 0;
}

void UserManager::AddLoveInfinite(float iH) {
    // The fraction of an hour is cut off: 1.9 gives 3600 s, while 0.9 gives 1800 s.
    AddLoveInfiniteSeconds(iH < 1.0f ? 1800 : static_cast<int>(std::trunc(iH)) * 3600);
}

void UserManager::AddLoveInfiniteSeconds(int seconds) {
    if (seconds < 1) return;
    const int64_t now = Now();
    // The new time is added to what is left: with 600 s left, 1800 more end 2400 s from now. An
    // end already passed counts as 0 left.
    DataManager::SaveDBKey("DB_LoveInfinite", now + getLoveInfinite() + seconds);
    // Lives are filled up as well. The full time must go with them, since no life is missing any
    // more.
    if (Get("DB_LoveCount") < LoveMax()) {
        DataManager::SaveDBKey("DB_LoveCount", LoveMax());
        DataManager::SaveDBKey("DB_FullLoveTime", 0);
    }
}

int UserManager::getLove1() {
    return Get("Love1");
}

int UserManager::getLove5() {
    return Get("Love5");
}

void UserManager::AddLove1(int iCount) {
    SoundController::playNow("ui_shop_buy");
    Add("Love1", iCount);
}

void UserManager::AddLove5(int iCount) {
    SoundController::playNow("ui_shop_buy");
    Add("Love5", iCount);
}

void UserManager::DelLove1() {
    Add("Love1", -1);
}

void UserManager::DelLove5() {
    Add("Love5", -1);
}

int UserManager::getGold() {
    return Get("db_gold");
}

void UserManager::addGold(int gold) {
    Add("db_gold", gold);
    // The day stamp in the key gives each day its own total of gold received; delGold does the
    // same for gold spent.
    Add("FB_getcoin" + Util::GetNowTime_Day(), gold);
}

void UserManager::delGold(int gold) {
    // Every payment passes here, so one call counts as one use of gold for the challenge and for
    // db_UseGoldCount, whatever the amount.
    DataManager::SetChallenge("usegb", 1);
    Add("db_UseGoldCount", 1);
    Add("db_gold", -gold);
    Add("FB_costcoin" + Util::GetNowTime_Day(), gold);
}

void UserManager::buyMove(int Gold) {
    delGold(Gold);
}

void UserManager::buyPower(int Gold, int Power) {
    delGold(Gold);
    addPower(Power);
}

void UserManager::buyResChallenge(int Gold) {
    delGold(Gold);
}

void UserManager::addGoldLog(int gold) {
    Add("db_goldLog", gold);
}

void UserManager::addMoneyLog(float fgold) {
    DataManager::SaveDBKey("db_MoneyLog", DataManager::GetDBKey("db_MoneyLog", 0.0f) + fgold);
}

void UserManager::addTopUpCount() {
    Add("db_TopUpCount", 1);
}

int UserManager::getSkill_spoon(bool) {
    return Get("skill_spoon");
}

int UserManager::getSkill_dropper(bool) {
    return Get("skill_dropper");
}

int UserManager::getSkill_brush(bool) {
    return Get("skill_brush");
}

int UserManager::getSkill_xipai(bool) {
    return Get("skill_xipai");
}

int UserManager::getSkill_cream(bool) {
    return Get("skill_cream");
}

int UserManager::getSkill_play(int index, bool) {
    return Get("skill_play" + std::to_string(index));
}

int UserManager::getSkill_spoonTime() {
    return GetSkillTimeCount(OrderIndex(Put_SkillType::skill_spoon));
}

int UserManager::getSkill_dropperTime() {
    return GetSkillTimeCount(OrderIndex(Put_SkillType::skill_dropper));
}

int UserManager::getSkill_brushTime() {
    return GetSkillTimeCount(OrderIndex(Put_SkillType::skill_brush));
}

int UserManager::getSkill_xipaiTime() {
    return GetSkillTimeCount(OrderIndex(Put_SkillType::skill_xipai));
}

int UserManager::getSkill_creamTime() {
    return GetSkillTimeCount(OrderIndex(Put_SkillType::skill_cream));
}

int UserManager::getSkill_playTime(int index) {
    // play1 has the value 6, so index runs from 1 to 3.
    return GetSkillTimeCount(OrderIndex(static_cast<Put_SkillType>(5 + index)));
}

int UserManager::GetSkillTimeCount(int) {
    return 0;
}

void UserManager::BuySkill(const std::string& skillName, int iCount) {
    Add(skillName, iCount);
    Add("Get" + skillName + Util::GetNowTime_Day(), iCount);
}

void UserManager::AddSkill(int iSkillCount, Put_SkillType sktype) {
    const SkillKeys* keys = Keys(sktype);
    if (!keys) return;
    if (iSkillCount >= 0) {
        BuySkill(keys->countKey, iSkillCount);
        return;
    }
    // What is stored is the moment of expiry, not a length, so entries of one list run out
    // independently of each other.
    const int64_t expiry = Now() + (iSkillCount == -2 ? kShortTimed : kLongTimed);
    const std::string key = TimedKey(keys->orderIndex);
    std::string list = DataManager::GetDBKey(key, std::string());
    if (!list.empty()) list += ',';
    DataManager::SaveDBKey(key, list + std::to_string(expiry));
}

void UserManager::buySkill(int Gold, int iSkillCount, Put_SkillType skType) {
    SoundController::playNow("ui_shop_buy");
    // A reward costs nothing and is no spend of gold.
    if (Gold > 0) delGold(Gold);
    AddSkill(iSkillCount, skType);
}

void UserManager::SendRewardSkill(int Gold, int iSkillCount, Put_SkillType skType) {
    buySkill(Gold, iSkillCount, skType);
}

void UserManager::DelSkillConut(Put_SkillType sktype) {
    const SkillKeys* keys = Keys(sktype);
    if (!keys) return;
    Add("UsePropCount", 1);
    Add(keys->countKey, -1);
    Add(keys->useKey + Util::GetNowTime_Day(), 1);
}

void UserManager::ClearBackSkill() {
    const int64_t now = Now();
    for (int index = 1; index <= kTimedLists; ++index) {
        const std::string key = TimedKey(index);
        const std::string list = DataManager::GetDBKey(key, std::string());
        if (list.empty()) continue;
        std::vector<std::string> entries = SplitCommas(list);
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            // Short pieces are passed over before parsing; an empty one would otherwise make
            // ParseTime throw.
            if (it->size() < kMinTimedEntry) continue;
            // An entry that expires exactly now is already dropped, as 0 is less than 1.
            if (ParseTime(*it, key) - now < 1) {
                entries.erase(it);
                // Leftovers of earlier removals go too, so the list keeps single commas.
                std::erase_if(entries, [](const std::string& e) { return e.empty(); });
                DataManager::SaveDBKey(key, JoinCommas(entries));
                // The loop must end here because erasing has invalidated the iterator. Further
                // expired entries of this list wait for the next call.
                break;
            }
        }
    }
}

void UserManager::OpenSkillByProgress() {
    iNowPassLevelID = Get("DB_iNowPassLevelID");
    // A flag of 0 means unlocked. With level 8 as the highest passed, the rows with unlock levels
    // 3, 5, 7 and 8 are opened: spoon, xipai, play1 and brush.
    for (const SkillKeys& keys : kSkills)
        if (keys.unlockLevel <= iNowPassLevelID)
            DataManager::SaveDBKey("DB_SkillOpen_" + std::to_string(keys.number), 0);
}

void UserManager::SetLevelStarAndScore(int iPassLevelID, int iStar, int iScore) {
    const std::string level = std::to_string(iPassLevelID);
    if (Get("DB_BestScore_") < iScore) DataManager::SaveDBKey("DB_BestScore_", iScore);
    const int old = Get("DB_LevelScore_" + level);
    Add("DB_NowPssscore", iScore);
    // A stored score of 0 stands for a level without a result yet.
    if (old == 0) OpenNewLevel = true;
    if (old < iScore) {
        const int oldStar = Get("DB_LevelStar_" + level);
        if (oldStar < iStar) {
            DataManager::SetChallenge("start", iStar - oldStar);
            // The total grows by the difference, so going from 1 star to 3 adds 2 and replays are
            // not counted twice.
            Add("DB_AllLevelStar", iStar - oldStar);
        }
        DataManager::SaveDBKey("DB_LevelStar_" + level, iStar);
        DataManager::SaveDBKey("DB_LevelScore_" + level, iScore);
        if (iStar >= 3) DataManager::SetChallenge("pass3", 1);
    }
    // Progress moves on just for a level beyond the highest passed. OpenSkillByProgress must have
    // loaded that value first, or a replayed level would look new.
    if (iNowPassLevelID < iPassLevelID) {
        Add("DB_NowPssStage", 1);
        if (iPassLevelID != DataManager::iLevelMax) LevelManager::bOpenNewLevel = true;
        iNowPassLevelID = iPassLevelID;
        DataManager::SetChallenge("pass", 1);
        DataManager::SaveDBKey("DB_iNowPassLevelID", iPassLevelID);
    }
}

void UserManager::SetAdCoolingTime() {
    int n = Get("db_AwardCatalogueNumber");
    // An unset gift number becomes 1 and is saved; GetAdNeedTime falls back to the same first row.
    if (n == 0) {
        n = 1;
        DataManager::SaveDBKey("db_AwardCatalogueNumber", 1);
    }
    DataManager::SaveDBKey("db_AdPointTime", Now() + SpaceTime(n));
}

int UserManager::GetAdNeedTime() {
    const int64_t left = GetTime("db_AdPointTime") - Now();
    if (left <= 0) return Seconds(left);
    // A clock set back would stretch the wait past any gift's cool-down: it restarts from now.
    const int longest = SpaceTime(std::max(Get("db_AwardCatalogueNumber"), 1));
    if (left <= longest) return Seconds(left);
    // The shortened end is saved so that the wait counts down from here; otherwise later calls
    // would return the full cool-down again until the clock caught up.
    DataManager::SaveDBKey("db_AdPointTime", Now() + longest);
    return longest;
}
