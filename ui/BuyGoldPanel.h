#pragma once

#include <array>
#include <string>

#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// One coin pack of the gold shop, filled from a row of "BuyGold": its coins, bonus and unlimited
// lives, icon, sale badge and price, and its buy button.
class BuyGoldeUI_Lgold final : public Behaviour {
  public:
    int index = 0;
    std::string productId;

    // Fills the row from "BuyGold" row `index`; a row the data lacks is hidden.
    void InitGoldUI(int index);
    // Asks the store for the pack.
    void Pay();

    // What a coin pack shows for its "remark": coins, bonus and the unlimited lives ("0H" none).
    struct Shown {
        std::string coins;
        std::string bonus;
        std::string lives;
    };
    static Shown ShownFor(int remark);
};

// The children of the gold shop that its logic works with.
struct BuyGoldPanelDetail {
    std::array<Ref<GameObject>, 6> packs;
    // The gold bundles "LB1" to "LB3".
    std::array<Ref<GameObject>, 3> bundles;
    Ref<GameObject> GoldText;
    Ref<GameObject> S_CloseButton;
};

// Finds the gold shop's children and hands over to InitUI.
class BuyGoldPanelBase : public BasePanel {
  public:
    BuyGoldPanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The gold shop (UIPanelType::BuyGold): six coin packs bought through the store, and bundles of
// boosters bought with gold.
class BuyGoldPanel final : public BuyGoldPanelBase {
  public:
    static inline BuyGoldPanel* panel = nullptr;
    static constexpr float kBoardHeight = 1150;
    static inline const std::array<const char*, 3> kBundles = {"LB1", "LB2", "LB3"};

    ~BuyGoldPanel() override;
    void InitUI() override;
    // Buys bundle `key` (a row of "BuyDaoJuGoogle") for its gold price; short of gold, nothing
    // is bought and the player is told.
    void Buy(const std::string& key);
    // The balance follows every grant and spend while the shop is open.
    void OnUpdate() override;

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    void InitBundle(GameObject* card, const std::string& key);
};
