/*
 * Answers ad requests locally; the rewarded video's callback runs before ShowRewardedVideo
 * returns.
 */
#include "platform/runtime/Ads.h"

bool Ads::IsRewardedVideoReady() {
    return rewardedReady;
}

void Ads::ShowRewardedVideo(const std::function<void(bool completed)>& onDone) {
    const bool completed = rewardedReady;
    if (onDone) onDone(completed);
}

void Ads::ShowBanner(bool) {
    bannerShown = true;
}
