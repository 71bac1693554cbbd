/*
 * Shows the board's short-lived pictures: bursts, beams, door flashes, score bubbles, flying drops
 * and move hints. Most effects go through Spawn, which hangs a square sprite under the shared
 * parent and schedules its destruction; the caller then adds tweens that fit into that life.
 * EffectInit has to make the parent before effects are played. The hints differ, as they belong to
 * a candy, are reused and loop without end. CreateScoreBubble also changes the game, since it adds
 * the points to the level.
 */
#include "board/EffectSpawner.h"

#include <algorithm>
#include <string>

#include "board/BoardArt.h"
#include "board/BoardGrid.h"
#include "board/BoardLayers.h"
#include "board/CandyObj.h"
#include "board/GameLogic.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Tween.h"

// Can be called repeatedly: the parent is made once, and a call before GameLogic::action exists
// leaves it unset for a later try.
void EffectSpawner::EffectInit() {
    if (!EffectParent && GameLogic::action)
        EffectParent = GameObject::Create("Effects", GameLogic::action->BoardParent);
}

namespace {

constexpr float kPopLife = 0.6f;
constexpr float kCircleLife = 1.2f;
constexpr float kImpulseLife = 0.45f;
constexpr float kDoorLife = 1.0f;
constexpr float kDoorShift = 0.3f;
constexpr float kCCRoundLife = 3.4f;
// A bubble waits this long before it shows, so its total life is 0.25 + 0.8 = 1.05 seconds.
constexpr float kScoreDelay = 0.25f;
constexpr float kScoreLife = 0.8f;
constexpr float kScoreRise = 0.5f;
// Serves both as a digit's width and as the distance between digit centres, so digits stand edge
// to edge.
constexpr float kDigitWidth = 0.22f;
constexpr float kBarrierBreakLife = 1.0f;
constexpr float kBreakStartScale = 0.8f;
constexpr float kBreakEndScale = 1.35f;

// The pies' type in the piece table; their crumbs are pictures of their own.
constexpr int kPieType = 61;
constexpr float kPieFlyLife = 0.8f;

// Tints of the six colours for effects drawn in a candy's colour.
Color ColourOf(int type) {
    // Indexed by type - 1, so type 4 gives the fourth entry, green. Types that are no plain colour
    // get the first entry instead of reading outside the table.
    static const Color kColours[] = {{0.95f, 0.25f, 0.3f, 1}, {1.0f, 0.6f, 0.15f, 1},
                                     {1.0f, 0.9f, 0.2f, 1},   {0.35f, 0.85f, 0.35f, 1},
                                     {0.3f, 0.6f, 1.0f, 1},   {0.7f, 0.4f, 0.95f, 1}};
    return IsPlainColour(type) ? kColours[type - 1] : kColours[0];
}

std::string EffectPicture(const std::string& name) {
    return BoardArt::Sprite("Img/effect/" + name, "");
}

}  // namespace

// The position is local to EffectParent and size is the side of a square. The returned object is
// destroyed after life seconds, so callers may adjust it and start tweens but should not keep the
// pointer beyond that.
GameObject* EffectSpawner::Spawn(const std::string& name, const Vector3& position, float size,
                                 float life) {
    GameObject* effect = GameObject::Create(name, EffectParent);
    effect->localPosition = position;
    effect->sprite = SpriteVisual{};
    effect->sprite->path = EffectPicture(name);
    effect->sprite->size = {size, size};
    effect->sortingOrder = BoardLayers::kEffect;
    GameObject::Destroy(effect, life);
    return effect;
}

void EffectSpawner::PlayRemoveEffect(int row, int col, int type, float removetime) {
    // A zero or negative time falls back to the usual 0.6 seconds.
    const float life = removetime > 0 ? removetime : kPopLife;
    GameObject* effect =
        Spawn(type == kPieType ? "pie_1" : "pic_candy", DataManager::GetPositionByRowCol(row, col),
              DataManager::CandySzie, life);
    // Other kinds keep the colours of their picture.
    if (IsPlainColour(type)) effect->sprite->color = ColourOf(type);
    // Growth from 0.6 to 1.3 and the fade both last the whole life, so the picture is gone from
    // sight when it is destroyed.
    effect->localScale = {0.6f, 0.6f, 1};
    Tweens::Scale(effect, 1.3f, life);
    Tweens::Fade(effect, 0, life);
}

