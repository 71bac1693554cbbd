#include <gtest/gtest.h>

#include "platform/sdl/Letterbox.h"

namespace {

constexpr int kW = 720, kH = 1280;

TEST(Letterbox, FitsTheCanvasCentredWithBarsOnTheLongSides) {
    struct Case {
        int windowW, windowH;
        float x, y, width, height;
    } cases[] = {
        {720, 1280, 0, 0, 720, 1280},            // exact
        {1440, 2560, 0, 0, 1440, 2560},          // twice as large
        {1920, 1080, 656.25f, 0, 607.5f, 1080},  // landscape: bars left and right
        {720, 1600, 0, 160, 720, 1280},          // taller phone: bars above and below
        {360, 1280, 0, 320, 360, 640},           // narrow: fits the width
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(c.windowW, c.windowH, kW, kH);
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        EXPECT_FLOAT_EQ(box.x, c.x);
        EXPECT_FLOAT_EQ(box.y, c.y);
        EXPECT_FLOAT_EQ(box.width, c.width);
        EXPECT_FLOAT_EQ(box.height, c.height);
    }
}

TEST(Letterbox, MapsWindowPixelsToCanvasPixelsFromTheBottomLeft) {
    struct Case {
        int windowW, windowH;
        float wx, wy;
        float cx, cy;
        bool inside;
    } cases[] = {
        {720, 1280, 0, 0, 0, 1280, true},  // top left of the window is the canvas top
        {720, 1280, 720, 1280, 720, 0, true},
        {720, 1280, 360, 640, 360, 640, true},
        {720, 1280, 100, 1180, 100, 100, true},
        {1440, 2560, 720, 1280, 360, 640, true},  // scaled down by the window's size
        {1440, 2560, 0, 2560, 0, 0, true},
        {1920, 1080, 960, 540, 360, 640, true},
        {1920, 1080, 656.25f, 0, 0, 1280, true},  // the canvas's top-left corner
        {1920, 1080, 100, 540, 0, 640, false},    // in the left bar: held to the edge
        {1920, 1080, 1900, 1080, 720, 0, false},  // in the right bar
        {720, 1600, 360, 160, 360, 1280, true},
        {720, 1600, 360, 100, 360, 1280, false},  // above the canvas
        {720, 1600, 360, 1500, 360, 0, false},    // below it
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(c.windowW, c.windowH, kW, kH);
        auto p = box.ToCanvas(c.wx, c.wy, kW, kH);
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + " at " +
                     std::to_string(c.wx) + "," + std::to_string(c.wy));
        EXPECT_NEAR(p.position.x, c.cx, 0.01f);
        EXPECT_NEAR(p.position.y, c.cy, 0.01f);
        EXPECT_EQ(p.inside, c.inside);
    }
}

TEST(Letterbox, AWindowWithNoAreaMapsNothingInside) {
    for (auto [w, h] : {std::pair{0, 0}, {0, 600}, {800, 0}, {-5, 100}}) {
        Letterbox box = Letterbox::Fit(w, h, kW, kH);
        EXPECT_FALSE(box.ToCanvas(0, 0, kW, kH).inside) << w << "x" << h;
    }
}

}  // namespace
