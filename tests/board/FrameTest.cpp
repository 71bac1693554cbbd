#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "board/CellObj.h"
#include "board/CornerObj.h"
#include "board/GribSpawner.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Renderer.h"
#include "tests/board/BoardFixture.h"

namespace {

// Which screen pixels something covers, rows counted from the top.
struct Mask {
    std::vector<uint8_t> on = std::vector<uint8_t>(Screen::width * Screen::height, 0);

    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < Screen::width && y < Screen::height &&
               on[y * Screen::width + x];
    }
    void Fill(int x0, int y0, int x1, int y1) {
        for (int y = std::max(0, y0); y < std::min(Screen::height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(Screen::width, x1); ++x)
                on[y * Screen::width + x] = 1;
    }
    // Every pixel within `reach` pixels of a covered one, diagonals included.
    Mask Grown(int reach) const {
        Mask rows, out;
        for (int y = 0; y < Screen::height; ++y)
            for (int x = 0; x < Screen::width; ++x)
                for (int d = -reach; d <= reach && !rows.At(x, y); ++d)
                    if (At(x + d, y)) rows.on[y * Screen::width + x] = 1;
        for (int y = 0; y < Screen::height; ++y)
            for (int x = 0; x < Screen::width; ++x)
                for (int d = -reach; d <= reach && !out.At(x, y); ++d)
                    if (rows.At(x, y + d)) out.on[y * Screen::width + x] = 1;
        return out;
    }
};

bool IsFramePicture(const std::string& path) {
    auto listed = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), path) != list.end();
    };
    return listed(CornerObj::InteriorCorner) || listed(CornerObj::LineCorner) ||
           listed(CornerObj::OutSidelCorner);
}

// The pixels of the frame as the headless renderer places sprites: its corner and size cut
// down to whole pixels, turned a quarter by swapping width and height.
Mask FramePixels() {
    Mask mask;
    for (const DrawItem& item : Renderer::Collect()) {
        if (!item.sprite || !IsFramePicture(item.sprite->path)) continue;
        float w = item.sprite->size.x * std::fabs(item.scale.x);
        float h = item.sprite->size.y * std::fabs(item.scale.y);
        if (std::lround(std::fabs(item.rotation)) % 180 == 90) std::swap(w, h);
        const int x = static_cast<int>(item.center.x - w / 2);
        const int y = static_cast<int>(Screen::height - item.center.y - h / 2);
        mask.Fill(x, y, x + static_cast<int>(w), y + static_cast<int>(h));
    }
    return mask;
}

// The cells, bounded by the board's grid lines to the nearest pixel. Lines that fall on half a
// pixel may round either way, so each is rounded once and shared by the cells on it.
Mask CellPixels() {
    Mask mask;
    const Camera& camera = Camera::main();
    const GameObject* board = GribSpawner::spawn->CornerParent;
    const float half = CornerObj::CornerSzie;
    auto line = [&](int index, bool alongX) {
        const float at = static_cast<float>(index) * half;
        const Vector3 screen = camera.WorldToScreenPoint(
            board->TransformPoint(alongX ? Vector3{at, 0, 0} : Vector3{0, at, 0}));
        const int pixel = static_cast<int>(std::lround(alongX ? screen.x : screen.y));
        return alongX ? pixel : Screen::height - pixel;
    };
    const auto& rows = GribSpawner::spawn->CellObjArray;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c])
                mask.Fill(line(2 * c - 1, true), line(2 * r + 1, false), line(2 * c + 1, true),
                          line(2 * r - 1, false));
    return mask;
}

struct FrameCase {
    const char* name;
    std::vector<std::string> sub;  // top row first; N is a hole
};

std::string Where(int x, int y) {
    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

class FrameTest : public BoardTest {};

// Outside the cells the frame is one band of one width, following every outer corner, edge and
// inner corner without a step, a notch or a gap; and it reaches over the cells' edges, so no
// background shows between the band and cells that are drawn a pixel or two short.
TEST_F(FrameTest, BandIsOneEvenRingAroundTheCells) {
    const std::vector<FrameCase> cases = {
        {"five by five", std::vector<std::string>(5, ". . . . .")},
        {"nine by nine", std::vector<std::string>(9, ". . . . . . . . .")},
        {"square hole in the middle",
         {". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . N N . . .",
          ". . . N N . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . ."}},
        {"stepped edges",
         {"N N . . . N N", "N . . . . . N", ". . . . . . .", ". . . . . . .", ". . . . . . .",
          "N . . . . . N", "N N . . . N N"}},
        {"holes at edges and corners",
         {"N . . . . N", ". . . N . .", ". . . . . .", "N . . . . .", ". . N . . N",
          ". . . . N N"}},
        {"cells touching at a corner only",
         {". . N N . .", ". . N N . .", "N N . . N N", "N N . . N N", ". . N . . ."}},
        {"single cells below the board",
         {". . . . .", ". . . . .", ". . . . .", "N N N N N", ". N . N ."}},
        {"tall and narrow", std::vector<std::string>(9, ". . . . .")},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPicture level;
        level.sub = c.sub;
        for (const std::string& row : c.sub) {
            std::string obj = row;
            std::replace(obj.begin(), obj.end(), 'N', '@');
            std::replace(obj.begin(), obj.end(), '.', '@');
            level.obj.push_back(obj);
        }
        ASSERT_TRUE(Play(level));
        Engine::Step();
        const Mask frame = FramePixels();
        const Mask cells = CellPixels();

        // The band's width is how far the frame reaches from the cells.
        int band = 0;
        Mask ring = cells;
        for (bool within = false; !within && band < 40;) {
            ring = ring.Grown(1);
            ++band;
            within = true;
            for (size_t i = 0; i < ring.on.size() && within; ++i)
                within = !frame.on[i] || ring.on[i];
        }
        ASSERT_GT(band, 5) << "the band is missing or reaches far from the cells";

        const Mask inner = [&] {
            Mask outside;
            for (size_t i = 0; i < outside.on.size(); ++i) outside.on[i] = !cells.on[i];
            return outside.Grown(2);
        }();
        int faults = 0;
        for (int y = 0; y < Screen::height && faults < 5; ++y) {
            for (int x = 0; x < Screen::width && faults < 5; ++x) {
                const bool cell = cells.At(x, y);
                if (!cell && ring.At(x, y) && !frame.At(x, y)) {
                    ADD_FAILURE() << "gap in the band at " << Where(x, y);
                    ++faults;
                }
                if (cell && inner.At(x, y) && !frame.At(x, y)) {
                    ADD_FAILURE() << "band does not reach over the cell edge at " << Where(x, y);
                    ++faults;
                }
            }
        }
    }
}
