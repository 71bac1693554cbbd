// DataManager's profile operations beyond the plain typed store access.
#include "level/DataManager.h"
#include "level/Util.h"
#include "platform/runtime/Audio.h"

int DataManager::getChallenge(const std::string& stitlekey, const std::string& _id) {
    return GetDBKey(_id + "Challenge" + stitlekey, 0);
}

void DataManager::SaveSoundSetting(bool Music, bool Sound) {
    SaveDBKey("MusicSwitch", Music ? 0 : 1);
    SaveDBKey("SoundSwitch", Sound ? 0 : 1);
    Audio::SetMusicOn(Music);
    Audio::SetSoundOn(Sound);
}

void DataManager::loadSoundSetting() {
    if (bloadSoundSetting) return;
    bloadSoundSetting = true;
    MusicSwitch = GetDBKey("MusicSwitch", 0) == 0;
    SoundSwitch = GetDBKey("SoundSwitch", 0) == 0;
    Audio::SetMusicOn(MusicSwitch);
    Audio::SetSoundOn(SoundSwitch);
}

void DataManager::LoadPowerTime() {
    iPowerTime = GetDBKey("iPowerTimeDKey", 0);
    if (iPowerTime == 0) SaveDBKey("iPowerTimeDKey", 0);
}

std::string DataManager::GetTimeStamp() {
    return Util::GetTimeStamp();
}

int64_t DataManager::GetAudioNowTime() {
    return Util::GetNowTime();
}

int64_t DataManager::DateTimeToStamp(const std::tm& t) {
    // The local fields read as if they were UTC give the distance from the local epoch.
    std::tm fields = t;
    return static_cast<int64_t>(timegm(&fields));
}
