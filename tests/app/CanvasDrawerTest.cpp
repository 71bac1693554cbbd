/*
 * Draws sprites and texts through a HeadlessRenderer and reads single pixels back from its
 * surface, so the drawing rules are tested without a window. The fixture paints a test image into
 * a temporary art folder and points Resources there until the test ends. A test fills a
 * SpriteVisual or TextVisual, places it with a DrawItem at the canvas centre, draws it, and then
 * probes colours or measures the box of drawn pixels. Positions have y growing upwards, so 665 is
 * above the centre at 640. Draw items only point at their visuals, which therefore have to live
 * until the draw is done.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/headless/HeadlessRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "tests/app/PixelProbe.h"

namespace {

namespace fs = std::filesystem;

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0},
    kYellow{255, 255, 0};

// An image of four coloured quarters (red top left, blue top right, green bottom left, yellow
// bottom right), so every turn, flip and cut shows in which colour lands where.
class CanvasDrawerTest : public ::testing::Test {
  protected:
    // The old art folder is stored before anything can fail, because TearDown puts it back even
    // when an assertion here stops the test. The process id in the folder name keeps test
    // processes running side by side apart.
    void SetUp() override {
        artDir_ = Resources::ArtDir();
        dir_ = fs::temp_directory_path() / ("m3-drawer-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Img/test");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        auto fill = [&](int x, int y, Uint8 r, Uint8 g, Uint8 b) {
            SDL_Rect rect{x, y, 50, 50};
            SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, 255));
        };
        fill(0, 0, 255, 0, 0);
        fill(50, 0, 0, 0, 255);
        fill(0, 50, 0, 255, 0);
        fill(50, 50, 255, 255, 0);
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / "Img/test/quarters.png").c_str()), 0);
        SDL_FreeSurface(s);
        // Switched only once the image is on disk, so a sprite path such as Img/test/quarters
        // resolves inside the temporary folder.
        Resources::SetArtDir(dir_.string());
    }
    // Resources must stop pointing at the temporary folder before that folder is deleted.
    void TearDown() override {
        Resources::SetArtDir(artDir_);
        fs::remove_all(dir_);
    }

    // One 100 x 100 pixel sprite at the canvas centre.
    static SpriteVisual Quarters() {
        SpriteVisual s;
        s.path = "Img/test/quarters";
        return s;
    }
    // The item keeps the address of the sprite, so pass a named sprite that outlives the draw. The
    // image is one local unit wide, so a scale of 100 shows it 100 pixels wide, from x 310 to 410.
    static DrawItem At(const SpriteVisual& s, Vector2 scale = {100, 100}, float rotation = 0) {
        DrawItem item;
        item.sprite = &s;
        item.center = {360, 640};
        item.scale = scale;
        item.rotation = rotation;
        return item;
    }

    fs::path dir_;
    std::string artDir_;
    HeadlessRenderer renderer_;
};

// The four probes sit 25 pixels from the centre, in the middle of each quarter.
struct Quads {
    Rgb topLeft, topRight, bottomLeft, bottomRight;
};

// Uses EXPECT for each probe, so one failure still reports the other quarters, which shows at once
// whether the image was turned, mirrored or cut.
void ExpectQuads(SDL_Surface* s, const Quads& q) {
    const std::pair<Vector2, Rgb> probes[] = {{{335, 665}, q.topLeft},
                                              {{385, 665}, q.topRight},
                                              {{335, 615}, q.bottomLeft},
                                              {{385, 615}, q.bottomRight}};
    // Same order as the probes above; both are read with one index.
    const char* names[] = {"top left", "top right", "bottom left", "bottom right"};
    for (int i = 0; i < 4; ++i) {
        Rgb got = PixelAt(s, probes[i].first);
        EXPECT_TRUE(Near(got, probes[i].second))
            << names[i] << ": " << ToString(got) << " expected " << ToString(probes[i].second);
    }
}

// The cases fix how cuts combine with turns. A fill is cut from the unturned image and then
// follows the flip or rotation: the lower half kept by a vertical fill of 0.5 holds green and
// yellow, and after 90 degrees counter-clockwise that half is on the right, yellow above green.
TEST_F(CanvasDrawerTest, TurnsFlipsAndCutsSprites) {
    struct Case {
        const char* name;
        bool flipX;
        Vector2 scale;
        // In degrees, positive counter-clockwise: at 90 the blue top right quarter lands top left.
        float rotation;
        // The part of the image shown, from 0 for nothing to 1 for all of it.
        float fill;
        // Horizontal grows from the left and Vertical from the bottom. Radial360 starts at the
        // bottom and runs clockwise: 0.25 shows only the bottom left quarter, 0.75 leaves out only
        // the bottom right one.
        FillMethod method;
        Quads expected;
    } cases[] = {
        {"plain", false, {100, 100}, 0, 1, FillMethod::Horizontal, {kRed, kBlue, kGreen, kYellow}},
        {"flipX", true, {100, 100}, 0, 1, FillMethod::Horizontal, {kBlue, kRed, kYellow, kGreen}},
        {"negative x scale",
         false,
         {-100, 100},
         0,
         1,
         FillMethod::Horizontal,
         {kBlue, kRed, kYellow, kGreen}},
        {"negative y scale",
         false,
         {100, -100},
         0,
         1,
         FillMethod::Horizontal,
         {kGreen, kYellow, kRed, kBlue}},
        {"turned 90 counter-clockwise",
         false,
         {100, 100},
         90,
         1,
         FillMethod::Horizontal,
         {kBlue, kYellow, kRed, kGreen}},
        {"turned 180",
         false,
         {100, 100},
         180,
         1,
         FillMethod::Horizontal,
         {kYellow, kGreen, kBlue, kRed}},
        {"half filled across",
         false,
         {100, 100},
         0,
         0.5f,
         FillMethod::Horizontal,
         {kRed, kBlack, kGreen, kBlack}},
        {"half filled across, flipped",
         true,
         {100, 100},
         0,
         0.5f,
         FillMethod::Horizontal,
         {kBlack, kRed, kBlack, kGreen}},
        {"half filled up",
         false,
         {100, 100},
         0,
         0.5f,
         FillMethod::Vertical,
         {kBlack, kBlack, kGreen, kYellow}},
        {"half filled up, turned 90",
         false,
         {100, 100},
         90,
         0.5f,
         FillMethod::Vertical,
         {kBlack, kYellow, kBlack, kGreen}},
        {"radial quarter from the bottom",
         false,
         {100, 100},
         0,
         0.25f,
         FillMethod::Radial360,
         {kBlack, kBlack, kGreen, kBlack}},
        {"radial three quarters",
         false,
         {100, 100},
         0,
         0.75f,
         FillMethod::Radial360,
         {kRed, kBlue, kGreen, kBlack}},
        {"radial three quarters, flipped",
         true,
         {100, 100},
         0,
         0.75f,
         FillMethod::Radial360,
         {kBlue, kRed, kBlack, kGreen}},
        {"empty fill",
         false,
         {100, 100},
         0,
         0,
         FillMethod::Horizontal,
         {kBlack, kBlack, kBlack, kBlack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sprite each round, so no flip or fill is left from the case before. The renderer
        // is shared, and the cases expecting black also need each draw to start from an empty
        // canvas.
        SpriteVisual s = Quarters();
        s.flipX = c.flipX;
        s.fillAmount = c.fill;
        s.fillMethod = c.method;
        renderer_.Draw({At(s, c.scale, c.rotation)});
        ExpectQuads(renderer_.surface(), c.expected);
    }
}

TEST_F(CanvasDrawerTest, ClippedItemsShowOnlyInsideTheirClipBox) {
    const SpriteVisual s = Quarters();
    DrawItem left = At(s);
    left.clipped = true;
    // The box ends at the centre line x = 360: the probes at x 335 are inside, those at 385
    // outside, and both probe heights, 615 and 665, are within 600 to 700.
    left.clipMin = {300, 600};
    left.clipMax = {360, 700};
    renderer_.Draw({left});
    ExpectQuads(renderer_.surface(), {kRed, kBlack, kGreen, kBlack});

    // The clip of one item does not carry over to the next.
    renderer_.Draw({left, At(s)});
    ExpectQuads(renderer_.surface(), {kRed, kBlue, kGreen, kYellow});

    DrawItem none = At(s);
    none.clipped = true;
    // The left edge at 400 lies beyond the right edge at 300, which makes the box empty. Swapping
    // the edges instead would give 300 to 400 and show all four quarters.
    none.clipMin = {400, 600};
    none.clipMax = {300, 700};
    renderer_.Draw({none});
    ExpectQuads(renderer_.surface(), {kBlack, kBlack, kBlack, kBlack});
}

TEST_F(CanvasDrawerTest, TintsAndFadesOverWhatIsBelow) {
    SpriteVisual below = Quarters();
    SpriteVisual above = Quarters();
    above.flipX = true;
    // White leaves the colours as they are and alpha 0.5 mixes the sprite evenly with what is
    // below: 255 x 0.5 is about 128 for both red and blue.
    above.color = {1, 1, 1, 0.5f};
    renderer_.Draw({At(below), At(above)});
    // Half of the flipped blue over red.
    EXPECT_TRUE(Near(PixelAt(renderer_.surface(), {335, 665}), {128, 0, 128}, 10));

    SpriteVisual tinted = Quarters();
    // The tint multiplies channel by channel: red (255, 0, 0) becomes (128, 0, 0) and yellow (255,
    // 255, 0) becomes (128, 255, 0).
    tinted.color = {0.5f, 1, 0, 1};
    renderer_.Draw({At(tinted)});
    EXPECT_TRUE(Near(PixelAt(renderer_.surface(), {335, 665}), {128, 0, 0}, 10));
    EXPECT_TRUE(Near(PixelAt(renderer_.surface(), {385, 615}), {128, 255, 0}, 10));
}

TEST_F(CanvasDrawerTest, SizesInLocalUnitsKeepTheAspectWhenOneIsZero) {
    SpriteVisual s = Quarters();
    s.size = {0.5f, 0};  // half a unit wide, so half a unit high too: 50 x 50 pixels
    // The sprite now covers only x 335 to 385 and y 615 to 665, so the probes 10 pixels from the
    // centre hit colour and the usual top left probe falls on the corner, outside the drawn
    // pixels.
    renderer_.Draw({At(s)});
    EXPECT_TRUE(Near(PixelAt(renderer_.surface(), {350, 650}), kRed));
    EXPECT_TRUE(Near(PixelAt(renderer_.surface(), {335, 665}), kBlack));
    EXPECT_TRUE(Near(PixelAt(renderer_.surface(), {370, 630}), kYellow));
}

TEST_F(CanvasDrawerTest, AMissingImageDrawsNothingAndIsReportedOnce) {
    // Set up before the first draw, since that is the draw expected to log the missing path.
    LogCapture log;
    SpriteVisual s;
    s.path = "Img/test/nothing_here";
    renderer_.Draw({At(s)});
    renderer_.Draw({At(s)});
    EXPECT_TRUE(Near(PixelAt(renderer_.surface(), {360, 640}), kBlack));
    int mentions = 0;
    for (const auto& line : log.lines)
        if (line.find("nothing_here") != std::string::npos) ++mentions;
    // Zero would mean the missing image went unnoticed, two that it is logged again on every draw.
    EXPECT_EQ(mentions, 1);
}

TEST_F(CanvasDrawerTest, TextsDrawTheFaceOverTheOutline) {
    TextVisual t;
    t.text = "HH";
    t.fontSize = 80;
    t.color = {1, 1, 1, 1};
    t.outlineColor = {1, 0, 0, 1};
    t.outlineWidth = 0.8f;  // 8 pixels at this size
    DrawItem item;
    item.text = &t;
    item.center = {360, 640};
    item.scale = {100, 100};
    renderer_.Draw({item});
    // Fetched once and read again after the second draw below, which relies on the renderer
    // drawing into the same surface.
    SDL_Surface* s = renderer_.surface();
    int white = 0, red = 0;
    for (int x = 260; x < 460; ++x) {
        for (int y = 590; y < 690; ++y) {
            Rgb c = PixelAt(s, {static_cast<float>(x), static_cast<float>(y)});
            // The tolerance of 30 leaves out the blended pixels where face, outline and background
            // meet, so only solid colour is counted.
            if (Near(c, {255, 255, 255}, 30)) ++white;
            if (Near(c, kRed, 30)) ++red;
        }
    }
    EXPECT_GT(white, 300) << "the face";
    EXPECT_GT(red, 300) << "the outline";

    t.outlineWidth = 0;
    t.color.a = 0.5f;
    renderer_.Draw({item});
    Coverage faded = Measure(s);
    // Guards the loop below, which a blank canvas would pass too. White at alpha 0.5 over black is
    // about 128, so the limit of 140 leaves a little room.
    EXPECT_GT(faded.nonBlack, 0.0005);
    for (int x = 260; x < 460; ++x)
        for (int y = 590; y < 690; ++y)
            ASSERT_LE(PixelAt(s, {static_cast<float>(x), static_cast<float>(y)}).r, 140)
                << "a half-faded text is at most half bright";
}

// The box of drawn pixels around the canvas centre, in pixels.
struct Ink {
    int width = 0, height = 0;
};

// Scans a window of 400 x 400 pixels; ink outside it is not counted, so measured texts have to fit
// in there. The extremes start the wrong way round so the first inked pixel replaces them all, and
// right staying at -1 means no ink. Both ends are included: columns 300 to 309 give a width of 10.
// The tolerance of 60 ignores faint edge pixels.
Ink InkAround(SDL_Surface* s) {
    int left = 10000, right = -1, bottom = 10000, top = -1;
    for (int x = 160; x < 560; ++x) {
        for (int y = 440; y < 840; ++y) {
            if (Near(PixelAt(s, {static_cast<float>(x), static_cast<float>(y)}), kBlack, 60))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    return right < 0 ? Ink{} : Ink{right - left + 1, top - bottom + 1};
}

TEST_F(CanvasDrawerTest, CharacterAndLineSpacingSpreadTheText) {
    TextVisual t;
    t.text = "HHHH";
    t.fontSize = 40;
    t.color = {1, 1, 1, 1};
    t.outlineColor = {1, 0, 0, 1};
    DrawItem item;
    item.text = &t;
    item.center = {360, 640};
    item.scale = {100, 100};
    // The item points at t, so each call draws t as it stands at that moment; the changes below
    // need no new item.
    auto ink = [&] {
        renderer_.Draw({item});
        return InkAround(renderer_.surface());
    };
    const Ink plain = ink();
    ASSERT_GT(plain.width, 0);
    t.characterSpacing = 20;  // 8 pixels after each of the first three letters
    EXPECT_NEAR(ink().width - plain.width, 24, 2);
    // Spacing is in hundredths of the font size: -10 at size 40 takes 4 pixels from each of the
    // three gaps, 12 in all.
    t.characterSpacing = -10;
    EXPECT_NEAR(ink().width - plain.width, -12, 2);
    t.outlineWidth = 0.4f;
    // The outline widens the ink on the left and on the right, hence twice its width.
    EXPECT_NEAR(ink().width - plain.width, -12 + 2 * CanvasDrawer::OutlinePixels(0.4f, 40), 2)
        << "the outline follows the spaced face";

    // Resets t in place, which clears the spacing and outline while the item still points at it.
    t = TextVisual{};
    t.text = "H\nH";
    t.fontSize = 40;
    t.color = {1, 1, 1, 1};
    const Ink lines = ink();
    t.lineSpacing = 50;  // 20 pixels more between the lines
    EXPECT_NEAR(ink().height - lines.height, 20, 2);
}

// A white text of 40 pixels at one local unit a pixel, drawn alone in the middle of the screen;
// its ink.
Ink CanvasPixelsInk(HeadlessRenderer& renderer, const TextVisual& t) {
    DrawItem item;
    item.text = &t;
    item.center = {360, 640};
    item.scale = {1, 1};
    renderer.Draw({item});
    return InkAround(renderer.surface());
}

TextVisual CanvasPixelsText(const std::string& text) {
    TextVisual t;
    t.text = text;
    t.fontSize = 40;
    t.color = {1, 1, 1, 1};
    // Together with the scale of 1 in CanvasPixelsInk this makes one local unit one pixel, so
    // maxWidth and maxHeight can be compared with the ink directly.
    t.unitsPerPixel = 1;
    return t;
}

TEST_F(CanvasDrawerTest, ATextWiderThanItsBoxIsDrawnSmallerToFit) {
    // A single word without spaces, so there is nowhere to break the line and shrinking is the
    // only way to fit.
    TextVisual t = CanvasPixelsText("HHHHHHHHHHHH");
    auto ink = [&] { return CanvasPixelsInk(renderer_, t); };
    const Ink free = ink();
    ASSERT_GT(free.width, 200);
    t.maxWidth = 200;
    const Ink fitted = ink();
    EXPECT_LE(fitted.width, 200);
    EXPECT_GT(fitted.width, 180) << "shrunk to the box, not below it";
    // Height and width must shrink by the same factor; squeezing the width alone would leave the
    // height ratio near 1.
    EXPECT_NEAR(static_cast<double>(fitted.height) / free.height,
                static_cast<double>(fitted.width) / free.width, 0.05)
        << "the text keeps its shape";
    t.maxWidth = 1000;
    EXPECT_EQ(ink().width, free.width) << "a text that fits keeps its size";
}

TEST_F(CanvasDrawerTest, ATextInABoxBreaksIntoLinesBeforeItShrinks) {
    TextVisual t = CanvasPixelsText("HHHH HHHH HHHH");
    auto ink = [&] { return CanvasPixelsInk(renderer_, t); };
    const Ink line = ink();
    ASSERT_GT(line.width, 250);
    t.maxWidth = 250;
    t.maxHeight = 200;
    const Ink box = ink();
    EXPECT_LE(box.width, 250);
    EXPECT_GT(box.width, 200) << "two words on the first line, at full size";
    EXPECT_GT(box.height, 2 * line.height) << "two lines and the gap between them";
    EXPECT_LE(box.height, 200);
    // Two lines at full size were taller than twice a single line, and one line is wider than 250,
    // so neither layout fits without a smaller font.
    t.maxHeight = 60;
    const Ink small = ink();
    EXPECT_LE(small.height, 60) << "too tall for the box at any break: drawn smaller";
    EXPECT_LE(small.width, 250);
}

TEST_F(CanvasDrawerTest, OutlineWidthScalesWithTheFontSize) {
    EXPECT_EQ(CanvasDrawer::OutlinePixels(0, 60), 0);
    EXPECT_EQ(CanvasDrawer::OutlinePixels(0.6f, 60), 5);
    EXPECT_EQ(CanvasDrawer::OutlinePixels(0.8f, 25), 3);
    EXPECT_EQ(CanvasDrawer::OutlinePixels(0.05f, 20), 1) << "a thin outline still shows";
}

}  // namespace
