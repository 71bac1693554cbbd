
/*
 * Brings the open profile store to the state a session starts from and turns KEY=VALUE texts into
 * entries in it; StorePref relies on CheckPref having passed the text.
 */
#include "app/Commands.h"
#include "level/DataManager.h"
#include "level/Decimal.h"
#include "profile/InitGame.h"
#include "profile/UserManager.h"

void PrepareProfile() {
    InitGame::Init();
    DataManager::LoadPowerTime();
    DataManager::loadSoundSetting();
    // The map's first regeneration pass: a new player holds full lives from the start.
    UserManager::CalcTime();
}

std::optional<std::string> CheckPref(const std::string& assignment) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0)
        return "--pref needs KEY=VALUE, not '" + assignment + "'";
    return std::nullopt;
}

void StorePref(const std::string& assignment) {
    // The first "=" splits: "a=b=c" stores "b=c" under "a", and "a=" gives an empty value.
    const size_t equals = assignment.find('=');
    const std::string key = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    if (std::optional<int64_t> number = Decimal::Parse64(value))
        DataManager::SaveDBKey(key, *number);
    else
        DataManager::SaveDBKey(key, value);
}
