#pragma once

#include <string>

// The store layer: where every completed rewarded video and every completed purchase is turned
// into what it grants. Videos are routed by the name they were shown for ("AdFree" and "buyGold"
// the video gift, "lottery" a wheel spin, "BoxFree" the gift box's prize); coin packs are bought
// through the purchase service and bundles for gold.
class PayManager {
  public:
    // The profile key and the "Config" member that switch the local test store on.
    static inline const std::string kTestStorePref = "DB_TestStore";
    static inline const std::string kTestStoreConfig = "testStore";

    // Set up at start: reads the test store switch.
    static void Init();
    // Whether the store layer is up (the buttons that need it are clickable).
    static bool IsReady();
    static inline bool ready = false;

    // Shows a rewarded video for `type`; when it is watched to its end, VideoCallBack(type).
    // Says so and returns false when no video is ready.
    static bool ShowVideo(const std::string& type);
    static void VideoCallBack(const std::string& type);

    // The next video gift of the catalogue, once its cool-down has passed: granted, shown and
    // the next cool-down started. Returns whether a gift was granted.
    static bool GiveVideoGift();

    // Asks the purchase service for the product (in lower case); a completed purchase is
    // granted by ResultPay, one that cannot be made is told to the player.
    static void Pay(const std::string& productId);
    // Grants a completed purchase of a coin pack: its gold and unlimited lives.
    static void ResultPay(const std::string& productId);
    // Grants the contents of a bundle (a row of "BuyDaoJuGoogle").
    static void PayGive(const std::string& key);

    // Seconds of unlimited lives a coin pack of this "remark" brings.
    static int PackInfiniteSeconds(int remark);
};
