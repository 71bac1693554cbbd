/*
 * Plays the rewarded video through simulated time and checks when its reward is credited: once at
 * the end, and not at all after a skip, while switched off or without a handler. Showing a video
 * puts up an overlay, and Engine::Advance carries it to its end, where the handler registered for
 * the reward name runs. Handlers, overlay and readiness are static state, so the fixture sets them
 * up and clears them around each test.
 */
#include <string>
#include <vector>

#include "platform/runtime/Ads.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyValueStore.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/runtime/ServicesTestSupport.h"

namespace {

// The rewarded video on a fresh store, with a handler for the rewards "gold" and "moves" that
// notes each credit.
class AdsTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Input::Reset();
        // The store has to be open, because a stored switch takes part in deciding whether a video
        // is ready.
        KeyValueStore::Open((dir.path / "profile.db").string());
        Ads::rewardedReady = true;
        Ads::rewardHandlers.clear();
        for (const char* reward : {"gold", "moves"})
            Ads::SetRewardHandler(reward, [this, reward] { credited.push_back(reward); });
    }
    void TearDown() override {
        // The handlers hold a pointer to this fixture and would dangle once it is gone.
        Ads::rewardHandlers.clear();
        Ads::overlay = nullptr;
        KeyValueStore::Close();
        Input::Reset();
        RuntimeTest::TearDown();
    }

    ScratchDir dir;
    std::vector<std::string> credited;
};

TEST_F(AdsTest, AWatchedVideoCreditsItsRewardOnceAtItsEnd) {
    ASSERT_TRUE(Ads::IsRewardedVideoReady());
    ASSERT_TRUE(Ads::ShowRewardedVideo("gold"));
    EXPECT_TRUE(Ads::IsShowing());
    EXPECT_FALSE(Ads::IsRewardedVideoReady()) << "one video at a time";
    EXPECT_FALSE(Ads::ShowRewardedVideo("moves"));
    // Stops 0.1 s short of the end; the next advance of 0.2 s crosses it.
    Engine::Advance(Ads::kVideoSeconds - 0.1);
    EXPECT_TRUE(credited.empty()) << "credited only once it has been watched";
    Engine::Advance(0.2);
    EXPECT_EQ(credited, std::vector<std::string>{"gold"});
    EXPECT_FALSE(Ads::IsShowing());
    EXPECT_TRUE(Ads::IsRewardedVideoReady());
    Engine::Advance(10);
    EXPECT_EQ(credited.size(), 1u);
}

TEST_F(AdsTest, ASkippedVideoCreditsNothing) {
    ASSERT_TRUE(Ads::ShowRewardedVideo("moves"));
    Engine::Advance(1);
    // The skip button at the overlay's top right corner, through the input.
    GameObject* skip = Ads::overlay->Find("SkipBtn");
    ASSERT_NE(skip, nullptr);
    // The pointer works in screen coordinates, while the button is placed in the world.
    const Vector3 at = Camera::main().WorldToScreenPoint(skip->position());
    Input::PointerDown(at.x, at.y);
    Input::PointerUp(at.x, at.y);
    Engine::Step(2);
    EXPECT_FALSE(Ads::IsShowing());
    // Runs for a whole video length, so a credit still pending after the skip would show up.
    Engine::Advance(Ads::kVideoSeconds);
    EXPECT_TRUE(credited.empty());
}

TEST_F(AdsTest, NoVideoIsReadyWhenSwitchedOff) {
    KeyValueStore::SetInt(Ads::kVideoOffKey, 1);
    EXPECT_FALSE(Ads::IsRewardedVideoReady());
    EXPECT_FALSE(Ads::ShowRewardedVideo("gold"));
    EXPECT_FALSE(Ads::IsShowing());
    KeyValueStore::SetInt(Ads::kVideoOffKey, 0);
    EXPECT_TRUE(Ads::IsRewardedVideoReady());
    // A second switch, independent of the stored one: either is enough to refuse a video.
    Ads::rewardedReady = false;
    EXPECT_FALSE(Ads::ShowRewardedVideo("gold"));
    Engine::Advance(Ads::kVideoSeconds + 1);
    EXPECT_TRUE(credited.empty());
}

TEST_F(AdsTest, AVideoWithoutAHandlerCreditsNothingAndEnds) {
    // Replaces the fixture's handler with an empty one.
    Ads::SetRewardHandler("gold", {});
    ASSERT_TRUE(Ads::ShowRewardedVideo("gold"));
    Engine::Advance(Ads::kVideoSeconds + 0.1);
    EXPECT_TRUE(credited.empty());
    EXPECT_FALSE(Ads::IsShowing());
}

}  // namespace
