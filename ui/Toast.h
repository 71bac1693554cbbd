#pragma once

#include <string>

#include "platform/runtime/GameObject.h"

// A short notice at the bottom of the screen, above every panel, that goes by itself after
// 2.5 s: a text key's text in the current language. A new toast replaces the one shown.
class Toast {
  public:
    static inline const std::string kName = "Toast";

    static GameObject* Show(const std::string& textKey);
    // The text of the toast on screen, or empty.
    static std::string Shown();
};