// Growth is quick at first and the fade slow at first, so the burst is seen near full size.
// Halfway through, the scale has made 75% of its way, 0.8 + 0.55 * 0.75 = 1.21, while just 25% of
// the fade is done.
void EffectSpawner::PlayBreak(const std::string& name, const Vector3& position, float size,
                              float life) {
    GameObject* effect = Spawn(name, position, size, life);
    effect->localScale = {kBreakStartScale, kBreakStartScale, 1};
    Tweens::Scale(effect, kBreakEndScale, life).SetEase(Ease::OutQuad);
    Tweens::Fade(effect, 0, life).SetEase(Ease::InQuad);
}

void EffectSpawner::PlayBarrierRemoveEffect(int row, int col, int type) {
    // The type becomes part of the picture's name, so type 3 shows barrier_break3; a new type
    // needs a picture named that way.
    PlayBreak("barrier_break" + std::to_string(type), DataManager::GetPositionByRowCol(row, col),
              DataManager::CandySzie, kBarrierBreakLife);
}

void EffectSpawner::PlayPop(int row, int col, int /*type*/) {
    GameObject* effect =
        Spawn("add", DataManager::GetPositionByRowCol(row, col), DataManager::CandySzie, kPopLife);
    effect->localScale = {0.5f, 0.5f, 1};
    Tweens::Scale(effect, 1.2f, kPopLife);
    Tweens::Fade(effect, 0, kPopLife);
}

// Accepts a null obj. The type passed on has no effect on the picture, because PlayPop ignores it.
void EffectSpawner::PlayCompose(CandyObj* obj, int row, int col) {
    PlayPop(row, col, obj ? obj->candy.CandyType : 0);
}

void EffectSpawner::PlayExplodeCircle(int row, int col, int type) {
    // Type 2 gets the big picture at three cells across; other types get one and a half.
    const bool big = type == 2;
    GameObject* effect = Spawn(big ? "add_big" : "add", DataManager::GetPositionByRowCol(row, col),
                               DataManager::CandySzie * (big ? 3 : 1.5f), kCircleLife);
    effect->localScale = {0.3f, 0.3f, 1};
    // Full size is reached after 0.6 of the 1.2 seconds, while the fade runs on to the end.
    Tweens::Scale(effect, 1.0f, kCircleLife / 2);
    Tweens::Fade(effect, 0, kCircleLife);
}

void EffectSpawner::PlayImpulse(int row, int col, const std::string& name) {
    const Vector3 centre = DataManager::GetPositionByRowCol(row, col);
    const float cell = DataManager::CandySzie;
    // Beams are centred on the blast and must reach the far edge from any cell, so they are
    // measured by the board's longer side. On a 9 by 9 board a straight beam is 18 cells long, 9
    // to each side, while the farthest edge is 8.5 cells away.
    const float across =
        cell * static_cast<float>(std::max(BoardGrid::Width(), BoardGrid::Height()));
    auto beam = [&](const std::string& picture, float rotation, Vector2 size) {
        GameObject* effect = Spawn(picture, centre, cell, kImpulseLife);
        // Replaces the square size set by Spawn with a long, one-cell-high strip; the rotation
        // then gives its direction, so one picture serves rows, columns and diagonals.
        effect->sprite->size = size;
        effect->localRotation = rotation;
        Tweens::Fade(effect, 0, kImpulseLife);
    };
    if (name == "h") {
        beam("impulse_h", 0, {2 * across, cell});
    } else if (name == "v") {
        beam("impulse_h", 90, {2 * across, cell});
    } else if (name == "x") {
        // A diagonal is longer by the root of two, about 1.41, so twice the side becomes at least
        // 2.83 times; 2.9 leaves a little over.
        beam("impulse_h", 45, {2.9f * across, cell});
        beam("impulse_h", -45, {2.9f * across, cell});
    } else {
        // The area blasts: "aoe" for the wrapped candy, "l_x" and "l_s" for the end-of-level kinds.
        GameObject* effect = Spawn("aoe", centre, 3 * cell, kImpulseLife);
        effect->localScale = {0.4f, 0.4f, 1};
        // The picture is three cells wide, so l_x ends at 2.4 cells and the other blasts at the
        // full 3.
        Tweens::Scale(effect, name == "l_x" ? 0.8f : 1.0f, kImpulseLife);
        Tweens::Fade(effect, 0, kImpulseLife);
    }
}

