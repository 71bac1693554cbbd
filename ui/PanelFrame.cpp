/*
 * Builds dialog furniture as game objects out of sprites and text. Image and Label make the basic
 * pieces; the board, ribbon, buttons and badge are composed from them and parented so that moving
 * the board moves what hangs on it. Ribbon and CloseButton must get the same height the board was
 * built with, since they compute their places from it. Clicks go through OnClick, which needs the
 * Button component to be on the object already.
 */
#include "ui/PanelFrame.h"

#include <algorithm>

#include "platform/runtime/Button.h"
#include "profile/SoundController.h"

namespace {

// Heights of the board's slices as drawn (the bottom one holds the board's shadow).
constexpr float kTopHeight = 110;
// The last 12 of these 122 pixels are shadow, so this cap covers 110 pixels of the board proper.
constexpr float kBottomHeight = 122;
constexpr float kShadow = 12;
// The middle slice reaches under the caps, so no seam opens between them.
constexpr float kOverlap = 2;

// Labels draw one order above their picture, such as 41 over the ribbon's 40, so two neighbouring
// values here must stay at least two apart.
constexpr int kBoardOrder = 0;
constexpr int kRibbonOrder = 40;
constexpr int kButtonOrder = 50;
constexpr int kBadgeOrder = 60;
constexpr int kCloseOrder = 70;

// The widest a label may draw on the ribbon's face and on a button, in pixels.
constexpr float kRibbonTextWidth = 360;
constexpr float kButtonTextWidth = 220;

// Takes channels from 0 to 255 and returns an opaque colour. The float divisor matters: 122 / 255
// in integers would be 0 instead of about 0.48.
Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

}  // namespace

GameObject* PanelFrame::Image(GameObject* parent, const std::string& name, const std::string& path,
                              Vector2 size, Vector3 at, int order) {
    return GameObject::CreateSprite(name, parent, path, size, at, order);
}

// Starts with the board's full text width as its limit; Ribbon and TextButton narrow it afterwards
// because their art is smaller than the board.
GameObject* PanelFrame::Label(GameObject* parent, const std::string& name, const std::string& text,
                              int size, Vector3 at, Color face, Color outline, float outlineWidth,
                              int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    go->sortingOrder = order;
    go->text = TextVisual{};
    go->text->text = text;
    go->text->fontSize = size;
    go->text->color = face;
    go->text->outlineColor = outline;
    go->text->outlineWidth = outlineWidth;
    go->text->unitsPerPixel = 1;
    // No text of a dialog runs off its board, in any language.
    go->text->maxWidth = kTextWidth;
    return go;
}

// The label must already carry a text, as one made by Label does, because it is dereferenced
// unchecked. The same object is returned so the call can wrap Label.
GameObject* PanelFrame::Box(GameObject* label, float width, float height) {
    label->text->maxWidth = width;
    label->text->maxHeight = height;
    return label;
}

// Stacks three slices from the top edge down, with y = 0 at the board's centre. For height 560 the
// top cap spans 280 to 170, the middle 172 to -172 and the bottom cap 170 below centre to -292,
// the last 12 being shadow outside the nominal height. Under 220 the middle clamps to zero and the
// caps overlap.
GameObject* PanelFrame::Board(GameObject* parent, float height) {
    GameObject* board = GameObject::Create("Board", parent);
    const float visible = height + kShadow;
    const float top = height / 2;
    const float middle = std::max(0.0f, height - kTopHeight - (kBottomHeight - kShadow));
    Image(board, "Top", "Img/ui/panel_top", {kWidth, kTopHeight}, {0, top - kTopHeight / 2, 0},
          kBoardOrder + 1);
    // Drawn below both caps, so its two extra pixels at either end stay hidden behind them.
    Image(board, "Middle", "Img/ui/panel_mid", {kWidth, middle + 2 * kOverlap},
          {0, top - kTopHeight - middle / 2, 0}, kBoardOrder);
    Image(board, "Bottom", "Img/ui/panel_bottom", {kWidth, kBottomHeight},
          {0, top - visible + kBottomHeight / 2, 0}, kBoardOrder + 1);
    return board;
}

GameObject* PanelFrame::Ribbon(GameObject* board, float boardHeight, const std::string& title) {
    GameObject* ribbon = Image(board, "Ribbon", "Img/ui/ribbon", {500, 121},
                               {0, boardHeight / 2 + 4, 0}, kRibbonOrder);
    Label(ribbon, "Text", title, 48, {0, 9, 0}, Rgb(255, 252, 240), Rgb(122, 44, 6), 0.5f,
          kRibbonOrder + 1)
        ->text->maxWidth = kRibbonTextWidth;
    return ribbon;
}

// The centre sits 22 pixels in from the corner, so the 96 pixel picture sticks out 26 pixels past
// the board's edges. Without a callback the button is still touchable, and OnClick can attach one
// later.
GameObject* PanelFrame::CloseButton(GameObject* board, float boardHeight,
                                    std::function<void()> onClick) {
    GameObject* close = Image(board, "S_CloseButton", "Img/ui/btn_close", {96, 96},
                              {kWidth / 2 - 22, boardHeight / 2 - 22, 0}, kCloseOrder);
    close->touch = TouchArea{{96, 96}, {0, 0}, true};
    close->AddComponent<Button>();
    if (onClick) OnClick(close, std::move(onClick));
    return close;
}

GameObject* PanelFrame::TextButton(GameObject* parent, const std::string& name,
                                   const std::string& label, Style style, Vector3 at,
                                   std::function<void()> onClick) {
    const bool primary = style == Style::Primary;
    GameObject* button =
        Image(parent, name, primary ? "Img/ui/btn_primary" : "Img/ui/btn_secondary", {260, 100}, at,
              kButtonOrder);
    // The touch area is 10 pixels smaller than the picture in both directions.
    button->touch = TouchArea{{250, 90}, {0, 2}, true};
    button->AddComponent<Button>();
    Label(button, "Text", label, 44, {0, 6, 0}, Rgb(255, 255, 255),
          primary ? Rgb(34, 96, 10) : Rgb(16, 62, 128), 0.5f, kButtonOrder + 1)
        ->text->maxWidth = kButtonTextWidth;
    // The component has to be added before this call, or OnClick would find no Button and drop the
    // callback.
    if (onClick) OnClick(button, std::move(onClick));
    return button;
}

GameObject* PanelFrame::Badge(GameObject* parent, const std::string& name, const std::string& count,
                              Vector3 at) {
    GameObject* badge = Image(parent, name, "Img/ui/badge", {60, 60}, at, kBadgeOrder);
    Label(badge, "Text", count, 30, {0, 3, 0}, Rgb(255, 255, 255), Rgb(140, 12, 30), 0.4f,
          kBadgeOrder + 1);
    return badge;
}

// Replaces whatever click the button had. Pass a callable function: an empty one would still be
// wrapped, and calling it on a click would throw.
void PanelFrame::OnClick(GameObject* button, std::function<void()> onClick) {
    auto* behaviour = button->GetComponent<Button>();
    if (!behaviour) return;
    behaviour->onClick = [onClick = std::move(onClick)] {
        SoundController::playNow("button");
        onClick();
    };
}

// The name is set separately from the callback; on an object without a Button neither is stored.
void PanelFrame::OnClick(GameObject* button, const char* handler, std::function<void()> onClick) {
    OnClick(button, std::move(onClick));
    if (auto* behaviour = button->GetComponent<Button>()) behaviour->handlerName = handler;
}
