#pragma once

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "ui/BaseUI.h"

// The loading overlay of the dialog registry (EnumUIType::LoadingSceneUI): a curtain over the
// screen while a scene change runs, with "Loading..." and one of five tips, each with its picture.
// One copy lives for the whole process, kept across scene loads; a second copy destroys itself.
class LoadingSceneUI final : public BaseUI {
  public:
    static constexpr int kTips = 5;
    // Above every panel and dialog.
    static constexpr int kOverlayOrder = 9000;

    static inline LoadingSceneUI* action = nullptr;

    // The pictures of the tips LOADINGTEXT1 to LOADINGTEXT5, shown by the child
    // "Loading_img/explain_ImgObj": a striped candy, a colour bomb, a wrapped candy, two specials
    // meeting, a life.
    static inline const std::vector<std::string> LLoadingImg = {
        "Img/candy/C_H", "Img/candy/G", "Img/candy/E_B", "Img/effect/CC", "Img/loading/heart"};

    bool isForEver = true;
    // The tip shown last, so the next one differs.
    int iLastR = 0;

    ~LoadingSceneUI() override;
    EnumUIType GetUIType() override { return EnumUIType::LoadingSceneUI; }
    void Awake() override;
    // The overlay is no dialog the player waits on: it neither slides in nor keeps other dialogs
    // out.
    void Start() override {}

    void ShowLoadingSceneUI();
    void HideLoadingSceneUI();
    // Shows "Loading..." and tip `index` (0 to 4) with its picture on the parts under root.
    static void ShowTip(GameObject* root, int index);

    // Makes the one overlay when there is none yet, hidden, and enters it in the registry.
    static void Create();
    static GameObject* BuildTemplate(GameObject* parent);
    // The curtain, the tip box ("Loading_img") and "LOADINGTEXT", drawn in canvas pixels from
    // sorting order `order` up.
    static void BuildParts(GameObject* root, int order);

  private:
    // Draws a tip other than the last, shows its picture and text, and stores its index in
    // DataManager::LoadingSceneImageIndex.
    void ChangeTip();
    void SetActiveParts(bool active);
};
