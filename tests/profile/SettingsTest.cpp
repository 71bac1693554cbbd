/*
 * Checks how the sound switches and the power time move between DataManager's statics and the
 * profile store.
 */
#include "tests/profile/ProfileFixture.h"

namespace {

class SettingsTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The flag that loading has happened outlives a test; left true, loadSoundSetting would
        // read nothing here.
        DataManager::bloadSoundSetting = false;
        DataManager::MusicSwitch = true;
        DataManager::SoundSwitch = true;
    }
};

TEST_F(SettingsTest, SwitchesAreStoredInvertedAndReadOncePerProcess) {
    // A stored 1 means off, so an absent key, read as 0, means on. Saving writes the store but
    // leaves the statics alone.
    DataManager::SaveSoundSetting(false, true);
    EXPECT_EQ(Int("MusicSwitch"), 1);
    EXPECT_EQ(Int("SoundSwitch"), 0);
    DataManager::loadSoundSetting();
    EXPECT_FALSE(DataManager::MusicSwitch);
    EXPECT_TRUE(DataManager::SoundSwitch);

    DataManager::SaveSoundSetting(true, false);
    DataManager::loadSoundSetting();
    EXPECT_FALSE(DataManager::MusicSwitch) << "a second load reads nothing";
    EXPECT_TRUE(DataManager::SoundSwitch);
}

TEST_F(SettingsTest, AFreshProfileHasMusicAndSoundOn) {
    DataManager::loadSoundSetting();
    EXPECT_TRUE(DataManager::MusicSwitch);
    EXPECT_TRUE(DataManager::SoundSwitch);
}

TEST_F(SettingsTest, PowerTimeIsReadAndWrittenWhenAbsent) {
    DataManager::LoadPowerTime();
    EXPECT_EQ(DataManager::iPowerTime, 0);
    EXPECT_TRUE(KeyValueStore::HasKey("iPowerTimeDKey"));
    Set("iPowerTimeDKey", 42);
    DataManager::LoadPowerTime();
    EXPECT_EQ(DataManager::iPowerTime, 42);
}

}  // namespace
