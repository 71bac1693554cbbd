#include "board/CornerObj.h"

#include <algorithm>
#include <cmath>

#include "board/BoardLayers.h"
#include "level/DataManager.h"
#include "platform/runtime/Camera.h"

namespace {

using Edge = CornerObj::Edge;
using Part = CornerObj::Part;

constexpr float h = CornerObj::CornerSzie;
// The frame is a band of this width just outside the cells.
constexpr float kBand = 0.10f;
// The band also reaches this far over the cells' edges, at least kMinOverlapPixels: the cells
// are not snapped to pixels and may end up to two pixels short of their grid line.
constexpr float kOverlap = 0.03f;
constexpr int kMinOverlapPixels = 3;

Edge E(int half, int bands = 0, int overlaps = 0) {
    return {half, bands, overlaps};
}

// A band along the horizontal grid line `line` (half cells from the cell centre), lying on the
// side `out` (+1 above, -1 below), from x0 to x1.
Part HBand(int line, int out, Edge x0, Edge x1) {
    if (out > 0) return {nullptr, x0, x1, E(line, 0, -1), E(line, 1)};
    return {nullptr, x0, x1, E(line, -1), E(line, 0, 1)};
}

// A band along the vertical grid line `line`, on the side `out` (+1 right, -1 left).
Part VBand(int line, int out, Edge y0, Edge y1) {
    if (out > 0) return {nullptr, E(line, 0, -1), E(line, 1), y0, y1};
    return {nullptr, E(line, -1), E(line, 0, 1), y0, y1};
}

Part Square(Edge x0, Edge x1, Edge y0, Edge y1) {
    return {nullptr, x0, x1, y0, y1};
}

// The half of a side's edge that a straight piece covers: B toward the neighbour on the right
// (or above), A toward the one on the left (or below).
Part LineBand(CornerDirectionType side, CornerABType variant) {
    const Edge from = variant == CornerABType::B ? E(0) : E(-1);
    const Edge to = variant == CornerABType::B ? E(1) : E(0);
    switch (side) {
        case CornerDirectionType::Left:
            return VBand(-1, -1, from, to);
        case CornerDirectionType::Top:
            return HBand(1, 1, from, to);
        case CornerDirectionType::Right:
            return VBand(1, 1, from, to);
        case CornerDirectionType::Bot:
            break;
    }
    return HBand(-1, -1, from, to);
}

// An inner corner lies in the quarter of the missing neighbour that touches the cell: a band
// along the cell's side and one along the next cell's edge, meeting square.
std::array<Part, 2> InteriorBands(CornerDirectionType side) {
    switch (side) {
        case CornerDirectionType::Top:
            return {VBand(1, 1, E(-1), E(0)), HBand(-1, 1, E(1, 0, -1), E(2))};
        case CornerDirectionType::Left:
            return {VBand(-1, -1, E(-1), E(0)), HBand(-1, 1, E(-2), E(-1, 0, 1))};
        case CornerDirectionType::Right:
            return {VBand(1, 1, E(0), E(1)), HBand(1, -1, E(1, 0, -1), E(2))};
        case CornerDirectionType::Bot:
            break;
    }
    return {VBand(-1, -1, E(0), E(1)), HBand(1, -1, E(-2), E(-1, 0, 1))};
}

// An outer corner: the band along its own side, the band along the other side, and the rounded
// tip where they turn. The sides are those of a corner at the top right turned counter-clockwise.
std::array<Part, 3> OutsideBands(CornerDirectionType side) {
    const Edge xl0 = E(-1, -1), xl1 = E(-1), xr0 = E(1), xr1 = E(1, 1);
    switch (side) {
        case CornerDirectionType::Top:
            return {HBand(1, 1, E(0), E(1)), VBand(1, 1, E(0), E(1)), Square(xr0, xr1, xr0, xr1)};
        case CornerDirectionType::Left:
            return {VBand(-1, -1, E(0), E(1)), HBand(1, 1, E(-1), E(0)),
                    Square(xl0, xl1, xr0, xr1)};
        case CornerDirectionType::Right:
            return {VBand(1, 1, E(-1), E(0)), HBand(-1, -1, E(0), E(1)),
                    Square(xr0, xr1, xl0, xl1)};
        case CornerDirectionType::Bot:
            break;
    }
    return {HBand(-1, -1, E(-1), E(0)), VBand(-1, -1, E(-1), E(0)), Square(xl0, xl1, xl0, xl1)};
}

float Units(const Edge& e) {
    return static_cast<float>(e.half) * h + static_cast<float>(e.bands) * kBand +
           static_cast<float>(e.overlaps) * kOverlap;
}

Vector3 Toward(CornerDirectionType side) {
    switch (side) {
        case CornerDirectionType::Left:
            return {-h, 0, 0};
        case CornerDirectionType::Top:
            return {0, h, 0};
        case CornerDirectionType::Right:
            return {h, 0, 0};
        case CornerDirectionType::Bot:
            return {0, -h, 0};
    }
    return {};
}

}  // namespace

