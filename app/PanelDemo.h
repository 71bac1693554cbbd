#pragma once

#include <string>

// A developer's scene, "PanelDemo", that shows the shared panel frame: a level screen dimmed by
// the panel stack's mask, a message panel on the stack, and a registry notice stacked on top.
namespace PanelDemo {

inline const std::string kName = "PanelDemo";

void Register();

}  // namespace PanelDemo
