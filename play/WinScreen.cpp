/*
 * Builds the result screen as a tree of objects and stores the ones that change later in the
 * PassLevel it is given. Build places a full-screen mask and a panel under one root, fills the
 * panel's board part by part, and finally lifts the drawing orders of the whole tree. Buttons call
 * back into PassLevel, which must already exist. Ribbon and Copy work apart from Build and make
 * short-lived effects and duplicates of the templates.
 */
#include "play/WinScreen.h"

#include <string>

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "play/PassLevel.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"

namespace {

constexpr float kStarSize = 150;
constexpr float kStarSpread = 180;
constexpr float kStarsY = 200;
// The middle star sits higher, as on a podium.
constexpr float kMiddleLift = 30;
constexpr float kScoreY = 40;
constexpr float kBestY = -30;
constexpr float kGoldY = -110;
constexpr float kButtonsY = -260;
constexpr float kButtonSpread = 150;
// The mascot stands in front of the board's lower left corner.
constexpr float kMascotX = -235;
constexpr float kMascotY = -530;
constexpr int kStreamers = 24;
constexpr float kStreamerFall = 3.0f;

// Maps channels of 0 to 255 onto 0 to 1 with full opacity, so 255 gives 1 and 51 gives 0.2.
Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

const Color kInk = Rgb(110, 36, 84);
const Color kWhite = Rgb(255, 255, 255);
const Color kGoldInk = Rgb(140, 70, 0);

// Adds the same amount to an object and its descendants, which keeps their layering: a slot at 20
// and its star at 21 become 820 and 821.
void ShiftOrders(GameObject* object, int by) {
    object->sortingOrder += by;
    for (GameObject* child : object->children()) ShiftOrders(child, by);
}

// A text of the text table on the frame.
GameObject* Text(GameObject* parent, const std::string& name, const std::string& key, int size,
                 Vector3 at, Color face, Color outline, float outlineWidth) {
    GameObject* label =
        PanelFrame::Label(parent, name, "", size, at, face, outline, outlineWidth, 30);
    // The label is created empty because its words come from the text table here.
    DataManager::SetLanguageFont(label, face, outline, outlineWidth, key, "Public");
    return label;
}

void Retitle(GameObject* button, const std::string& key, Color outline) {
    // A button without a "Text" child is left as it is.
    if (GameObject* text = button->Find("Text"))
        DataManager::SetLanguageFont(text, kWhite, outline, 0.5f, key, "Public");
}

// Replaces the first match only and returns the text unchanged when there is none. With "%s" and
// "12", "Level %s" becomes "Level 12".
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

void BuildStars(PassLevel& level, GameObject* board) {
    for (int i = 0; i < 3; ++i) {
        // The index is centred on the middle star, so x runs -180, 0, 180 and y runs 200, 230,
        // 200.
        const float x = kStarSpread * static_cast<float>(i - 1);
        const float y = kStarsY + (i == 1 ? kMiddleLift : 0);
        PanelFrame::Image(board, "StarSlot" + std::to_string(i + 1), "Img/ui/star_empty",
                          {kStarSize, kStarSize}, {x, y, 0}, 20);
        GameObject* star = PanelFrame::Image(board, "Star" + std::to_string(i + 1), "Img/ui/star",
                                             {kStarSize, kStarSize}, {x, y, 0}, 21);
        // The star is active but transparent, so the empty slot shows through until its alpha is
        // raised.
        star->sprite->color.a = 0;
        level.Star[i] = star;
    }
}

void BuildScores(PassLevel& level, GameObject* board) {
    Text(board, "ScoreLabel", "Win_InterFace_Score", 34, {-120, kScoreY, 0}, kInk, kWhite, 0);
    level.ScoreText = PanelFrame::Label(board, "ScoreText", "0", 52, {90, kScoreY, 0},
                                        Rgb(255, 214, 64), Rgb(150, 60, 0), 0.5f, 30);
    Text(board, "BestLabel", "Win_InterFace_HighScore", 30, {-120, kBestY, 0}, kInk, kWhite, 0);
    // Read once while building, with 0 for a level that has no saved score. The label is not
    // handed to PassLevel, unlike the score and gold labels, which start at zero.
    const int best =
        DataManager::GetDBKey("DB_LevelScore_" + std::to_string(LevelManager::iLevelIndex), 0);
    PanelFrame::Label(board, "BestText", std::to_string(best), 36, {90, kBestY, 0}, kInk, kWhite, 0,
                      30);
    PanelFrame::Image(board, "Coin", "Img/ui/coin", {64, 64}, {-50, kGoldY, 0}, 30);
    level.GbNumberText = PanelFrame::Label(board, "GbNumberText", "+0", 44, {40, kGoldY, 0},
                                           Rgb(255, 226, 90), kGoldInk, 0.5f, 30);
}

void BuildButtons(PassLevel& level, GameObject* board) {
    // The callback holds a Ref instead of a bare pointer, so a tap after the PassLevel is gone
    // finds null and does nothing. The other two buttons follow the same pattern.
    GameObject* next =
        PanelFrame::TextButton(board, "Next_Btn", "", PanelFrame::Style::Primary,
                               {kButtonSpread, kButtonsY, 0}, [ref = Ref<PassLevel>(&level)] {
                                   if (PassLevel* play = ref.get()) play->NextBtnCallBack();
                               });
    Retitle(next, "Win_InterFace_Next", Rgb(34, 96, 10));
    // The three buttons start inactive and are handed over, so that PassLevel decides when each
    // one appears.
    next->SetActive(false);
    level.Next_Btn = next;

    GameObject* free =
        PanelFrame::TextButton(board, "Free_Btn", "", PanelFrame::Style::Secondary,
                               {-kButtonSpread, kButtonsY, 0}, [ref = Ref<PassLevel>(&level)] {
                                   if (PassLevel* play = ref.get()) play->OpenAdForWinUI();
                               });
    Retitle(free, "Win_InterFace_FreeGold", Rgb(16, 62, 128));
    if (GameObject* text = free->Find("Text")) text->text->fontSize = 34;
    // The video sign sits on the pill's corner, so the label keeps the whole width.
    level.FreeImage =
        PanelFrame::Image(free, "FreeImage", "Img/ui/video", {52, 52}, {-112, 38, 0}, 52);
    free->SetActive(false);
    level.Free_Btn = free;
    // The Button component is kept beside its object, so PassLevel can reach either one directly.
    level.freeBtn = free->GetComponent<Button>();

    GameObject* exit =
        PanelFrame::CloseButton(board, WinScreen::kBoardHeight, [ref = Ref<PassLevel>(&level)] {
            if (PassLevel* play = ref.get()) play->OnWinUIClose();
        });
    exit->name = "ExitBtn";
    exit->SetActive(false);
    level.ExitBtn = exit;
}

void BuildMascot(PassLevel& level, GameObject* root) {
    GameObject* girl =
        PanelFrame::Image(root, "GIRL", "Img/ui/mascot", {180, 216}, {kMascotX, kMascotY, 0}, 60);
    girl->SetActive(false);
    level.GIRL = girl;
    // The sparkles are children of the mascot and vanish with her, but have their own active
    // state, so they can be started separately.
    GameObject* sparkles = GameObject::Create("role_girl_win_dance_lizi", girl);
    for (int i = 0; i < 5; ++i) {
        const float x = 110 + 28 * static_cast<float>(i);
        // The remainder makes the heights repeat after three: -60, -24, 12, -60, -24, while x
        // climbs from 110 to 222.
        const float y = -60 + 36 * static_cast<float>(i % 3);
        PanelFrame::Image(sparkles, "Sparkle", "Img/title/sparkle", {36, 36}, {x, y, 0}, 61);
    }
    sparkles->SetActive(false);
    level.role_girl_win_dance_lizi = sparkles;
}

// Templates: the burst on a star as it lands, and the coin that flies to the gold won.
void BuildTemplates(PassLevel& level, GameObject* root) {
    GameObject* burst = GameObject::Create("parUI_winStar", root);
    for (int i = 0; i < 6; ++i) {
        GameObject* spark =
            PanelFrame::Image(burst, "Spark", "Img/title/sparkle", {40, 40}, {0, 0, 0}, 70);
        // The six sparks share one point and differ by their turn: 0, 60, 120 and so on up to 300
        // degrees.
        spark->localRotation = 60.0f * static_cast<float>(i);
    }
    // The template stays inactive under the panel and serves as a source for Copy, which does not
    // carry the inactive state over.
    burst->SetActive(false);
    level.parUI_winStar = burst;

    GameObject* coins = GameObject::Create("winfreeObj", root);
    PanelFrame::Image(coins, "Coin", "Img/ui/coin", {120, 120}, {0, 0, 0}, 70);
    PanelFrame::Label(coins, "Text", "+5", 48, {0, -90, 0}, Rgb(255, 226, 90), kGoldInk, 0.5f, 71);
    coins->SetActive(false);
    level.winfreeObj = coins;
}

}  // namespace

