#pragma once

#include "platform/runtime/Vector.h"

// Where the portrait canvas sits inside a window of any shape: scaled to fit, centred, with bars
// on the two sides that are too long. Pure arithmetic, so the pointer mapping can be checked
// without a window.
struct Letterbox {
    float x = 0, y = 0;  // top-left corner of the canvas in window pixels (y down)
    float width = 0, height = 0;

    // The canvas of canvasWidth x canvasHeight fitted into a window of the given size.
    static Letterbox Fit(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight);

    struct CanvasPoint {
        Vector2 position;  // canvas pixels, origin bottom left, clamped to the canvas
        bool inside = false;
    };
    // A window pixel (origin top left) as a canvas pixel (origin bottom left). A point in the
    // bars reads as the nearest canvas edge, with `inside` false.
    CanvasPoint ToCanvas(float windowX, float windowY, int canvasWidth, int canvasHeight) const;
};
