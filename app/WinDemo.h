#pragma once

#include <string>

// A developer's scene, "WinDemo", that plays the end of a won level on level 1's board: as soon
// as the board is handed to the player the level counts as won with its moves left, so the
// leftover moves turn into specials, go off, and the result screen comes in (about 12 s of game
// time: `m3 render WinDemo --frames 900`).
namespace WinDemo {

inline const std::string kName = "WinDemo";

void Register();

}  // namespace WinDemo
