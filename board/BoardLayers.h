#pragma once

// Drawing orders of the board's layers, back to front.
namespace BoardLayers {
constexpr int kCell = 0;
constexpr int kCorner = 1;
constexpr int kBelt = 2;
constexpr int kIce = 3;
constexpr int kBarrier = 4;
constexpr int kCandy = 10;
constexpr int kTop = 20;
// The cake collection mark lies over the pieces' cells but under tops that cover them.
constexpr int kTopArrow = 5;
constexpr int kEffect = 30;
}  // namespace BoardLayers
