#pragma once

// The templates of the game's panels and dialogs, at the paths the "UIPanelType" resource and
// the dialog registry name. Registered once, on the first use of either manager.
class UITemplates {
  public:
    static void Register();
};
