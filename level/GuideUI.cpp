/*
 * Builds the tutorial layer and carries out what the tutorial controller asks of it. BuildTemplate
 * makes the tree of objects and Awake finds them again by name, so the names in the two must
 * agree. A tap on Next or skip sets pressed_, waits for the button animation and only then reaches
 * Guide: Next starts the following step, skip takes back what the step did to the board and the
 * HUD and closes the lesson. The hooks in Guide::board may be unset, so each is tested before it
 * is called.
 */
#include "level/GuideUI.h"

#include "level/DataManager.h"
#include "level/Guide.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Prefabs.h"
#include "platform/runtime/Tween.h"

namespace {

// Canvas pixels: the board fills the middle of the screen; the Next button sits in the gap
// between the board and the booster bar, the skip button at its left, clear of the text box.
constexpr Vector3 kNextAt{0, -455, 0};
constexpr Vector3 kSkipAt{-262, -470, 0};
constexpr Vector2 kBoxSize{620, 190};
constexpr float kTextWidth = 540;
constexpr int kTextSize = 32;
constexpr float kMaskAlpha = 0.7f;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

GameObject* Picture(GameObject* parent, const std::string& name, const std::string& path,
                    Vector2 size, Vector3 at, int order) {
    GameObject* object = GameObject::Create(name, parent);
    object->sprite = SpriteVisual{};
    object->sprite->path = path;
    object->sprite->size = size;
    object->localPosition = at;
    object->sortingOrder = order;
    return object;
}

GameObject* Label(GameObject* parent, const std::string& name, int size, float maxWidth,
                  int order) {
    GameObject* object = GameObject::Create(name, parent);
    object->text = TextVisual{};
    object->text->fontSize = size;
    // One unit to a pixel, because the whole layer is laid out in canvas pixels.
    object->text->unitsPerPixel = 1;
    object->text->maxWidth = maxWidth;
    object->sortingOrder = order;
    return object;
}

GameObject* ButtonObject(GameObject* parent, const std::string& name, const std::string& path,
                         Vector2 size, Vector3 at) {
    // Drawn above the box, its text and the chef, which take kLayerOrder to kLayerOrder + 2.
    GameObject* object = Picture(parent, name, path, size, at, GuideUI::kLayerOrder + 4);
    object->touch = TouchArea{size, {0, 0}, true};
    object->AddComponent<Button>();
    return object;
}

}  // namespace

void GuideUI::Awake() {
    bgMask = gameObject->Find("bgMask");
    GuideObj = gameObject->Find("GuideObj");
    GuideText = gameObject->Find("GuideObj/GuideText");
    BtnObj = gameObject->Find("BtnObj");
    BtnObjF = gameObject->Find("BtnObjF");
    clicktext = gameObject->Find("BtnObj/clicktext");
    skipBtnObj = gameObject->Find("skipBtnObj");
    // The home place is kept before changePos can move the button; BackPos puts it back there.
    skipBtnPos = skipBtnObj->localPosition;
    BtnObj->GetComponent<Button>()->onClick = [this] { ClickNext(); };
    // The pressed look stands in for the button while the finger is on it.
    BtnObj->GetComponent<Button>()->onPress = [this] { BtnObjF->SetActive(true); };
    // The flag passed on release is ignored: the pressed look goes away however the press ended.
    BtnObj->GetComponent<Button>()->onRelease = [this](bool) { BtnObjF->SetActive(false); };
    skipBtnObj->GetComponent<Button>()->onClick = [this] { SkipGuid(); };
    SetNextLabel("Guide_Next");
    const Color face = Rgb(255, 255, 255), outline = Rgb(150, 40, 110);
    DataManager::SetLanguageFont(skipBtnObj->Find("Text"), face, outline, 0.3f, "Guide_Skip",
                                 "Public");
    Inithide();
}

// Brings the layer back to showing no step. The skip button is not touched here, so it stays as it
// was, place included.
void GuideUI::Inithide() {
    BtnObj->SetActive(false);
    BtnObjF->SetActive(false);
    // The hand comes from the board's MakeHand and is destroyed, not just hidden. The reference is
    // cleared after that, so a second call finds nothing to destroy.
    if (GameObject* hand = _guide_icon_hand.get()) GameObject::Destroy(hand);
    _guide_icon_hand = nullptr;
    GuideObj->SetActive(false);
    HideBgMask();
}

void GuideUI::ShowBgMask() {
    bgMask->SetActive(true);
}

void GuideUI::HideBgMask() {
    bgMask->SetActive(false);
}

void GuideUI::BackPos() {
    skipBtnObj->localPosition = skipBtnPos;
}

// Puts the skip button on the Next button's own place, so the two would overlap if Next were shown
// as well.
void GuideUI::changePos() {
    skipBtnObj->localPosition = BtnObj->localPosition;
}

