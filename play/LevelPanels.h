#pragma once

#include <string>

#include "platform/runtime/GameObject.h"
#include "ui/MessagePanel.h"
#include "ui/UIPanelType.h"

// What the panels around an attempt share: their templates, registered at the paths of the
// "UIPanelType" resource, the colours of their texts, and the level caption they show.
class LevelPanels {
  public:
    static inline const Color kBodyText{110 / 255.0f, 36 / 255.0f, 84 / 255.0f, 1};
    static inline const Color kTitleText{255 / 255.0f, 252 / 255.0f, 240 / 255.0f, 1};
    static inline const Color kTitleOutline{122 / 255.0f, 44 / 255.0f, 6 / 255.0f, 1};
    static inline const Color kWhite{1, 1, 1, 1};

    // Registers the play panel, the ready board, the targets-met banner, the extra-moves offer,
    // the lose panel and the pause panel; later calls do nothing.
    static void Register();
    // The text with every "%s" replaced by value.
    static std::string FillIn(std::string text, const std::string& value);
    // Sets the text to "Level_Interface_Level" of the level being played, in the title colours
    // or the given ones.
    static void SetLevelCaption(GameObject* text, Color face = kTitleText,
                                Color outline = kTitleOutline, float outlineWidth = 0.5f);
    // Opens the shop panel `shop`; while the game has no such panel, tells the player `instead`.
    static void OpenShop(UIPanelType shop, MessagePanel::Content instead);
    // The player has the lives a level start takes; otherwise the lives shop opens (or a notice
    // says there are none) and false is returned.
    static bool CheckLives();
};