// The name picks the picture as well as naming the object. One full turn is spread over dur, which
// is also the effect's life.
void EffectSpawner::PlayParticularParticle(const std::string& name, int row, int col, float dur,
                                           int type) {
    GameObject* effect =
        Spawn(name, DataManager::GetPositionByRowCol(row, col), DataManager::CandySzie * 1.6f, dur);
    if (IsPlainColour(type)) effect->sprite->color = ColourOf(type);
    Tweens::Rotate(effect, 360, dur);
}

void EffectSpawner::PlayCCRound(int row, int col) {
    GameObject* ring = Spawn("static", DataManager::GetPositionByRowCol(row, col),
                             DataManager::CandySzie * 2.5f, kCCRoundLife);
    // Grows from half a cell to 2.5 cells during two full turns. Nothing fades it, so it stays
    // visible until it is destroyed.
    ring->localScale = {0.2f, 0.2f, 1};
    Tweens::Scale(ring, 1.0f, kCCRoundLife);
    Tweens::Rotate(ring, -720, kCCRoundLife);
}

void EffectSpawner::PlayDoorEffect(int row, int col, int kind) {
    Vector3 position = DataManager::GetPositionByRowCol(row, col);
    // DropController::Door passes 2 for the exit and 1 for the entrance: the flash moves up where
    // a piece comes in and down where it leaves. Other kinds stay at the centre.
    if (kind == 2)
        position.y += kDoorShift;
    else if (kind == 1)
        position.y -= kDoorShift;
    GameObject* door = Spawn("door", position, DataManager::CandySzie, kDoorLife);
    // A child of the door with no timer of its own, placed by the door's position and drawn one
    // step in front of it.
    GameObject* particle = GameObject::Create("particle", door);
    particle->sprite = SpriteVisual{};
    particle->sprite->path = EffectPicture("particle");
    particle->sprite->size = {DataManager::CandySzie * 0.6f, DataManager::CandySzie * 0.6f};
    particle->sortingOrder = BoardLayers::kEffect + 1;
    particle->SetActive(true);
    Tweens::Fade(door, 0, kDoorLife);
}

void EffectSpawner::CreateScoreBubble(int row, int col, int score, int type) {
    // The points count at once, before the bubble appears. Zero or less adds nothing, yet a bubble
    // is still shown.
    if (score > 0) LevelManager::AddScore(score);
    // Digit pictures are chosen by colour, so a piece without a plain colour borrows those of type
    // 1.
    const int shown = IsPlainColour(type) ? type : 1;
    const Vector3 position = DataManager::GetPositionByRowCol(row, col);
    GameObject* bubble = GameObject::Create("ScoreBubble", EffectParent);
    bubble->localPosition = position;
    bubble->SetActive(false);
    GameObject::Destroy(bubble, kScoreDelay + kScoreLife);
    // The callback holds a plain pointer to the bubble. It runs after 0.25 seconds, well before
    // the destruction at 1.05, and the delay is bound to the bubble as its target.
    Tweens::Delay(kScoreDelay, [this, bubble, score, shown, position] {
        bubble->SetActive(true);
        ShowDigits(bubble, score, shown);
        Tweens::LocalMove(bubble, position + Vector3{0, kScoreRise, 0}, kScoreLife);
    }).SetTarget(bubble);
}