void GuideUI::ShowGuideObjText(const std::string& str, bool bBtn) {
    GuideObj->SetActive(true);
    GuideObj->Find("Box")->sprite->path = lguide_img[bBtn ? 0 : 1];
    DataManager::SetLanguageFont(GuideText, Rgb(110, 36, 84), Rgb(255, 255, 255), 0, str, "Public");
    // Long texts in any language are drawn smaller to stay inside the box.
    GuideText->text->maxWidth = kTextWidth;
}

// Moves the box, its text and the chef together, since all three are children of GuideObj.
void GuideUI::SetGuideTextLocalPost(const Vector3& pos) {
    GuideObj->localPosition = pos;
}

void GuideUI::ShowGuideBtnText() {
    BtnObj->SetActive(true);
    BtnObjF->SetActive(false);
}

void GuideUI::SetNextLabel(const std::string& key) {
    DataManager::SetLanguageFont(clicktext, Rgb(255, 255, 255), Rgb(34, 96, 10), 0.4f, key,
                                 "Public");
    clicktext->text->maxWidth = 190;
}

void GuideUI::moveCandyLoop() {
    if (!Guide::board.MakeHand) return;
    // Only the latest hand is kept for Inithide to destroy, so call Inithide before asking for
    // another.
    _guide_icon_hand = Guide::board.MakeHand();
}

void GuideUI::ClickNext() {
    // A second tap while the first is under way would skip a step.
    if (!DataManager::bClick || pressed_ || Guide::iAdvancing > 0) return;
    // Set before the coroutine starts, so a tap on either button during the animation is turned
    // away.
    pressed_ = true;
    StartCoroutine(ClickNextIE(), "GuideUI.ClickNext");
}

Routine GuideUI::ClickNextIE() {
    co_await WaitForSeconds(DataManager::btnAnimationTime);
    pressed_ = false;
    // Both buttons take presses again by now; while the step changes, ClickNext relies on
    // Guide::iAdvancing instead. The controller can be gone after the wait, so it is looked up
    // here and not before.
    if (Guide* guide = Guide::action) guide->StartCoroutine(guide->NextGuide(), "Guide.NextGuide");
}

// Unlike ClickNext this does not test Guide::iAdvancing, so a lesson can be skipped while a step
// is changing.
void GuideUI::SkipGuid() {
    if (!DataManager::bClick || pressed_) return;
    // Not cleared again in SkipGuidIE, so neither button takes another press while the lesson
    // closes.
    pressed_ = true;
    StartCoroutine(SkipGuidIE(), "GuideUI.SkipGuid");
}

Routine GuideUI::SkipGuidIE() {
    co_await WaitForSeconds(DataManager::btnAnimationTime);
    Guide* guide = Guide::action;
    // Lifted cells, board mask and lifted HUD item lie outside this layer, so closing it would not
    // by itself put them back.
    if (Guide::board.LiftCells) Guide::board.LiftCells(false);
    if (Guide::board.ShowBoardMask) Guide::board.ShowBoardMask(false);
    if (Guide::board.LiftHud) Guide::board.LiftHud(Guide::SpecialUI, false);
    Inithide();
    // Closing destroys this layer, so it comes last.
    if (guide) guide->CloseGuide();
}

GameObject* GuideUI::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("GuideUI", parent);
    // The mask takes the screen's size once, when the layer is built.
    GameObject* mask = Picture(
        root, "bgMask", "Img/guide/mask",
        {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, {}, kMaskOrder);
    mask->sprite->color.a = kMaskAlpha;
    // Over the HUD's buttons while a step is shown; the board's own touch test looks past it.
    mask->touch = TouchArea{mask->sprite->size, {0, 0}, true};

    // A holder without a picture of its own, so that the text box can be moved, shown and hidden
    // as one.
    GameObject* box = GameObject::Create("GuideObj", root);
    Picture(box, "Box", "Img/guide/text_box", kBoxSize, {}, kLayerOrder);
    Label(box, "GuideText", kTextSize, kTextWidth, kLayerOrder + 1);
    Picture(box, "Chef", "Img/guide/chef", {120, 120}, {-kBoxSize.x / 2 + 20, kBoxSize.y / 2, 0},
            kLayerOrder + 2);

    GameObject* next = ButtonObject(root, "BtnObj", "Img/guide/btn_next", {230, 88}, kNextAt);
    Label(next, "clicktext", 38, 190, kLayerOrder + 5)->localPosition = {0, 4, 0};
    // Two orders above the button and one above its label, so while pressed this picture is drawn
    // over both.
    Picture(root, "BtnObjF", "Img/guide/btn_next_pressed", {230, 88}, kNextAt, kLayerOrder + 6);
    GameObject* skip = ButtonObject(root, "skipBtnObj", "Img/guide/btn_skip", {132, 56}, kSkipAt);
    Label(skip, "Text", 26, 110, kLayerOrder + 5)->localPosition = {0, 2, 0};
    // Added last, so the children that Awake looks up already exist whenever it runs.
    root->AddComponent<GuideUI>();
    return root;
}

void GuideUI::RegisterTemplate() {
    Prefabs::Register("Prefabs/UI/GuideUI", BuildTemplate);
}
