#pragma once

#include <array>

#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// The children of the video-gift catalogue that its logic works with.
struct AwardCataloguePanelDetail {
    // "Gift1" to "Gift9".
    std::array<Ref<GameObject>, 9> gifts;
    Ref<GameObject> ViewAd_Button;
    Ref<GameObject> WaitText;
    Ref<GameObject> S_CloseButton;
};

// Finds the catalogue's children and hands over to InitUI.
class AwardCataloguePanelBase : public BasePanel {
  public:
    AwardCataloguePanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// The video gifts in their order (UIPanelType::AwardCatalogue): the nine gifts with their counts,
// those of the current round ticked and the next one marked, and a button that shows a video for
// the next gift once its cool-down has passed (the time left shown meanwhile).
class AwardCataloguePanel final : public AwardCataloguePanelBase {
  public:
    static inline AwardCataloguePanel* panel = nullptr;
    static constexpr float kBoardHeight = 980;

    ~AwardCataloguePanel() override;
    void InitUI() override;
    void OnViewAd_Button();
    // Ticks and marks the gifts, and the button or the time left.
    void Refresh();

    static GameObject* BuildTemplate(GameObject* parent);

  private:
    Routine Countdown();
};