void WinScreen::Build(PassLevel& level) {
    GameObject* root = GameObject::Create("WinUI", UI::CanvasTransform());

    // The mask is a sibling of the panel, not its parent, so the two can be moved independently.
    // Both wait at kHiddenY.
    GameObject* screen =
        PanelFrame::Image(root, "ScreenPanel", "Img/ui/mask",
                          {static_cast<float>(Screen::width), static_cast<float>(Screen::height)},
                          {0, kHiddenY, 0}, 0);
    // The touch area has the size of the screen, so it covers the space around the board as well.
    screen->touch = TouchArea{
        {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, {0, 0}, true};
    level.ScreenPanel = screen;

    GameObject* panel = GameObject::Create("GameUIPanel", root);
    panel->localPosition = {0, kHiddenY, 0};
    level.GameUIPanel = panel;
    GameObject* board = PanelFrame::Board(panel, kBoardHeight);
    GameObject* ribbon = PanelFrame::Ribbon(board, kBoardHeight, "");
    if (GameObject* title = ribbon->Find("Text")) {
        DataManager::SetLanguageFont(title, Rgb(255, 252, 240), Rgb(122, 44, 6), 0.5f,
                                     "Level_Interface_Level", "Public");
        // The level number goes in after SetLanguageFont, because the placeholder is part of the
        // translated text.
        title->text->text =
            Replace(title->text->text, "%s", std::to_string(LevelManager::iLevelIndex));
    }
    Text(board, "Celebration", "CELEBRATION", 56, {0, 330, 0}, Rgb(255, 120, 170), kWhite, 0.6f);
    BuildStars(level, board);
    BuildScores(level, board);
    BuildButtons(level, board);
    BuildMascot(level, panel);
    BuildTemplates(level, panel);
    // Has to stay last: an object added afterwards would keep its small local order and sink below
    // the rest. The templates are shifted too, so a spark at 70 is copied at 870.
    ShiftOrders(root, kOrder);
}

GameObject* WinScreen::Ribbon(GameObject* parent) {
    static const char* const kColours[] = {"red", "yellow", "blue", "green", "pink"};
    GameObject* ribbon = GameObject::Create("parUI_ribbon", parent);
    const float width = static_cast<float>(Screen::width);
    const float height = static_cast<float>(Screen::height);
    for (int i = 0; i < kStreamers; ++i) {
        // Gives each streamer the centre of its own column. On a width of 720 the columns are 30
        // wide, and x runs from -345 to 345.
        const float x = width * (static_cast<float>(i) + 0.5f) / kStreamers - width / 2;
        // The random height above the top edge keeps the streamers from entering in one row.
        const float y = height / 2 + static_cast<float>(Random::Range(20, 240));
        // These objects are not under Build's root and miss its shift, so the screen's order is
        // added here.
        GameObject* streamer =
            PanelFrame::Image(ribbon, "Streamer", std::string("Img/ui/streamer_") + kColours[i % 5],
                              {22, 60}, {x, y, 0}, WinScreen::kOrder + 90);
        streamer->localRotation = static_cast<float>(Random::Range(-40, 40));
        const float drift = static_cast<float>(Random::Range(-80, 80));
        // Each streamer ends 100 below the bottom edge. The remainder spreads the fall times over
        // 3, 3.25, 3.5 and 3.75 seconds.
        Tweens::LocalMove(streamer, {x + drift, -height / 2 - 100, 0},
                          kStreamerFall + static_cast<float>(i % 4) * 0.25f)
            .SetEase(Ease::InQuad);
        Tweens::Rotate(streamer, 540, kStreamerFall);
    }
    // Removal after 4.5 seconds leaves the slowest fall, 3.75 seconds, time to finish. A longer
    // fall needs a longer life here.
    GameObject::Destroy(ribbon, kStreamerFall + 1.5);
    return ribbon;
}

// Carries over the name, scale, rotation, order, picture and text. Components, touch areas and the
// active state are not copied.
GameObject* WinScreen::Copy(const GameObject* original, GameObject* parent, Vector3 at) {
    GameObject* copy = GameObject::Create(original->name, parent);
    copy->localPosition = at;
    copy->localScale = original->localScale;
    copy->localRotation = original->localRotation;
    copy->sortingOrder = original->sortingOrder;
    copy->sprite = original->sprite;
    copy->text = original->text;
    // Only the top object takes the given position; children keep their own offsets, so the shape
    // of the template is preserved.
    for (const GameObject* child : original->children()) Copy(child, copy, child->localPosition);
    return copy;
}
