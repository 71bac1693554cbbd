#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "ui/UIPanelType.h"

class BasePanel;

// One entry of the "UIPanelType" resource: a panel's name and the path of its template.
struct UIPanelInfo {
    std::string panelTypeString;
    std::string path;
    UIPanelType panelType = UIPanelType::Play;  // not stored; parsed from panelTypeString
};

// The panel stack: dialogs slide in from above over one shared dimming mask, only the top one
// takes input, closing it brings back the one below, and a queue of pending panels opens next
// when the stack empties. One per process; the panel objects live in the current scene.
class UI {
  public:
    // Sorting orders on the canvas: the mask, then each panel of the stack 100 orders above the
    // one below it (a panel's own objects use orders 0 to 99).
    static constexpr int kMaskOrder = 1000;
    static constexpr int kPanelOrder = 1100;
    static constexpr int kPanelOrderStep = 100;

    static inline std::vector<UIPanelType> listType;
    static inline Ref<GameObject> canvasTransform;
    static inline Ref<GameObject> maskTransform;
    static inline std::map<UIPanelType, std::string> panelPathDict;
    static inline std::map<UIPanelType, Ref<BasePanel>> panelDict;
    static inline std::optional<std::vector<Ref<BasePanel>>> panelStack;

    // Opens the panel on top; `list` (may be null) joins the pending queue.
    // Moves the object and everything under it by `by` drawing orders.
    static void ShiftOrders(GameObject* object, int by);
    static void OpenPanel(UIPanelType panelType, const std::vector<UIPanelType>* list = nullptr);
    // Closes the top panel, with its exit move when isShowExit; clearAllUI resumes nothing.
    static void ClosePanel(bool isShowExit, bool clearAllUI);
    // The panel object for a type, made on demand. Throws when it cannot be made.
    static BasePanel* GetPanel(UIPanelType panelType);
    // Whether a panel of the type can be made: it has a class and a template at its path.
    static bool CanOpen(UIPanelType panelType);
    // Forgets the stack and the pending queue (the panels go with the scene).
    static void ClearUI();
    static int GetUICount();
    static std::vector<UIPanelType>& GetListUIType();
    // The top panel, or nullptr.
    static BasePanel* TopPanel();
    // The stack's panel types, bottom first.
    static std::vector<UIPanelType> OpenPanelTypes();

    // The screen's canvas ("Canvas", made when the scene has none) and its mask ("Mask"); found
    // again after a scene change.
    static GameObject* CanvasTransform();
    static GameObject* MaskTransform();
    // Hides the mask unless a panel is open again.
    static void HideMask();

    // The paths of the "UIPanelType" resource; a broken resource or entry is logged and left
    // out, so only its panels are missing.
    static std::map<UIPanelType, std::string> ReadPanelPaths(const std::string& text);

  private:
    static void LoadPanelPaths();
    static void Fail(const char* what, const std::string& error);
};
