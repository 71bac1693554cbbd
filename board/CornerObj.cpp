#include "board/CornerObj.h"

#include "board/BoardLayers.h"
#include "level/DataManager.h"

namespace {

// The frame is a band of this width just outside the cells.
constexpr float kBand = 0.10f;
constexpr float kOverlap = 1.05f;
constexpr float h = CornerObj::CornerSzie;

struct Placement {
    Vector3 centre;  // of the picture, from the cell centre
    Vector2 size;
    float rotation;  // degrees, counter-clockwise from the picture's own side
};

// Each picture is drawn for one case (an outer corner at the top right, an edge along the top,
// an inner corner with bands on its left and bottom) and turned for the others.
Placement Place(CornerType kind, CornerDirectionType side, CornerABType variant) {
    const bool b = variant == CornerABType::B;
    switch (kind) {
        case CornerType::OutSide: {
            const float q = (h + kBand) / 2;
            switch (side) {
                case CornerDirectionType::Left:
                    return {{-q, q, 0}, {2 * q, 2 * q}, 90};
                case CornerDirectionType::Top:
                    return {{q, q, 0}, {2 * q, 2 * q}, 0};
                case CornerDirectionType::Right:
                    return {{q, -q, 0}, {2 * q, 2 * q}, -90};
                case CornerDirectionType::Bot:
                    return {{-q, -q, 0}, {2 * q, 2 * q}, 180};
            }
            break;
        }
        case CornerType::Line: {
            const float along = b ? h / 2 : -h / 2;
            const float out = h + kBand / 2;
            switch (side) {
                case CornerDirectionType::Left:
                    return {{-out, along, 0}, {h, kBand}, 90};
                case CornerDirectionType::Top:
                    return {{along, out, 0}, {h, kBand}, 0};
                case CornerDirectionType::Right:
                    return {{out, along, 0}, {h, kBand}, -90};
                case CornerDirectionType::Bot:
                    return {{along, -out, 0}, {h, kBand}, 180};
            }
            break;
        }
        case CornerType::Interior: {
            // The inner corner lies in the missing neighbour's quarter next to the cell.
            switch (side) {
                case CornerDirectionType::Top:
                    return {{1.5f * h, -h / 2, 0}, {h, h}, 0};
                case CornerDirectionType::Left:
                    return {{-1.5f * h, -h / 2, 0}, {h, h}, 90};
                case CornerDirectionType::Right:
                    return {{1.5f * h, h / 2, 0}, {h, h}, -90};
                case CornerDirectionType::Bot:
                    return {{-1.5f * h, h / 2, 0}, {h, h}, 180};
            }
            break;
        }
    }
    return {};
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

// Neighbouring pieces overlap a little so that no seam shows between them or toward the cells.
// The band grows inward only: its outer line stays where the unscaled pieces would end, so the
// outer corners and the edges between them line up.
Vector3 Grown(CornerType kind, CornerDirectionType side, const Vector3& centre) {
    switch (kind) {
        case CornerType::OutSide:
            // The picture spans from the cell centre to its outer corner, twice its centre.
            return centre * (2 - kOverlap);
        case CornerType::Line:
            return centre - Toward(side) * ((kOverlap - 1) * kBand / 2 / h);
        case CornerType::Interior:
            break;
    }
    return centre;
}

const std::vector<std::string>& Pictures(CornerType kind) {
    switch (kind) {
        case CornerType::Interior:
            return CornerObj::InteriorCorner;
        case CornerType::Line:
            return CornerObj::LineCorner;
        case CornerType::OutSide:
            break;
    }
    return CornerObj::OutSidelCorner;
}

}  // namespace

void CornerObj::InitCorner(int row, int col, CornerType kind, CornerDirectionType side,
                           CornerABType variant) {
    type = kind;
    direction = side;
    ab = variant;
    const Vector3 anchor = Toward(side);
    gameObject->localPosition = DataManager::GetPositionByRowCol(row, col) + anchor;
    const Placement place = Place(kind, side, variant);
    GameObject* picture = GameObject::Create("render", gameObject);
    picture->localPosition = Grown(kind, side, place.centre) - anchor;
    picture->localRotation = place.rotation;
    picture->sortingOrder = BoardLayers::kCorner;
    picture->sprite = SpriteVisual{};
    picture->sprite->path = Pictures(kind)[static_cast<int>(variant)];
    // Sizes are given unturned: the picture's own width runs along its side.
    picture->sprite->size = {place.size.x * kOverlap, place.size.y * kOverlap};
}
