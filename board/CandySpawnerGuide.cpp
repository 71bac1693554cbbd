/*
 * Points out a guided move on the board: cells marked in Guide::GuideObj are raised above a dim
 * mask, and a hand glides between the two cells marked "2". GuideEnhanceSprite shifts drawing
 * orders and records the objects in guideLifted_, from which GuideRestoreSprite shifts them back
 * by the same step. The mask is made once under GuideParent and then switched on and off, while
 * MakeGuideHand builds a new hand at each call.
 */
#include <algorithm>

#include "board/BarrierObj.h"
#include "board/BeltObj.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/CellObj.h"
#include "board/GribSpawner.h"
#include "board/IceCreamObj.h"
#include "board/TopObj.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/GuideUI.h"
#include "platform/runtime/Tween.h"
#include "ui/UI.h"

namespace {

// Everything of a lifted cell rises by the same step over the mask, so that what lies under
// the piece (its ground, frosting, ice cream, belt) stays under it and its top item over it.
constexpr int kLift = 1000;
// A lifted ground has to draw above the board mask, which lies one order over GuideUI::kMaskOrder;
// a smaller step would leave marked cells dimmed.
static_assert(BoardLayers::kCell + kLift > GuideUI::kMaskOrder + 1);
constexpr int kHandOrder = GuideUI::kLayerOrder - 10;
constexpr int kMaskOrder = GuideUI::kMaskOrder + 1;
constexpr float kMaskAlpha = 0.3f;
constexpr float kHandTime = 1.5f;
// The fingertip of the hand picture, from its centre, in board units.
constexpr Vector3 kFingertip{-0.2f, 0.27f, 0};

bool Lifts(const std::string& mark) {
    return mark != "0" && mark[0] != '-';
}

}  // namespace

void CandySpawner::GuideEnhanceSprite() {
    // The marks may have changed since the last call, and without this the cells marked then would
    // stay lifted.
    GuideRestoreSprite();
    // A piece, top item or ice cream over several cells is lifted once.
    auto lift = [this](GameObject* object) {
        if (!object ||
            std::find(guideLifted_.begin(), guideLifted_.end(), object) != guideLifted_.end())
            return;
        UI::ShiftOrders(object, kLift);
        guideLifted_.emplace_back(object);
    };
    const auto& marks = Guide::GuideObj;
    for (int row = 0; row < static_cast<int>(marks.size()); ++row) {
        for (int col = 0; col < static_cast<int>(marks[row].size()); ++col) {
            if (!Lifts(marks[row][col])) continue;
            if (CandyObj* piece = BoardGrid::Piece(row, col)) lift(piece->gameObject);
            if (CellObj* cell = BoardGrid::Cell(row, col)) lift(cell->gameObject);
            if (TopObj* top = BoardGrid::Top(row, col)) lift(top->gameObject);
            if (BarrierObj* barrier = BoardGrid::Barrier(row, col)) lift(barrier->gameObject);
            if (IceCreamObj* ice = BoardGrid::At(GribSpawner::spawn->IceArray, row, col))
                lift(ice->gameObject);
            if (BeltObj* belt = BoardGrid::Belt(row, col)) lift(belt->gameObject);
        }
    }
}

void CandySpawner::GuideRestoreSprite() {
    // An object destroyed since the lift reads as null and is passed over. The cleared list makes
    // a second call do nothing.
    for (Ref<GameObject>& object : guideLifted_)
        if (GameObject* alive = object.get()) UI::ShiftOrders(alive, -kLift);
    guideLifted_.clear();
}

GameObject* CandySpawner::GuideMask() {
    if (!GuideParent) return nullptr;
    if (GameObject* mask = GuideParent->Find("GuideMask")) return mask;
    const float cell = DataManager::CandySzie;
    const float width = static_cast<float>(BoardGrid::Width());
    const float height = static_cast<float>(BoardGrid::Height());
    GameObject* mask = GameObject::Create("GuideMask", GuideParent);
    mask->sprite = SpriteVisual{};
    mask->sprite->path = "Img/guide/board_mask";
    // Half a cell more than the board each way leaves a rim of a quarter cell on every side: 9
    // columns give 9.5 cells.
    mask->sprite->size = {width * cell + cell / 2, height * cell + cell / 2};
    mask->sprite->color.a = kMaskAlpha;
    mask->localPosition = {(width - 1) * cell / 2, (height - 1) * cell / 2, 0};
    mask->sortingOrder = kMaskOrder;
    mask->SetActive(false);
    return mask;
}

void CandySpawner::ShowGuideMask(bool show) {
    if (GameObject* mask = GuideMask()) mask->SetActive(show);
}

GameObject* CandySpawner::MakeGuideHand() {
    std::vector<Vector3> places;
    const auto& marks = Guide::GuideObj;
    // Rows run from the top down and columns from the left, so the hand starts at the upper mark,
    // or at the left one within a row.
    for (int row = static_cast<int>(marks.size()) - 1; row >= 0; --row) {
        for (int col = 0; col < static_cast<int>(marks[row].size()); ++col) {
            CandyObj* piece = BoardGrid::Piece(row, col);
            if (marks[row][col] == "2")
                places.push_back(DataManager::GetPositionByRowCol(row, col));
            else if (piece)
                piece->HideTips();
        }
    }
    // By now the tips are hidden on pieces outside the "2" cells, even if no hand is made for want
    // of exactly two marks.
    if (places.size() != 2 || !GuideParent) return nullptr;
    GameObject* hand = GameObject::Create("guide_icon_hand", GuideParent);
    GameObject* picture = GameObject::Create("picture", hand);
    picture->sprite = SpriteVisual{};
    picture->sprite->path = "Img/guide/hand";
    picture->sprite->size = {0.9f, 0.9f};
    // Shifting the picture back by the fingertip's offset puts the fingertip, not the picture's
    // centre, on the point that the tween moves.
    picture->localPosition = kFingertip * -1.0f;
    picture->sortingOrder = kHandOrder;
    hand->localPosition = places[0];
    Tweens::LocalMove(hand, places[1], kHandTime)
        .SetEase(Ease::OutSine)
        .SetLoops(-1, LoopType::Restart);
    return hand;
}
