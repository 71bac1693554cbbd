#pragma once

#include <functional>
#include <string>

#include "platform/runtime/GameObject.h"

// The one frame every dialog is drawn in (art under Img/ui/): a rounded candy board of any
// height with a title ribbon, a close button, primary and secondary buttons with outlined labels,
// and a counter badge. Sizes and positions are canvas pixels; orders are a panel's own (0 to 99),
// so the panel stack can lift a panel above the one below it.
class PanelFrame {
  public:
    static constexpr float kWidth = 620;
    // The widest a text may be inside the board.
    static constexpr float kTextWidth = 540;

    enum class Style { Primary, Secondary };

    // The board, centred on the parent, `height` pixels tall (the ribbon rises above it).
    static GameObject* Board(GameObject* parent, float height);
    // The ribbon across the board's top edge with the title on it; the title is child "Text".
    static GameObject* Ribbon(GameObject* board, float boardHeight, const std::string& title);
    // The round close button at the board's top right corner.
    static GameObject* CloseButton(GameObject* board, float boardHeight,
                                   std::function<void()> onClick = {});
    // A pill button with its label as child "Text"; a click plays the "button" sound first.
    static GameObject* TextButton(GameObject* parent, const std::string& name,
                                  const std::string& label, Style style, Vector3 at,
                                  std::function<void()> onClick = {});
    // A red counter disc with the number as child "Text".
    static GameObject* Badge(GameObject* parent, const std::string& name, const std::string& count,
                             Vector3 at);
    // An outlined text, at most kTextWidth wide (drawn smaller when longer).
    static GameObject* Label(GameObject* parent, const std::string& name, const std::string& text,
                             int size, Vector3 at, Color face, Color outline, float outlineWidth,
                             int order);
    // Gives the label the box it fills: a longer text is broken into lines, then drawn smaller
    // until it fits.
    static GameObject* Box(GameObject* label, float width, float height);
    // A sprite drawn `size` pixels large.
    static GameObject* Image(GameObject* parent, const std::string& name, const std::string& path,
                             Vector2 size, Vector3 at, int order);
    // Makes a click on the button run `onClick` after the "button" sound.
    static void OnClick(GameObject* button, std::function<void()> onClick);
    // The same, the click known by its handler's name (what `m3 sim` presses).
    static void OnClick(GameObject* button, const char* handler, std::function<void()> onClick);
};
