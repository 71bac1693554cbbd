/*
 * Fits a canvas of fixed proportions into a window and maps window points back onto it. ToCanvas
 * works on the box that Fit returned for the same canvas size.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return box;
    // The smaller ratio wins so neither side overflows: a 720x1280 canvas in a 1080x1280 window
    // gives min(1.5, 1) = 1, hence x = 180 and y = 0.
    float scale = std::min(static_cast<float>(windowWidth) / canvasWidth,
                           static_cast<float>(windowHeight) / canvasHeight);
    box.width = canvasWidth * scale;
    box.height = canvasHeight * scale;
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

Letterbox::CanvasPoint Letterbox::ToCanvas(float windowX, float windowY, int canvasWidth,
                                           int canvasHeight) const {
    CanvasPoint point;
    // An empty box, as Fit returns for a non-positive size, would divide by zero below.
    if (width <= 0 || height <= 0) return point;
    float x = (windowX - this->x) * canvasWidth / width;
    float y = canvasHeight - (windowY - this->y) * canvasHeight / height;
    point.inside = x >= 0 && x <= canvasWidth && y >= 0 && y <= canvasHeight;
    point.position.x = std::clamp(x, 0.0f, static_cast<float>(canvasWidth));
    point.position.y = std::clamp(y, 0.0f, static_cast<float>(canvasHeight));
    return point;
}
