#pragma once

#include <functional>

// The local stand-in of the advertising service: no network and nothing shown. A rewarded video
// is ready whenever `rewardedReady` is set (always, unless a test clears it) and is watched to
// its end at once.
class Ads {
  public:
    static inline bool rewardedReady = true;

    static bool IsRewardedVideoReady();
    // Plays a rewarded video; `onDone(true)` when it was watched to the end. Without a ready
    // video nothing plays and onDone(false) is called.
    static void ShowRewardedVideo(const std::function<void(bool completed)>& onDone);
    // Shows the banner at the top or the bottom of the screen; the stand-in only remembers it.
    static void ShowBanner(bool top);
    static inline bool bannerShown = false;
};
