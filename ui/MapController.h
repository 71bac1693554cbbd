#pragma once

#include <string>

// The level map's controller. What every reward path grants goes through SendReward, which works
// on any screen: the map's fly-ins and top bar follow when the map is shown.
class MapController {
  public:
    // Grants reward id `iOverResultiRewardID` `iOverResultiRewardCount` times: boosters, gold,
    // lives or unlimited lives (count half-hours). Any other id, or a count below 1, grants
    // nothing.
    static void SendReward(int iOverResultiRewardID, int iOverResultiRewardCount);
    // The image of a reward id.
    static std::string RewardIcon(int id);
    // A countdown as "mm:ss" ("hh:mm:ss" from an hour on); 0 below 0.
    static std::string CountdownText(int seconds);
    // Brings the map's top bar, side buttons and their marks up to date after a grant, when the
    // map is shown.
    static void RefreshMap();
};