void EffectSpawner::ShowDigits(GameObject* bubble, int score, int type) {
    const std::string digits = std::to_string(score);
    // Centres the row of digits on the bubble: three digits start at -0.22 * 2 / 2 = -0.22 and
    // stand at -0.22, 0 and 0.22. The text of a number has at least one character, so size - 1
    // cannot wrap round.
    const float start = -kDigitWidth * static_cast<float>(digits.size() - 1) / 2;
    for (size_t i = 0; i < digits.size(); ++i) {
        GameObject* digit = GameObject::Create("digit", bubble);
        digit->localPosition = {start + kDigitWidth * static_cast<float>(i), 0, 0};
        digit->sprite = SpriteVisual{};
        // Each digit is a picture of its own: score 120 in type 3 uses score_3_1, score_3_2 and
        // score_3_0.
        digit->sprite->path =
            BoardArt::Sprite("Img/score/score_" + std::to_string(type) + "_" + digits[i], "");
        digit->sprite->size = {kDigitWidth, kDigitWidth * 1.4f};
        digit->sortingOrder = BoardLayers::kEffect + 2;
        if (digit->sprite->path.empty()) {
            // Without digit art the number is drawn as text in the colour.
            digit->sprite.reset();
            digit->text = TextVisual{};
            digit->text->text = std::string(1, digits[i]);
            digit->text->fontSize = 30;
            digit->text->color = ColourOf(type);
            digit->text->outlineWidth = 2;
        }
    }
}

namespace {

constexpr float kTipArrowSize = 0.42f;
// The arrow sits on the candy's edge toward its move and nudges further out and back.
constexpr float kTipArrowOffset = 0.3f;
constexpr float kTipNudge = 0.08f;
constexpr float kTipNudgeTime = 0.35f;
constexpr float kTipGlowPulse = 0.6f;

// Angles turn the arrow from pointing right, counterclockwise being positive. NONE would also give
// 0, but CandyTip returns before asking for it.
float DegreesOf(OrientationType orientation) {
    switch (orientation) {
        case OrientationType::Up:
            return 90;
        case OrientationType::Down:
            return -90;
        case OrientationType::Left:
            return 180;
        default:
            return 0;
    }
}

// The slot is the candy's own pointer, filled on first use and reused afterwards. Path, size and
// order are therefore applied just once; later calls with other values do not change the picture.
GameObject* TipPicture(GameObject*& slot, CandyObj* candy, const char* name,
                       const std::string& path, float size, int order) {
    if (!slot) {
        slot = GameObject::Create(name, candy->gameObject);
        slot->sprite = SpriteVisual{};
        slot->sprite->path = path;
        slot->sprite->size = {size, size};
        slot->sortingOrder = order;
    }
    // Stops the endless tween of the previous hint before the scale is reset; otherwise old and
    // new loops would pull at the same object.
    Tweens::Kill(slot);
    slot->localScale = {1, 1, 1};
    slot->SetActive(true);
    return slot;
}

}  // namespace

