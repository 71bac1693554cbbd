#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "ui/BaseUI.h"
#include "ui/EnumUIType.h"

// A dialog waiting to be loaded.
struct UIInfoData {
    EnumUIType UIType = EnumUIType::None;
    std::string ScriptType;
    std::string Path;
    UIParamList UIParams;
};

// The dialog registry: dialogs loaded from fixed template paths and kept by type. Only one
// dialog opens at a time (DataManager::bGameingOpenUI), the purchase reminder excepted.
class UIManager {
  public:
    // Registry dialogs draw above the panel stack.
    static constexpr int kDialogOrder = 3000;

    static inline std::map<EnumUIType, Ref<GameObject>> dicOpenUIs;
    static inline std::vector<UIInfoData> stackOpenUIs;

    static void Init();
    static void OpenUI(EnumUIType uiType, const UIParamList& uiObjParams = {});
    static void OpenUI(bool _isCloseOthers, const std::vector<EnumUIType>& _uiTypes,
                       const UIParamList& _uiParams = {});
    static void CloseUI(EnumUIType _uiType);
    static void CloseUI(EnumUIType _uiType, GameObject* _uiObj);
    static void CloseUIAll();
    // Throws std::runtime_error when the dialog is not open.
    static GameObject* GetUIObject(EnumUIType _uiType);
    static void PreloadUI(const std::vector<EnumUIType>& _uiTypes);
    // The open dialogs' types, in the enumeration's order.
    static std::vector<EnumUIType> OpenUITypes();

  private:
    static void Queue(EnumUIType uiType, const UIParamList& params);
    static Routine AsyncLoadData();
};

// What follows when a registry dialog has closed, and the flight of a collected piece's icon to
// its target counter.
class BaseUIAnimation {
  public:
    static void End(EnumUIType type);

    // Icons on their way to a counter.
    static inline int flyCount = 0;
    // Counts the icon in flight, pops it from half size to 1.1 in 0.1 s and flies it to the
    // counter (FlyNew); `arrived` runs when it gets there and ends the flight's count.
    static void GatherAnimation(GameObject* icon, GameObject* counter,
                                std::function<void()> arrived);
    // Moves the icon beside the counter and flies it there along a curve, in d / 5.2 s for a
    // distance d of at least 4.3 units, 1.0192308 s beyond 6.3.
    static void FlyNew(GameObject* icon, GameObject* counter, std::function<void()> arrived);
    static float FlightTime(float distance);

    // Shows granted items side by side, three a line, on `parent` (the canvas when null), each
    // its reward icon with "x" + count, for a moment. The row is named kShowPropName.
    static GameObject* ShowProp(const std::vector<int>& ids, const std::vector<int>& counts,
                                GameObject* parent);
    static inline const std::string kShowPropName = "ShowProp";
};