void CornerObj::InitCorner(int row, int col, CornerType kind, CornerDirectionType side,
                           CornerABType variant) {
    type = kind;
    direction = side;
    ab = variant;
    row_ = row;
    col_ = col;
    gameObject->localPosition = DataManager::GetPositionByRowCol(row, col) + Toward(side);
    const int v = static_cast<int>(variant);
    switch (kind) {
        case CornerType::Line:
            AddPart("render", LineCorner[v], LineBand(side, variant), true);
            break;
        case CornerType::Interior: {
            const auto bands = InteriorBands(side);
            AddPart("render", InteriorCorner[v], bands[0], true);
            AddPart("render_arm", InteriorCorner[v], bands[1], true);
            break;
        }
        case CornerType::OutSide: {
            const auto bands = OutsideBands(side);
            AddPart("render", LineCorner[v], bands[0], true);
            AddPart("render_arm", LineCorner[v], bands[1], true);
            AddPart("render_tip", OutSidelCorner[static_cast<int>(side)], bands[2], false);
            break;
        }
    }
}

// Until the board is placed, a band is laid out as if along the top and turned for the sides,
// so its height always runs across the band.
void CornerObj::AddPart(const char* name, const std::string& path, const Part& part, bool band) {
    GameObject* picture = GameObject::Create(name, gameObject);
    const float x0 = Units(part.left), x1 = Units(part.right);
    const float y0 = Units(part.bottom), y1 = Units(part.top);
    picture->localPosition = Vector3{(x0 + x1) / 2, (y0 + y1) / 2, 0} - Toward(direction);
    picture->sortingOrder = BoardLayers::kCorner;
    picture->sprite = SpriteVisual{};
    picture->sprite->path = path;
    const bool upright = band && part.left.half == part.right.half;
    picture->localRotation = upright ? 90.0f : 0.0f;
    picture->sprite->size = upright ? Vector2{y1 - y0, x1 - x0} : Vector2{x1 - x0, y1 - y0};
    parts_[partCount_] = part;
    parts_[partCount_].picture = picture;
    ++partCount_;
}

// The board is laid out by now and does not move again.
void CornerObj::Start() {
    SnapToPixels();
}

// Every edge is taken from the screen pixel of its grid line, the same for every piece on that
// line, plus whole band widths and overlaps; so pieces meet without a step or a gap at any scale.
void CornerObj::SnapToPixels() {
    GameObject* board = gameObject->parent();
    const Camera& camera = Camera::main();
    const float pixelsPerUnit = camera.pixelsPerUnit() * board->lossyScale().x;
    const int band = std::max(1, static_cast<int>(std::lround(kBand * pixelsPerUnit)));
    const int overlap =
        std::max(kMinOverlapPixels, static_cast<int>(std::lround(kOverlap * pixelsPerUnit)));
    auto pixel = [&](const Edge& e, bool alongX) {
        const float at = static_cast<float>((alongX ? 2 * col_ : 2 * row_) + e.half) * h;
        const Vector3 local = alongX ? Vector3{at, 0, 0} : Vector3{0, at, 0};
        const Vector3 screen = camera.WorldToScreenPoint(board->TransformPoint(local));
        const long line = std::lround(alongX ? screen.x : screen.y);
        return static_cast<float>(line + e.bands * band + e.overlaps * overlap);
    };
    const float unitsPerPixel = 1 / (camera.pixelsPerUnit() * gameObject->lossyScale().x);
    for (int i = 0; i < partCount_; ++i) {
        const Part& part = parts_[i];
        const float x0 = pixel(part.left, true), x1 = pixel(part.right, true);
        const float y0 = pixel(part.bottom, false), y1 = pixel(part.top, false);
        // The renderer cuts a sprite's corner and size down to whole pixels (its screen rows
        // run downward), so the rect is nudged just past the pixel lines that float noise might
        // otherwise drop it a pixel short of.
        const Vector3 centre{(x0 + x1) / 2 + 0.25f, (y0 + y1) / 2 - 0.25f, 0};
        Vector3 local = gameObject->InverseTransformPoint(camera.ScreenToWorldPoint(centre));
        local.z = 0;
        part.picture->localPosition = local;
        part.picture->localRotation = 0;
        part.picture->sprite->size = {(x1 - x0 + 0.25f) * unitsPerPixel,
                                      (y1 - y0 + 0.25f) * unitsPerPixel};
    }
}