void EffectSpawner::CandyTip(CandyObj* candy, OrientationType orientation) {
    if (!candy) return;
    GameObject* glow = TipPicture(candy->CellTips, candy, "CellTips", "Img/candy/tips",
                                  DataManager::CandySzie, BoardLayers::kEffect - 1);
    // Swings between 1 and 1.12 without end; the next hint on this candy kills it through
    // TipPicture.
    Tweens::Scale(glow, 1.12f, kTipGlowPulse).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    candy->tipOrientation = orientation;
    // A hint without a direction keeps the glow and hides an arrow left from an earlier hint.
    if (orientation == OrientationType::NONE) {
        if (candy->Tips) candy->Tips->SetActive(false);
        return;
    }
    GameObject* arrow = TipPicture(candy->Tips, candy, "Tips", EffectPicture("tip_arrow"),
                                   kTipArrowSize, BoardLayers::kEffect);
    int dr = 0, dc = 0;
    StepToward(orientation, dr, dc);
    // Columns run along x and rows along y, so the column step comes first.
    const Vector3 way{static_cast<float>(dc), static_cast<float>(dr), 0};
    arrow->localRotation = DegreesOf(orientation);
    // Also puts back an arrow that an earlier nudge left part of the way out. It then swings
    // between 0.30 and 0.38 from the candy's centre along the move.
    arrow->localPosition = way * kTipArrowOffset;
    Tweens::LocalMove(arrow, way * (kTipArrowOffset + kTipNudge), kTipNudgeTime)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

namespace {

constexpr float kJellySplashLife = 1.5f;
constexpr float kBianseLife = 2.0f;
// The flash shows for the first part of its life and then has faded out.
constexpr float kBianseFlash = 0.6f;
// The colour-change flash is drawn in front of every other effect.
constexpr int kBianseOrder = BoardLayers::kEffect + 10;
constexpr float kJellyFlyLife = 1.0f;
// The flight takes 0.35 seconds and the splash after it 0.25, so both are over at 0.6, inside the
// drop's life of 1.0.
constexpr float kJellyFlyTime = 0.35f;
constexpr float kJellyFlyArc = 0.35f;
constexpr float kJellyDropSize = 0.45f;

}  // namespace

void EffectSpawner::PlayJellyFX(int row, int col) {
    PlayBreak("jelly_splash", DataManager::GetPositionByRowCol(row, col),
              DataManager::CandySzie * 1.2f, kJellySplashLife);
}

void EffectSpawner::PlaybianseFX(int row, int col) {
    GameObject* flash = Spawn("bianse", DataManager::GetPositionByRowCol(row, col),
                              DataManager::CandySzie * 1.3f, kBianseLife);
    // Has to come after Spawn, which gives the common effect order.
    flash->sortingOrder = kBianseOrder;
    flash->localScale = {0.4f, 0.4f, 1};
    Tweens::Scale(flash, 1.1f, kBianseFlash).SetEase(Ease::OutQuad);
    Tweens::Rotate(flash, 180, kBianseFlash);
    Tweens::Fade(flash, 0, kBianseFlash).SetEase(Ease::InQuad);
}

void EffectSpawner::FlyJelly(int fromRow, int fromCol, int toRow, int toCol) {
    const Vector3 from = DataManager::GetPositionByRowCol(fromRow, fromCol);
    const Vector3 to = DataManager::GetPositionByRowCol(toRow, toCol);
    GameObject* drop = Spawn("jelly_fly", from, kJellyDropSize, kJellyFlyLife);
    // The curve's middle point lies above the midpoint of the way: from (0, 0) to (2, 0) it is (1,
    // 0.35).
    const Vector3 top = (from + to) * 0.5f + Vector3{0, kJellyFlyArc, 0};
    Tweens::Path(drop, {top, to}, kJellyFlyTime, PathType::CatmullRom, PathMode::Full3D, 10, true)
        .SetEase(Ease::InOutSine);
    // Waits out the flight, then swells and fades the drop together at its target; Join starts the
    // fade along with the scale.
    Tweens::Sequence()
        .AppendInterval(kJellyFlyTime)
        .Append(Tweens::Scale(drop, 1.6f, 0.25f))
        .Join(Tweens::Fade(drop, 0, 0.25f))
        .SetTarget(drop);
}

// The target is given in world space, unlike the start, which comes from a board cell.
void EffectSpawner::PieAnimation(int row, int col, int lost, const Vector3& to) {
    const float cell = DataManager::CandySzie;
    // A pie covers two by two cells down and to the right of its anchor.
    const Vector3 from =
        DataManager::GetPositionByRowCol(row, col) + Vector3{cell / 2, -cell / 2, 0};
    // lost picks one of three slice pictures and is clamped, so 0 shows pie_1 and 5 shows pie_3.
    GameObject* slice =
        Spawn("pie_" + std::to_string(std::clamp(lost, 1, 3)), from, cell, kPieFlyLife);
    // Brings the target into the parent's space, in which the slice's position is measured;
    // otherwise a moved or scaled parent would send the slice to the wrong place.
    const Vector3 end = EffectParent ? EffectParent->InverseTransformPoint(to) : to;
    // Bends the path one cell up and one cell left of the midpoint.
    const Vector3 top = (from + end) * 0.5f + Vector3{-cell, cell, 0};
    Tweens::Path(slice, {top, end}, kPieFlyLife, PathType::CatmullRom, PathMode::Full3D, 10, true)
        .SetEase(Ease::InSine);
    Tweens::Rotate(slice, 300, kPieFlyLife);
    // For the first 0.48 seconds the slice just flies and spins; in the remaining 0.32 it also
    // shrinks to half and fades, ending together with the flight and its life of 0.8.
    Tweens::Sequence()
        .AppendInterval(kPieFlyLife * 0.6f)
        .Append(Tweens::Scale(slice, 0.5f, kPieFlyLife * 0.4f))
        .Join(Tweens::Fade(slice, 0, kPieFlyLife * 0.4f))
        .SetTarget(slice);
}
