#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/runtime/GameObject.h"

// The local advertising service: rewarded videos and the banner, with no network. A rewarded
// video is a short overlay of our own art over the screen that runs kVideoSeconds of game time
// and then completes, so a headless run completes it at the same frame every time. The player
// may close it early with its skip button, which credits nothing. What a completed video pays
// is looked up by its reward name among the handlers the game registered.
//
// No video is ready while one plays, while `rewardedReady` is cleared (tests) or while the
// profile holds 1 under kVideoOffKey (`--pref DB_NoVideo=1`), which stands for a device without
// an advert to show.
class Ads {
  public:
    static constexpr double kVideoSeconds = 3;
    static constexpr const char* kVideoOffKey = "DB_NoVideo";
    static constexpr int kOverlayOrder = 8000;

    static inline bool rewardedReady = true;

    static bool IsRewardedVideoReady();
    // Plays the rewarded video of `reward`; false (and nothing shown) when none is ready. When it
    // has been watched to the end, the handler of `reward` runs, if one is registered then.
    static bool ShowRewardedVideo(const std::string& reward);
    // The handler that credits the reward `reward`; an empty one removes it.
    static void SetRewardHandler(const std::string& reward, std::function<void()> credit);
    // A video is on screen.
    static bool IsShowing();
    // Closes the video on screen before its end: nothing is credited.
    static void Skip();

    // Shows the banner at the top or the bottom of the screen; the stand-in only remembers it.
    static void ShowBanner(bool top);
    static inline bool bannerShown = false;

    // The rewards' handlers and the overlay of the video being watched.
    static inline std::map<std::string, std::function<void()>> rewardHandlers;
    static inline Ref<GameObject> overlay;
};
