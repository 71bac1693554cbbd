/*
 * Checks the audio layer against a fake device and a scratch folder of clip files. A request goes
 * by clip name through the audio layer, which picks a file, works out the volume and calls the
 * device; the tests read the device's lists to see what got through. The layer's state is global,
 * covering switches, volumes, folders, device and chosen music, so the fixture sets it before each
 * test and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Audio.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "tests/runtime/ServicesTestSupport.h"

namespace {

// Records what the audio layer asks of a device.
// Records what the audio layer asks of a device; files named "broken" fail to load.
class RecordingDevice final : public AudioDevice {
  public:
    // The attempt is recorded before the result is known, so a failed load still shows up in the
    // list and repeated tries can be counted.
    bool PlaySound(const std::string& file, float volume) override {
        sounds.push_back(file);
        volumes.push_back(volume);
        return file.find("broken") == std::string::npos;
    }
    bool PlayMusic(const std::string& file, bool loop) override {
        // The suffix keeps the loop flag in the same list as the stops, so one comparison covers
        // both the order and the kind of play.
        music.push_back(file + (loop ? " loop" : " once"));
        return file.find("broken") == std::string::npos;
    }
    void StopMusic() override { music.push_back("stop"); }
    void SetMusicVolume(float volume) override { musicVolumes.push_back(volume); }

    std::vector<std::string> sounds;
    std::vector<float> volumes;
    std::vector<std::string> music;
    std::vector<float> musicVolumes;
};

class AudioTest : public ::testing::Test {
  protected:
    // The files hold plain text, since the fake device never decodes them; only their names and
    // places matter.
    void SetUp() override {
        root.Write("data/Audio/pop.ogg", "ogg");
        root.Write("data/Audio/click.wav", "wav");
        root.Write("data/Audio/both.ogg", "ogg");
        root.Write("data/Audio/both.wav", "wav");
        root.Write("data/Audio/bgm/map.ogg", "ogg");
        // A real file just outside the Audio folder, so "../secret" would find something if the
        // name were not turned down.
        root.Write("data/secret.ogg", "outside");
        root.Write("data/Audio/broken.wav", "not a clip");
        root.Write("baked/pop.wav", "baked, hidden by the data folder's");
        root.Write("baked/chime.wav", "baked");
        Resources::SetDataDir((root.path / "data").string());
        Audio::SetBakedDir((root.path / "baked").string());
        Audio::SetVolumes({});
        Audio::SetSoundOn(true);
        Audio::SetMusicOn(true);
        Audio::SetDevice(&device);
        // Drops whatever attaching the device made the layer ask for, so tests can compare the
        // whole list.
        device.music.clear();
    }
    // The device is a member of the fixture and dies with it, so the layer must let go of the
    // pointer here. Stopping the music first keeps a chosen tune from starting on the next test's
    // device.
    void TearDown() override {
        Audio::StopMusic();
        Audio::SetDevice(nullptr);
        Audio::SetSoundOn(true);
        Audio::SetMusicOn(true);
        Audio::SetBakedDir("");
        Audio::SetVolumes({});
        Audio::SetRecording(false);
        Resources::SetDataDir("");
    }
    std::string Clip(const std::string& relative) const {
        return (root.path / "data/Audio" / relative).string();
    }

    ScratchDir root;
    RecordingDevice device;
};

// The order of search shows in the doubles: "both" has an ogg and a wav and gives the ogg, while
// "pop" is also baked but the data folder wins. "chime" exists only as a baked clip.
TEST_F(AudioTest, AClipNameIsTheOggOrWavUnderAudioThenTheBakedClip) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pop", "data/Audio/pop.ogg"},   {"click", "data/Audio/click.wav"},
        {"both", "data/Audio/both.ogg"}, {"bgm/map", "data/Audio/bgm/map.ogg"},
        {"chime", "baked/chime.wav"},    {"pop", "data/Audio/pop.ogg"},  // from the cache
    };
    for (const auto& [clip, file] : cases) {
        SCOPED_TRACE(clip);
        device.sounds.clear();
        Audio::Play(clip, 0.5f);
        ASSERT_EQ(device.sounds.size(), 1u);
        EXPECT_EQ(device.sounds[0], (root.path / file).string());
        EXPECT_EQ(device.volumes[0], 0.5f);
        EXPECT_EQ(Audio::lastClip(), clip);
    }
}

TEST_F(AudioTest, ANameWithoutAClipPlaysNothingAndIsReportedOnce) {
    LogCapture log;
    // The count runs on across tests, so only the difference from here means anything.
    const int before = Audio::playCount();
    Audio::Play("candy_nothing");
    Audio::Play("candy_nothing");
    EXPECT_TRUE(device.sounds.empty());
    EXPECT_EQ(Audio::playCount(), before + 2) << "still counted as asked for";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("candy_nothing"), std::string::npos);
}

// A failed load is remembered by file, not by kind of use: after the first Play the music calls
// for the same clip never reach the device. The single "stop" comes from StopMusic, which is
// passed on though nothing was playing.
TEST_F(AudioTest, AClipThatCannotBeLoadedIsTriedOnceThenPlaysNothing) {
    Audio::Play("broken");
    Audio::Play("broken");
    Audio::PlayMusic("broken");
    Audio::StopMusic();
    Audio::PlayMusic("broken");
    EXPECT_EQ(device.sounds, std::vector<std::string>{Clip("broken.wav")});
    EXPECT_EQ(device.music, (std::vector<std::string>{"stop"}))
        << "the music file is the same file, known broken already";
}

TEST_F(AudioTest, EachClipPlaysAtItsTableVolume) {
    LogCapture log;
    // Table volumes are percentages multiplied by the volume of the call: 50 with 0.5 gives 0.25.
    // A value that is no number, out of range or missing is reported and counts as 100, so 150 is
    // not clamped but replaced, and "both" stays at 0.5.
    Audio::SetVolumes({{"pop", {{"volume", "50"}}},
                       {"click", {{"volume", "abc"}}},
                       {"both", {{"volume", "150"}}},
                       {"bgm/map", {{"volume", "40"}}},
                       {"chime", {}}});
    const std::vector<std::pair<std::string, float>> cases = {
        {"pop", 0.25f}, {"click", 0.5f}, {"both", 0.5f}, {"chime", 0.5f}, {"nameless", 0.5f}};
    for (const auto& [clip, volume] : cases) Audio::Play(clip, 0.5f);
    std::vector<float> expected;
    // "nameless" has no clip, so the device hears nothing of it and the expected list must leave
    // it out.
    for (const auto& c : cases)
        if (c.first != "nameless") expected.push_back(c.second);
    EXPECT_EQ(device.volumes, expected);
    EXPECT_TRUE(log.Contains("\"click\" must be a whole number from 0 to 100, not \"abc\""));
    EXPECT_TRUE(log.Contains("\"both\" must be a whole number from 0 to 100, not \"150\""));
    EXPECT_TRUE(log.Contains("\"chime\" must be a whole number from 0 to 100, not \"\""));

    Audio::PlayMusic("bgm/map");
    // Music takes its table volume through a separate device call, here 40 percent as 0.4.
    EXPECT_EQ(device.musicVolumes, std::vector<float>{0.4f});
}

// Only a loop that is already playing is left alone. Five requests therefore give four starts: the
// second "bgm/map" is dropped, the second "pop" is not, and the last "bgm/map" starts over because
// "pop" took its place.
TEST_F(AudioTest, ASceneAskingForThePlayingLoopKeepsItGoing) {
    Audio::PlayMusic("bgm/map");
    Audio::PlayMusic("bgm/map");
    Audio::PlayMusic("pop", false);
    Audio::PlayMusic("pop", false);  // a sting asked for again plays again
    Audio::PlayMusic("bgm/map");
    const std::vector<std::string> expected = {Clip("bgm/map.ogg") + " loop",
                                               Clip("pop.ogg") + " once", Clip("pop.ogg") + " once",
                                               Clip("bgm/map.ogg") + " loop"};
    EXPECT_EQ(device.music, expected);
}

TEST_F(AudioTest, TheRecordingListsTheSoundsAskedForUntilTaken) {
    Audio::SetRecording(true);
    // Taking empties the list, so anything recorded earlier can't leak into the comparison below.
    Audio::TakeRecorded();
    Audio::Play("pop");
    Audio::Play("candy_nothing");
    Audio::SetSoundOn(false);
    Audio::Play("click");  // switched off: not asked for
    Audio::SetSoundOn(true);
    Audio::SetDevice(nullptr);
    Audio::Play("both");  // headless: still asked for
    // Recording happens before the clip or the device is looked at, so a name without a file and a
    // request without a device both count. Only the sound switch comes earlier.
    EXPECT_EQ(Audio::TakeRecorded(), (std::vector<std::string>{"pop", "candy_nothing", "both"}));
    EXPECT_TRUE(Audio::TakeRecorded().empty());

    Audio::Play("pop");
    // The "pop" before this was recorded but not taken; after switching off, it can no longer be
    // fetched.
    Audio::SetRecording(false);
    Audio::Play("pop");
    EXPECT_TRUE(Audio::TakeRecorded().empty());
}

TEST_F(AudioTest, AClipNameCannotReachOutsideTheAudioFolder) {
    LogCapture log;
    Audio::Play("../secret");
    Audio::PlayMusic("../secret");
    EXPECT_TRUE(device.sounds.empty());
    EXPECT_TRUE(device.music.empty());
    EXPECT_TRUE(log.Contains("rejected"));
}

TEST_F(AudioTest, TheSoundSwitchSilencesAndIsNotCounted) {
    Audio::SetSoundOn(false);
    const int before = Audio::playCount();
    Audio::Play("pop");
    EXPECT_TRUE(device.sounds.empty());
    // Unlike a missing clip or device, the switch stops the request before it is counted.
    EXPECT_EQ(Audio::playCount(), before);
    EXPECT_FALSE(Audio::soundOn());

    Audio::SetSoundOn(true);
    Audio::Play("pop");
    EXPECT_EQ(device.sounds.size(), 1u);
    EXPECT_EQ(Audio::playCount(), before + 1);
}

TEST_F(AudioTest, WithoutADeviceNothingPlaysButRequestsAreCounted) {
    Audio::SetDevice(nullptr);
    // Clears what detaching may have recorded, so the list shows only what follows.
    device.music.clear();
    const int before = Audio::playCount();
    Audio::Play("pop");
    Audio::PlayMusic("bgm/map");
    // One request, not two: music doesn't add to the count, nor does it change the last clip.
    EXPECT_EQ(Audio::playCount(), before + 1);
    EXPECT_EQ(Audio::lastClip(), "pop");
    EXPECT_TRUE(device.sounds.empty());
    EXPECT_TRUE(device.music.empty());
}

TEST_F(AudioTest, TheMusicSwitchStopsAndResumesTheCurrentMusic) {
    Audio::PlayMusic("bgm/map");
    Audio::SetMusicOn(false);
    Audio::SetMusicOn(false);
    Audio::PlayMusic("pop", false);  // chosen while off: remembered, not played
    Audio::SetMusicOn(true);
    Audio::StopMusic();
    Audio::SetMusicOn(false);
    Audio::SetMusicOn(true);
    // Switching off twice gives one "stop". After StopMusic nothing is chosen, so switching off
    // still sends a "stop", but switching on again starts nothing.
    const std::vector<std::string> expected = {Clip("bgm/map.ogg") + " loop", "stop",
                                               Clip("pop.ogg") + " once", "stop", "stop"};
    EXPECT_EQ(device.music, expected);
    EXPECT_EQ(Audio::currentMusic(), "");
}

// The choice of music is kept without a device, and attaching one starts it, loop flag included.
TEST_F(AudioTest, ADeviceSetLaterStartsTheChosenMusic) {
    Audio::SetDevice(nullptr);
    Audio::PlayMusic("bgm/map");
    device.music.clear();
    Audio::SetDevice(&device);
    EXPECT_EQ(device.music, std::vector<std::string>{Clip("bgm/map.ogg") + " loop"});
}

}  // namespace
