#pragma once

#include <SDL.h>

#include <string>

#include "platform/runtime/Vector.h"

// Reading the drawn canvas back in the tests.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The colour at a canvas point (origin bottom left, like DrawItem::center) of a 32-bit surface.
Rgb PixelAt(SDL_Surface* surface, Vector2 canvasPoint);
// True when every channel is within `tolerance` of the expected one.
bool Near(Rgb actual, Rgb expected, int tolerance = 8);
std::string ToString(Rgb c);

// How much of an image is drawn: the share of pixels that are not black, and the number of
// distinct colours.
struct Coverage {
    double nonBlack = 0;
    size_t colours = 0;
};
Coverage Measure(SDL_Surface* surface);
