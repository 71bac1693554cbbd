#pragma once

#include <optional>
#include <string>

// Builds a level's board headless as the game scene does, on a few seeds, for `m3 validate`: a
// board the first fill cannot make playable, or an item that does not fit, shows only then.
class BoardBuildCheck {
  public:
    // What keeps the level (its text, its number) from being played; nullopt when every seed
    // gives a board ready for a swap.
    static std::optional<std::string> Problem(const std::string& text, int level);
};
