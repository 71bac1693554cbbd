#pragma once

#include <functional>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"
#include "ui/UIPanelType.h"

// The map's frame (scene "LevelScene"), reached through LevelSceneUI::action while the map is
// shown: the top bar with gold, lives (and the time to the next life while they are not full)
// and the star total; the side buttons that open the sign-in, lottery, shop, lives and settings
// panels; the button back to the marker's level after scrolling away; and the coins and hearts
// that fly to the top bar when a reward lands. Sizes are canvas pixels.
class LevelSceneUI final : public Behaviour {
  public:
    static inline LevelSceneUI* action = nullptr;

    GameObject* GoldText = nullptr;
    GameObject* GoldIcon = nullptr;
    GameObject* LoveText = nullptr;
    GameObject* LoveTimeText = nullptr;
    GameObject* LiveIcon = nullptr;
    GameObject* BangStar = nullptr;
    GameObject* SetMapTopBtn = nullptr;
    GameObject* ParentLeft = nullptr;
    GameObject* ParentRight = nullptr;
    // The gold shown, which the count-up walks toward the real balance.
    int iNowGold = 0;
    // Coins and hearts on their way to the top bar.
    int flying = 0;

    LevelSceneUI();

    // Makes the top bar and the side buttons under the canvas, and the component on `screen`.
    static LevelSceneUI* Create(GameObject* screen, GameObject* canvas);

    void Start() override;
    void Update() override;

    void RefreshUI();
    void ResEn();
    // The star total: "DB_AllLevelStar", summed again from the levels' stars when it reads 0.
    static int StarTotal();
    // The time to the next life as mm:ss, or hh:mm:ss for unlimited lives.
    static std::string Clock(int seconds, bool hours);

    // Rewards flying in: coins (their number and scatter by amount, each coin's share of the
    // gold counted up when it lands) and five hearts.
    void CreateGoldIcon(int iGold);
    void CreateLiveIcon(int iLive);
    // Counts the gold shown up to the balance: by `iPercentage` while that does not pass it,
    // then by 1, a step a frame. A count-up already running keeps going alone.
    void IEUpdateGold(int iPercentage);
    // How many coins fly for an amount, and how far they scatter.
    struct CoinBurst {
        int coins;
        float radius;
    };
    static CoinBurst CoinsFor(int iGold);
    bool counting() const { return countingGold_; }

    // The side buttons' handlers.
    void OpenShop();
    void OpenBuyLivesUI();
    void OpenLotteryUI();
    void OpenSignBtnUI();
    void OpenSettingUI();
    void SETMAP();

    // The daily rewards' side button and marks (LevelSceneUIRewards.cpp): the video gifts' button
    // with the time to the next gift, the sign-in's red dot while today's reward waits, and the
    // wheel's lock with its time left.
    void AddRewardButtons();
    void OpenAwardCatalogueUI();
    void ShowRewardMarks();

  private:
    StaticInstance<LevelSceneUI> instance_;
    bool countingGold_ = false;

    GameObject* SideButton(GameObject* parent, const std::string& name, const std::string& icon,
                           float y, const char* handler, std::function<void()> onClick);
    // Opens the panel after the button's press has played.
    void OpenDelayed(UIPanelType type);
    void ShowLives();
    Routine LivesLoop();
    Routine Delayed(UIPanelType type);
    Routine FlyIcons(std::string path, GameObject* parent, GameObject* icon, int count, int share,
                     Vector2 centre, float radius, bool gold);
    Routine CountGold(int share);
};
