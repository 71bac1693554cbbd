/*
 * Builds and drives the overlay over the board: moves, targets, score and stars at the top, five
 * booster buttons at the bottom, and curtains that part when Playlianzi is called. Awake creates
 * the objects, and OnStart then fills in captions, locks and animations through Open. A booster
 * click runs SkillClick, which arms the booster or opens the BuySkill panel. When the shown moves
 * reach 0, OpenResultUI leads to Open_LoseBuyStepUI, which polls until the board rests before it
 * opens the LoseBuyStep panel. Shared state lies in statics of PassLevel, LevelManager and
 * DataManager; PassLevel::action can be null, and is read again after waits.
 */
#include "play/GamePanelUI.h"

#include <algorithm>
#include <cstdio>

#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/LevelManager.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/WallClock.h"
#include "play/GameUI.h"
#include "play/LevelPanels.h"
#include "play/LoseBuyStepPanel.h"
#include "play/PassLevel.h"
#include "play/ReadyGoPanel.h"
#include "play/pandaSkill.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/BasePanel.h"
#include "ui/DeviceBackKey.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// Canvas orders: over the board, under the panel stack's mask.
constexpr int kBarOrder = 500;
constexpr int kOrder = 510;
// Lies between resting booster buttons (512 to 515) and lifted ones (612 to 615). LiftCanvas and
// RemoveCanvas tell the two states apart by comparing with it.
constexpr int kBackdropOrder = 580;
// A lifted booster button draws over the dark backdrop.
constexpr int kLiftBy = 100;
// Above the backdrop and the lifted buttons, so closed curtains cover them too.
constexpr int kCurtainOrder = 990;

constexpr float kHalfHeight = 640;
constexpr int kLevelTextSize = 26;
constexpr float kTopBarY = 512;
constexpr Vector3 kMovesAt{-240, 500, 0};
constexpr Vector3 kTargetsAt{118, 540, 0};
constexpr float kBarWidth = 404;
constexpr Vector3 kScoreBarAt{118, 424, 0};
// Where along the score bar each star is reached: the fills at the start of bands 1, 2 and 3.
constexpr float kStarFill[3] = {0.2f, 0.65f, 0.9f};
// The bottom bar's place while a banner advert would show; RefreshButtom drops it by kAdRoom.
constexpr float kAdRoom = 80;
// -640 + 75 + 80 = -485. Lowered by kAdRoom the bar's centre is at -565, and its 150 units of
// height then end exactly at the canvas's lower edge, -640.
constexpr float kBottomBarY = -kHalfHeight + 75 + kAdRoom;
constexpr float kSkillSpacing = 140;
// Board units in canvas pixels for the target counters, a little smaller than the board's own.
constexpr float kCounterScale = 90;

const Color kWhite{1, 1, 1, 1};
const Color kBrown{122 / 255.0f, 44 / 255.0f, 6 / 255.0f, 1};
const Color kPlum{110 / 255.0f, 36 / 255.0f, 84 / 255.0f, 1};

// An index past the end of the loaded list gives white.
Color Palette(int index) {
    const auto& colours = DataManager::LanguageColor;
    return index < static_cast<int>(colours.size()) ? colours[index] : kWhite;
}

// Returns the same object, so the call can wrap its creation. The touch area is independent of the
// picture: boosters are drawn at 100 and touched at 120.
GameObject* Touchable(GameObject* object, Vector2 size) {
    object->touch = TouchArea{size, {0, 0}, true};
    object->AddComponent<Button>();
    return object;
}

// Shifts the whole subtree by the same amount, which keeps the order inside it: a button at 512
// with a label at 515 becomes 612 and 615.
void ShiftOrder(GameObject* object, int by) {
    object->sortingOrder += by;
    for (GameObject* child : object->children()) ShiftOrder(child, by);
}

// tm counts years from 1900 and months from 0, hence the two additions. Zero padding gives the
// stamps a fixed width, so they sort by time as text.
std::string LocalTimeStamp() {
    const std::tm t = WallClock::LocalNow();
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

// A type without a counter here reads as 0, that is, out of stock.
int Stock(Put_SkillType type) {
    switch (type) {
        case Put_SkillType::skill_spoon:
            return UserManager::getSkill_spoon();
        case Put_SkillType::skill_dropper:
            return UserManager::getSkill_dropper();
        case Put_SkillType::skill_brush:
            return UserManager::getSkill_brush();
        case Put_SkillType::skill_xipai:
            return UserManager::getSkill_xipai();
        case Put_SkillType::skill_cream:
            return UserManager::getSkill_cream();
        default:
            return 0;
    }
}

// A ready board that has closed is only sliding away.
bool ReadyBoardOpen() {
    return ReadyGoPanel::panel && !ReadyGoPanel::panel->bClose;
}

// Searches the whole list of open panels, so a panel covered by another one is found too.
bool PanelOpen(UIPanelType type) {
    const std::vector<UIPanelType> open = UI::OpenPanelTypes();
    return std::find(open.begin(), open.end(), type) != open.end();
}

}  // namespace

// The last number is the 1-based place in SkillSp, not the place on the bar: the dropper stands
// second but has 4, so its picture is SkillSp[3]. BuildBottomBar connects the click handlers by
// place on the bar, so reordering the rows means reordering those as well.
const std::array<GamePanelUI::SkillButton, 5> GamePanelUI::kSkillButtons = {{
    {Put_SkillType::skill_spoon, "Skill1_Btn", "Gskill_spoon", 1},
    {Put_SkillType::skill_dropper, "Skill2_Btn", "Gskill_dropper", 4},
    {Put_SkillType::skill_brush, "Skill3_Btn", "Gskill_brush", 3},
    {Put_SkillType::skill_xipai, "Skill4_Btn", "Gskill_xipai", 2},
    {Put_SkillType::skill_cream, "Skill5_Btn", "Gskill_cream", 5},
}};

// Reads the stock afresh, so it has to be called again after the stock changes. A count of 3 shows
// "3" on the plain badge; 0 shows "+" on the other one.
void SkilliNumber::Init() {
    const int count = Stock(type);
    GameObject* text = gameObject->Find("Text");
    gameObject->sprite->path = count > 0 ? "Img/ui/badge" : "Img/hud/badge_add";
    if (text) text->text->text = count > 0 ? std::to_string(count) : "+";
}

GamePanelUI::GamePanelUI()
    : SkillSp{"Img/hud/skill_spoon", "Img/hud/skill_xipai", "Img/hud/skill_brush",
              "Img/hud/skill_dropper", "Img/hud/skill_cream"},
      SpriteSuo("Img/hud/skill_lock") {}

GamePanelUI::~GamePanelUI() = default;

GameObject* GamePanelUI::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("GamePanelUI", parent);
    root->AddComponent<GamePanelUI>();
    return root;
}

// ---- Building the overlay ----

void GamePanelUI::Awake() {
    BaseUI::Awake();
    Build();
}

void GamePanelUI::Build() {
    BuildTopBar(gameObject);
    BuildBottomBar(gameObject);
    BuildEffects(gameObject);
    // The count is shown, and checked, once level play has taken the level over.
    imovetext->text->text = std::to_string(std::max(LevelManager::iNowMove, 0));
    // The level is loaded after the HUD is made: the score still held is the last attempt's.
    SetScoreText(0);
}

void GamePanelUI::BuildTopBar(GameObject* root) {
    PanelFrame::Image(root, "TopBar", "Img/hud/top_bar", {720, 256}, {0, kTopBarY, 0}, kBarOrder);

    ImgMovesBg =
        PanelFrame::Image(root, "ImgMovesBg", "Img/hud/moves_bg", {184, 184}, kMovesAt, kOrder);
    // The same object under a second name: StartEmblemAnimations swings it together with the
    // labels under it, while the emblem hangs from root and keeps still.
    bushuObj = ImgMovesBg;
    Game_Interface_Moves_ = PanelFrame::Label(ImgMovesBg, "Game_Interface_Moves_", "", 25,
                                              {0, 42, 0}, kWhite, kBrown, 0.5f, kOrder + 2);
    Game_Interface_Moves_->text->maxWidth = 120;
    iMove_Num3 = GameObject::Create("iMove_Num3", ImgMovesBg);
    iMove_Num3->localPosition = {0, -14, 0};
    imovetext = PanelFrame::Label(iMove_Num3, "imovetext", "", 66, {0, 0, 0}, kWhite, kBrown, 0.45f,
                                  kOrder + 2);
    // The bow on the emblem; tiger levels give it their own skin.
    GameObject* emblem = PanelFrame::Image(root, "Moves_Img", "Img/hud/emblem", {120, 62},
                                           kMovesAt + Vector3{20, 94, 0}, kOrder + 4);
    emblem->AddComponent<SkeletonAnimation>()->art = "hud_emblem";
    Moves_Img = emblem;

    GameObject* targets =
        PanelFrame::Image(root, "TargetBox", "Img/hud/target_box", {452, 150}, kTargetsAt, kOrder);
    lvtext = PanelFrame::Label(targets, "lvtext", "", kLevelTextSize, {0, 62, 0}, kWhite, kPlum,
                               0.4f, kOrder + 2);
    lvtext->text->maxWidth = 200;
    // The count field has a holder of its own, so a wolf level hides it and not the box.
    GameObject* countHolder = GameObject::Create("Sprite_Num", targets);
    iSprite_Num = PanelFrame::Label(countHolder, "iSprite_Num", "", 24, {196, 62, 0}, kWhite, kPlum,
                                    0.4f, kOrder + 2);
    CenterBG = GameObject::Create("CenterBG", targets);
    // The counters' places lean right a little; this centres the common counts in the box.
    CenterBG->localPosition = {-15, -36, 0};
    CenterBG->localScale = {kCounterScale, kCounterScale, 1};

    GameObject* bar = PanelFrame::Image(root, "ScoreBar", "Img/hud/score_bar", {kBarWidth + 24, 44},
                                        kScoreBarAt, kOrder);
    GameObject* fill = PanelFrame::Image(bar, "Scoreprogress", "Img/hud/score_fill",
                                         {kBarWidth, 24}, {0, 0, 0}, kOrder + 1);
    Scoreprogress = fill;
    GameScoreText = PanelFrame::Label(fill, "GameScoreText", "", 26, {0, 1, 0}, kWhite, kPlum, 0.5f,
                                      kOrder + 6);
    for (int k = 0; k < 3; ++k) {
        // Turns a fill into a position on a bar centred at 0: with a width of 404 the stars stand
        // at -121.2, 60.6 and 161.6. UpdateStar reaches the same fills at the start of bands 1 to
        // 3.
        const Vector3 at{-kBarWidth / 2 + kStarFill[k] * kBarWidth, 2, 0};
        PanelFrame::Image(fill, "StarSlot" + std::to_string(k + 1), "Img/hud/star_slot", {46, 46},
                          at, kOrder + 3);
        Stars[k] = PanelFrame::Image(fill, "star" + std::to_string(k + 1), "Img/ui/star", {48, 48},
                                     at, kOrder + 4);
        Stars[k]->SetActive(false);
    }

    Pause_Btn = Touchable(
        PanelFrame::Image(root, "Pause_Btn", "Img/hud/pause", {68, 68}, {-318, 596, 0}, kOrder + 8),
        {68, 68});
    // The pause plays its own press sound.
    Pause_Btn->GetComponent<Button>()->onClick = [this] { PauseClick(); };
}

void GamePanelUI::BuildBottomBar(GameObject* root) {
    img_buttom = PanelFrame::Image(root, "img_buttom", "Img/hud/bottom_bar", {720, 150},
                                   {0, kBottomBarY, 0}, kBarOrder);
    for (size_t i = 0; i < kSkillButtons.size(); ++i) {
        const SkillButton& entry = kSkillButtons[i];
        // The five slots are centred on the bar, at -280, -140, 0, 140 and 280.
        const Vector3 at{(static_cast<float>(i) - 2) * kSkillSpacing, 4, 0};
        PanelFrame::Image(img_buttom, "bgImage" + std::to_string(entry.unlockIndex),
                          "Img/hud/skill_slot", {124, 124}, at, kOrder);
        GameObject* button =
            Touchable(PanelFrame::Image(img_buttom, entry.button, SkillSp[entry.unlockIndex - 1],
                                        {100, 100}, at, kOrder + 2),
                      {120, 120});
        GameObject* badge = PanelFrame::Image(button, entry.badge, "Img/ui/badge", {46, 46},
                                              {40, -38, 0}, kOrder + 4);
        PanelFrame::Label(badge, "Text", "", 26, {0, 1, 0}, kWhite, kBrown, 0.3f, kOrder + 5);
        // The type must be set before ResetSkillIconAll below, because Init looks up the stock by
        // it.
        badge->AddComponent<SkilliNumber>()->type = entry.type;
        SkillBtns[i] = button;
        SkillBadges[i] = badge;
    }
    PanelFrame::OnClick(SkillBtns[0], [this] { spoonSkill(); });
    PanelFrame::OnClick(SkillBtns[1], [this] { skill_dropper(); });
    PanelFrame::OnClick(SkillBtns[2], [this] { skill_brush(); });
    PanelFrame::OnClick(SkillBtns[3], [this] { skill_xipai(); });
    PanelFrame::OnClick(SkillBtns[4], [this] { skill_cream(); });
    ResetSkillIconAll();

    // The dark cover for the bar, at the same place and size. RefreshButtom moves the two
    // together; OpenSkill and CloseSkill fade it.
    _img_buttom = PanelFrame::Image(root, "_img_buttom", "Img/ui/mask", {720, 150},
                                    {0, kBottomBarY, 0}, kBackdropOrder);
    // A hidden pattern: LiftCanvas takes its picture and size for the glow it creates behind a
    // lifted button.
    fx_prop = PanelFrame::Image(root, "fx_prop", "Img/hud/fx_prop", {156, 156}, {}, kOrder + 1);
    fx_prop->SetActive(false);
}

void GamePanelUI::BuildEffects(GameObject* root) {
    // Makes an image that starts inactive. Two of them, parUI_star and par_Goal_star, serve
    // PlayStarMark as patterns: it copies their picture, size and order into new objects.
    auto hidden = [root](const char* name, const char* path, Vector2 size, Vector3 at) {
        GameObject* object = PanelFrame::Image(root, name, path, size, at, kOrder + 20);
        object->SetActive(false);
        return object;
    };
    parUI_star = hidden("parUI_star", "Img/hud/star_burst", {110, 110}, {});
    par_Goal_star = hidden("par_Goal_star", "Img/ui/star", {90, 90}, {});
    AddMove3 = hidden("AddMove3", "Img/hud/addmove3", {96, 60}, kMovesAt + Vector3{96, -70, 0});
    AddMove5 = hidden("AddMove5", "Img/hud/addmove5", {96, 60}, kMovesAt + Vector3{96, -70, 0});
    fx_addmove = hidden("fx_addmove", "Img/hud/star_burst", {140, 140}, {});
    fx_star_fly = hidden("fx_star_fly", "Img/ui/star", {48, 48}, {});
    Candy4 = hidden("Candy4", "", {100, 100}, {});
    Candy5 = hidden("Candy5", "", {100, 100}, {});
    PanelFrame::Image(Candy5, "Candy2C", "Img/candy/G", {100, 100}, {}, kOrder + 21)
        ->AddComponent<SkeletonAnimation>()
        ->art = "Candy2C";
    NextText = PanelFrame::Label(root, "NextText", "", 30, {}, kWhite, kBrown, 0.5f, kOrder);
    NextText->SetActive(false);

    // Each half is 380 wide and centred 170 from the middle, so together they span -360 to 360 and
    // overlap by 40 at the centre.
    left = PanelFrame::Image(root, "left", "Img/hud/curtain_L", {380, 1280}, {-170, 0, 0},
                             kCurtainOrder);
    right = PanelFrame::Image(root, "right", "Img/hud/curtain_R", {380, 1280}, {170, 0, 0},
                              kCurtainOrder);
    left->AddComponent<SkeletonAnimation>()->art = "lianzi";
    right->AddComponent<SkeletonAnimation>()->art = "lianzi";
}

// ---- Opening ----

void GamePanelUI::OnStart() {
    Open();
    // The overlay stays open for the whole level and keeps no other dialog out.
    DataManager::bGameingOpenUI = false;
}

void GamePanelUI::Open() {
    Ads::ShowBanner(true);
    // The closed pose loops until Playlianzi replaces it.
    left->GetComponent<SkeletonAnimation>()->SetAnimation(0, "fx_lianzi_close_static_L", true);
    right->GetComponent<SkeletonAnimation>()->SetAnimation(0, "fx_lianzi_close_static_R", true);
    DataManager::bRetry = DataManager::bRetrySkill1;
    SetCaptions();
    // Arms the three star marks, so that each can fly in once after this opening.
    _parUI_star_01 = _parUI_star_02 = _parUI_star_03 = true;
    delayTime = 2;
    UpdateStar(0, 0);
    // Hides the backdrop at once, with no fade, since the level starts with no booster armed.
    CloseSkill(false, false);
    ApplyLocks();
    StartCoroutine(EmblemSkin(), "GamePanelUI.EmblemSkin");
    if (startLevelBoosters) startLevelBoosters();
    StartEmblemAnimations();
    const int level = LevelManager::iLevelIndex;
    Analytics::LevelEvent(level, "1");
    Analytics::Event("Level:InGame:Level_" + std::to_string(level));
    if (level == 0) {
        lvtext->text->text.clear();
    } else {
        DataManager::SetLanguageFont(lvtext, kWhite, kPlum, 0.4f, "Level_Interface_Level",
                                     "Public");
        // The tab keeps its own size: the key's adjustments are for the panels' titles.
        lvtext->text->fontSize = kLevelTextSize;
        // Runs after SetLanguageFont because it uses the text the label holds at that moment as
        // its pattern.
        lvtext->text->text = LevelPanels::FillIn(lvtext->text->text, std::to_string(level));
    }
    DataManager::SaveDBKey("StartTimeLevel", LocalTimeStamp());
}

void GamePanelUI::SetCaptions() {
    DataManager::SetLanguageFont(NextText, Palette(0), Palette(1), 0.5f, "Win_InterFace_Next",
                                 "Public");
    DataManager::SetLanguageFont(Game_Interface_Moves_, Palette(0), Palette(7), 0.5f,
                                 "Game_Interface_Moves", "Public");
}

// A stored value of 1 locks the booster; a missing key reads as 0 and leaves it usable. The key
// ends in the number of the enum value, not in unlockIndex. A locked button shows the lock, loses
// its badge and slot picture, and takes no clicks.
void GamePanelUI::ApplyLocks() {
    for (size_t i = 0; i < kSkillButtons.size(); ++i) {
        const SkillButton& entry = kSkillButtons[i];
        const int number = static_cast<int>(entry.type);
        if (DataManager::GetDBKey("DB_SkillOpen_" + std::to_string(number), 0) != 1) continue;
        SkillBtns[i]->sprite->path = SpriteSuo;
        SkillBadges[i]->SetActive(false);
        SkillBtns[i]->GetComponent<Button>()->interactable = false;
        if (GameObject* bg = img_buttom->Find("bgImage" + std::to_string(entry.unlockIndex)))
            bg->SetActive(false);
    }
}

// Undoes ApplyLocks for the booster with this unlockIndex: 4 frees the dropper, second on the bar.
// An index that is not in the table changes nothing. The stored lock key is not written here.
void GamePanelUI::unSkill(int index) {
    for (size_t i = 0; i < kSkillButtons.size(); ++i) {
        if (kSkillButtons[i].unlockIndex != index) continue;
        SkillBtns[i]->sprite->path = SkillSp[index - 1];
        // An unlock usually comes with a few of the booster.
        SkillBadges[i]->SetActive(true);
        SkillBadges[i]->GetComponent<SkilliNumber>()->Init();
        SkillBtns[i]->GetComponent<Button>()->interactable = true;
        if (GameObject* bg = img_buttom->Find("bgImage" + std::to_string(index)))
            bg->SetActive(true);
    }
}

Routine GamePanelUI::EmblemSkin() {
    while (!LevelManager::isNetLoadOver) co_await WaitForSeconds(0.1);
    // The level type is read after loading has finished, as it may belong to the previous level
    // before that. The emblem is tested here because DescMoves_Img may have destroyed it during
    // the wait.
    if (LevelManager::levelTpye != LevelsType::TIGER || !Moves_Img) co_return;
    Moves_Img->GetComponent<SkeletonAnimation>()->SetSkin("menu2");
    Moves_Img->sprite->path = "Img/hud/emblem_menu2";
}

// Both sequences last 0.28 + 4 x 0.3 = 1.48 s, so the pulse and the swing stay in step while they
// loop without end. A change to one duration needs the same change in the other.
void GamePanelUI::StartEmblemAnimations() {
    Tweens::Sequence()
        .Append(Tweens::Scale(bushuObj, 1, 0.28f))
        .Append(Tweens::Scale(bushuObj, 1.05f, 0.3f))
        .Append(Tweens::Scale(bushuObj, 1, 0.3f))
        .Append(Tweens::Scale(bushuObj, 1.05f, 0.3f))
        .Append(Tweens::Scale(bushuObj, 1, 0.3f))
        .SetLoops(-1)
        .SetTarget(bushuObj);
    Tweens::Sequence()
        .Append(Tweens::Rotate(bushuObj, 0, 0.28f))
        .Append(Tweens::Rotate(bushuObj, -10, 0.3f))
        .Append(Tweens::Rotate(bushuObj, 0, 0.3f))
        .Append(Tweens::Rotate(bushuObj, 10, 0.3f))
        .Append(Tweens::Rotate(bushuObj, 0, 0.3f))
        .SetLoops(-1)
        .SetTarget(bushuObj);
}

void GamePanelUI::Playlianzi() {
    // Later calls do nothing, so the halves are not sent off a second time.
    if (bLianziOpen) return;
    bLianziOpen = true;
    const std::pair<GameObject*, const char*> halves[] = {{left, "fx_lianzi_open_L"},
                                                          {right, "fx_lianzi_open_R"}};
    for (const auto& [half, animation] : halves) {
        half->GetComponent<SkeletonAnimation>()->SetAnimation(0, animation, false);
        // The side is told from the half's present position. At 560 from the centre, the inner
        // edge of a half 380 wide is at 370, just beyond the canvas edge at 360.
        const float out = half->localPosition.x < 0 ? -560.0f : 560.0f;
        // The callback runs after this method has returned and its array is gone, so it captures
        // the pointer by value.
        GameObject* curtain = half;
        Tweens::LocalMoveX(curtain, out, 0.6f).SetEase(Ease::InQuad).OnComplete([curtain] {
            curtain->SetActive(false);
        });
    }
}

// ---- Per frame: back key, return from the background, the panda icon ----

void GamePanelUI::Update() {
    BaseUI::Update();
    if (Input::GetBackKeyDown()) BackKey();
    if (Input::GetApplicationResumed()) OnApplicationResume();
    // The panda icon is looked up by name in board space, so the pointer's screen position goes
    // through the camera first.
    if (pandaSkill::action && pandaSkill::action->skillReady && Input::GetMouseButtonDown(0)) {
        const Vector3 world = Camera::main().ScreenToWorldPoint(Input::mousePosition);
        GameObject* hit = Input::OverlapPoint({world.x, world.y});
        if (hit && hit->name == "pandaSkilliCon") OpenpandaSkill();
    }
}

// Works as a switch. Turning the mode off comes before CheckUseSkill, which refuses while isPanda
// is set and would otherwise leave the player unable to end it.
void GamePanelUI::OpenpandaSkill() {
    const pandaSkill* panda = pandaSkill::action;
    if (!panda || !panda->skillReady) return;
    if (DataManager::NowPanda) {
        DataManager::NowPanda = false;
        DataManager::isPanda = false;
        DataManager::iPandaCount = 0;
        if (GameUI::action) GameUI::action->CloseBgFrozen(false);
    } else if (CheckUseSkill()) {
        DataManager::NowPanda = true;
        DataManager::iPandaCount = 0;
        DataManager::isPanda = true;
        if (GameUI::action) GameUI::action->OpenBgFrozen();
    }
}

void GamePanelUI::BackKey() {
    // The key goes to an open level panel first; the game pauses when there was none to close.
    if (DeviceBackKey::CloseLevelPanel()) return;
    Pause();
}

// ---- Moves, targets, score ----

void GamePanelUI::SetMovesView(int n, float delay) {
    // A delay of 0.1 s or less is applied at once.
    if (delay > 0.1f)
        StartCoroutine(IESetMovesView(n, delay), "GamePanelUI.IESetMovesView");
    else
        SetMovesText(n);
}

// Shows the number given at the call, not the count that is current when the wait ends.
Routine GamePanelUI::IESetMovesView(int n, float delay) {
    co_await WaitForSeconds(delay);
    SetMovesText(n);
}

// A negative count is shown as 0. Any count of 0 or less starts the end-of-moves check, so several
// checks may run side by side; Open_LoseBuyStepUI lets one of them through.
void GamePanelUI::SetMovesText(int n) {
    iShownMoves = n < 0 ? 0 : n;
    imovetext->text->text = std::to_string(iShownMoves);
    if (n <= 0 && PassLevel::action) StartCoroutine(OpenResultUI(), "GamePanelUI.OpenResultUI");
}

// Adds to the real count before showing it, so the check in SetMovesText sees the new total: 0
// moves plus 3 shows 3 and starts no check.
void GamePanelUI::UpdateMove(int m) {
    AddMove3->SetActive(false);
    LevelManager::iNowMove += m;
    SetMovesText(LevelManager::iNowMove);
}

// The number passed in is ignored: the method does no more than hide the count field on wolf
// levels. The level type is read when the delay has passed, not at the call.
void GamePanelUI::SetSprite_Num(int, float delay) {
    auto apply = [this] {
        if (LevelManager::levelTpye != LevelsType::WOLF) return;
        iSprite_Num->SetActive(false);
        iSprite_Num->parent()->SetActive(false);
    };
    if (delay > 0.1f)
        Tweens::Delay(delay, apply).SetTarget(gameObject);
    else
        apply();
}

void GamePanelUI::_Start() {
    RefreshButtom();
    if (LevelManager::levelTpye == LevelsType::WOLF || LevelManager::ObjTarget.size() == 1)
        DescMoves_Img();
}

// Each call with isShowAD false lowers the bar by another 80, so one call per overlay is right:
// the first takes it from -485 to -565.
void GamePanelUI::RefreshButtom() {
    if (DataManager::isShowAD) return;
    img_buttom->localPosition.y -= kAdRoom;
    _img_buttom->localPosition = img_buttom->localPosition;
}

// Called from _Start for wolf levels and for levels with a single target, which show no emblem.
void GamePanelUI::DescMoves_Img() {
    if (Moves_Img) GameObject::Destroy(Moves_Img.get());
}

Routine GamePanelUI::OpenResultUI() {
    // The wait gives a win made by the last move time to set isWinFlag, which is tested next.
    co_await WaitForSeconds(0.1);
    if (!PassLevel::isWinFlag)
        StartCoroutine(Open_LoseBuyStepUI(), "GamePanelUI.Open_LoseBuyStepUI");
}

// At rest means that nothing is shooting, boosters are allowed, no icon is in flight and neither
// board hook reports work. A hook that is not set counts as idle.
bool GamePanelUI::BoardQuiet() const {
    const PassLevel* play = PassLevel::action;
    return play && !play->isFsqShooting() && play->isCanUseSkill(true) &&
           BaseUIAnimation::flyCount == 0 && !(play->boardAfterMove && play->boardAfterMove()) &&
           !isUseQP();
}

Routine GamePanelUI::Open_LoseBuyStepUI() {
    co_await WaitForSeconds(0.01);
    while (true) {
        // Read again in each round, since the level may be closed during the wait.
        PassLevel* play = PassLevel::action;
        if (!play) co_return;
        // Runs before the test, so the board gets a chance to settle in each round instead of just
        // being watched.
        if (play->boardSettle) play->boardSettle();
        if (BoardQuiet()) break;
        co_await WaitForSeconds(0.2);
    }
    // Things may have changed while the board settled: moves added, the level won, or another run
    // of this routine already past this point. The flag is set with no wait in between, so a
    // second run stops here.
    if (LevelManager::iNowMove > 0 || PassLevel::isWinFlag || isOpenLoseBuyStep) co_return;
    isOpenLoseBuyStep = true;
    if (LevelManager::levelTpye == LevelsType::WOLF) {
        if (PassLevel::action) PassLevel::action->BossHappy();
        co_await WaitForSeconds(1);
    }
    // The second's pause on wolf levels may have outlived the level, so the pointer is fetched
    // again.
    PassLevel* play = PassLevel::action;
    if (!play) co_return;
    play->CheckLoseType();
    // Tested once more after the waits: new moves or met targets mean there is nothing to offer.
    if (LevelManager::iNowMove > 0 || play->AllCountersMet()) co_return;
    // A panel of this type already on top is not opened a second time.
    BasePanel* top = UI::TopPanel();
    if (!top || top->GetUIPanelType() != UIPanelType::LoseBuyStep)
        UI::OpenPanel(UIPanelType::LoseBuyStep);
}

bool GamePanelUI::isUseQP() const {
    const PassLevel* play = PassLevel::action;
    return play && play->boardWheelFiring && play->boardWheelFiring();
}

// Keeps the values for readers of the overlay and passes them on to be drawn.
void GamePanelUI::UpdateScoreprogressUI(int star, float progress) {
    iShownStars = star;
    fScoreProgress = progress;
    UpdateStar(star, progress);
}

void GamePanelUI::UpdateStar(int s, float p) {
    float fill = 0;
    switch (s) {
        case 0:
            fill = 0.2f * p - 0.1f;
            break;
        case 1:
            // Band 1 runs from 0.2 to 0.65: a progress of 0.5 gives (22.5 + 20) / 100 = 0.425. A
            // progress of 1 gives 0.65, where band 2 begins, so the bar does not jump at the
            // second star; band 2 likewise ends at 0.9, where band 3 begins.
            fill = (45 * p + 20) / 100;
            break;
        case 2:
            fill = (25 * p + 65) / 100;
            break;
        default:
            // Progress past the end of the last band is held at a full bar.
            fill = std::min((10 * p + 90) / 100, 1.0f);
            break;
    }
    Scoreprogress->sprite->fillAmount = fill;
    const int reached = std::clamp(s, 0, 3);
    for (int k = 1; k <= 3; ++k) {
        if (k <= reached)
            PlayStarMark(k);
        else
            Stars[k - 1]->SetActive(false);
    }
}

// Sends a star from below the canvas to mark k, which is 1 to 3. The flight takes 1 s after a
// delay of 0.01, and the mark lights 0.6 s after it lands, about 1.6 s in all. UpdateStar calls
// this at each score change for the stars already reached, and the armed flag limits it to one
// flight.
void GamePanelUI::PlayStarMark(int k) {
    bool* armed[] = {&_parUI_star_01, &_parUI_star_02, &_parUI_star_03};
    if (!*armed[k - 1]) return;
    *armed[k - 1] = false;
    SoundController::DelayedPlay("ui_star", 1.4);
    GameObject* star = Stars[k - 1];
    GameObject* parent = star->parent();
    GameObject* flying = PanelFrame::Image(parent, "par_Goal_star", par_Goal_star->sprite->path,
                                           par_Goal_star->sprite->size, {300, -kHalfHeight, 0},
                                           par_Goal_star->sortingOrder);
    const Vector3 start = flying->localPosition;
    // The path starts at (300, -640), bends through (100, -630) and ends on the mark. Both points
    // are in the space of the mark's parent.
    Tweens::Path(flying, {{start.x - 200, start.y + 10, 0}, star->localPosition}, 1,
                 PathType::CatmullRom, PathMode::TopDown2D, 10, true)
        .SetEase(Ease::InSine)
        .SetDelay(0.01f)
        .OnComplete([this, flying, star] {
            GameObject* burst = parUI_star;
            Tweens::Delay(0.001f, [burst, star] {
                GameObject* copy = PanelFrame::Image(star->parent(), "parUI_star",
                                                     burst->sprite->path, burst->sprite->size,
                                                     star->localPosition, burst->sortingOrder);
                copy->localScale = {0.4f, 0.4f, 1};
                Tweens::Scale(copy, 1.3f, 0.5f).SetEase(Ease::OutQuad);
                Tweens::Fade(copy, 0, 0.5f).SetDelay(0.5f);
                // The copy starts to fade after 0.5 s and takes another 0.5, so it is removed when
                // it has become invisible.
                GameObject::Destroy(copy, 1);
            }).SetTarget(star);
            GameObject::Destroy(flying, 0.1);
            Tweens::Delay(0.6f, [star] { star->SetActive(true); }).SetTarget(star);
        });
    Tweens::Scale(flying, 0.5f, 1);
    Tweens::Rotate(flying, -360, 1).SetDelay(1);
}

void GamePanelUI::SetScoreText(int score) {
    iShownScore = score;
    if (GameScoreText) GameScoreText->text->text = std::to_string(iShownScore);
}

// ---- Boosters ----

void GamePanelUI::spoonSkill() {
    StartCoroutine(SkillClick(Put_SkillType::skill_spoon), "GamePanelUI.spoonSkill");
}
void GamePanelUI::skill_dropper() {
    StartCoroutine(SkillClick(Put_SkillType::skill_dropper), "GamePanelUI.skill_dropper");
}
void GamePanelUI::skill_brush() {
    StartCoroutine(SkillClick(Put_SkillType::skill_brush), "GamePanelUI.skill_brush");
}
void GamePanelUI::skill_xipai() {
    StartCoroutine(SkillClick(Put_SkillType::skill_xipai), "GamePanelUI.skill_xipai");
}
void GamePanelUI::skill_cream() {
    StartCoroutine(SkillClick(Put_SkillType::skill_cream), "GamePanelUI.skill_cream");
}

Routine GamePanelUI::SkillClick(Put_SkillType type) {
    // Refuses before the press animation, so a click during another booster, a running wheel or a
    // won level shows no reaction.
    if (isUseQP() || DataManager::bplayGameSkill || DataManager::bSkillIng ||
        PassLevel::isWinFlag || !DataManager::bClick)
        co_return;
    ClickSkillButton(type);
    co_await WaitForSeconds(DataManager::btnAnimationTime);
    // The button animation took time, in which the board may have started to move, so the
    // conditions are tested again.
    if (!CheckUseSkill()) co_return;
    // True means that the player owns at least one.
    if (CheckSkillisNull(type)) {
        if (armBooster) armBooster(type);
        co_return;
    }
    // Tells the panel which booster is meant, so it has to be set before the panel opens.
    DataManager::OpenBuySkillSwitchIconType = static_cast<int>(type);
    UI::OpenPanel(UIPanelType::BuySkill);
}

void GamePanelUI::ClickSkillButton(Put_SkillType type) {
    const int i = ButtonIndex(type);
    if (i >= 0)
        Tweens::PunchScale(SkillBtns[i], {-0.15f, -0.15f, 0}, DataManager::btnAnimationTime, 4);
}

// The place on the bar, or -1 for a type that has no button; callers must test for it before
// indexing.
int GamePanelUI::ButtonIndex(Put_SkillType type) {
    for (size_t i = 0; i < kSkillButtons.size(); ++i)
        if (kSkillButtons[i].type == type) return static_cast<int>(i);
    return -1;
}

// True with one or more in stock, which lets SkillClick go on to arm the booster instead of
// opening the purchase panel.
bool GamePanelUI::CheckSkillisNull(Put_SkillType type) const {
    return Stock(type) > 0;
}

// The common gate for boosters, for entering the panda mode and, through PauseRefused, for
// pausing. A new condition here therefore also blocks the pause.
bool GamePanelUI::CheckUseSkill() const {
    const PassLevel* play = PassLevel::action;
    if (!play || !play->isCanUseSkill(true) || PassLevel::isWinFlag) return false;
    if (play->boardAfterMove && play->boardAfterMove()) return false;
    return BaseUIAnimation::flyCount <= 0 && LevelManager::iNowMove > 0 &&
           !DataManager::bplayGameSkill && !(spoonArmed && spoonArmed()) && !DataManager::isPanda;
}

void GamePanelUI::OpenSkill(bool isPanda) {
    _img_buttom->SetActive(true);
    // The panda's skill darkens the bar from the board's overlay, under its own order.
    _img_buttom->sortingOrder = isPanda ? kOrder : kBackdropOrder;
    _img_buttom->sprite->color.a = 0;
    // Ends a fade-out that CloseSkill may have left running, which would otherwise work against
    // the new fade and hide the backdrop at its end.
    Tweens::Kill(_img_buttom);
    Tweens::Fade(_img_buttom, 1, 0.2f).SetEase(Ease::OutSine);
}

void GamePanelUI::CloseSkill(bool animate, bool isPanda) {
    // Puts back the order that OpenSkill lowered for the panda, so the next booster finds the
    // backdrop above the resting buttons.
    if (isPanda) _img_buttom->sortingOrder = kBackdropOrder;
    Tweens::Kill(_img_buttom);
    if (!animate) {
        _img_buttom->SetActive(false);
        return;
    }
    GameObject* backdrop = _img_buttom;
    Tweens::Fade(backdrop, 0, 0.2f).SetEase(Ease::InSine).OnComplete([backdrop] {
        backdrop->SetActive(false);
    });
}

void GamePanelUI::LiftCanvas(Put_SkillType type) {
    const int i = ButtonIndex(type);
    if (i < 0) return;
    GameObject* button = SkillBtns[i];
    // The test makes a repeated lift harmless: 512 becomes 612, and a second call sees it above
    // 580 and leaves it.
    if (button->sortingOrder < kBackdropOrder) ShiftOrder(button, kLiftBy);
    if (fx_propTmp) GameObject::Destroy(fx_propTmp.get());
    // Made after the lift, so the glow takes its order from the raised button: 611, above the
    // backdrop and just behind the button.
    GameObject* glow = PanelFrame::Image(button, "fx_propTmp", fx_prop->sprite->path,
                                         fx_prop->sprite->size, {}, button->sortingOrder - 1);
    Tweens::Rotate(glow, -360, 3).SetLoops(-1);
    fx_propTmp = glow;
}

void GamePanelUI::RemoveCanvas(Put_SkillType type) {
    const int i = ButtonIndex(type);
    if (i < 0) return;
    GameObject* button = SkillBtns[i];
    if (fx_propTmp) GameObject::Destroy(fx_propTmp.get());
    fx_propTmp = nullptr;
    // Lowers a lifted button by the same 100. A button that was not lifted stays where it is, so
    // this can be called without a LiftCanvas before it.
    if (button->sortingOrder >= kBackdropOrder) ShiftOrder(button, -kLiftBy);
}

void GamePanelUI::ResetSkillIcon(Put_SkillType type) {
    const int i = ButtonIndex(type);
    if (i >= 0) SkillBadges[i]->GetComponent<SkilliNumber>()->Init();
}

void GamePanelUI::ResetSkillIconAll() {
    for (GameObject* badge : SkillBadges) badge->GetComponent<SkilliNumber>()->Init();
}

// ---- Pause ----

bool GamePanelUI::PauseRefused() const {
    // Because CheckUseSkill is included, pausing is also refused with no moves left, with the
    // spoon armed and in the panda mode.
    return isUseQP() || DataManager::bplayGameSkill || DataManager::bSkillIng ||
           PassLevel::isWinFlag || !CheckUseSkill();
}

void GamePanelUI::Pause() {
    // The sound answers the press even when the pause is then refused.
    SoundController::playNow("button");
    if (ReadyBoardOpen() || Guide::isOpenGuide || PauseRefused()) return;
    Analytics::Event("Level:Pause:Level_" + std::to_string(LevelManager::iLevelIndex));
    UI::OpenPanel(UIPanelType::Pause);
}

void GamePanelUI::PauseClick() {
    Pause();
}

// The pause after a return from the background: no press sound, and a result that tells
// RetryPause3 whether to try again. The ready board and the guide are not tested here, since
// OnApplicationResume has done so. The houtaiPause mark is stored just when the panel opens.
bool GamePanelUI::Pause3() {
    if (PauseRefused()) return false;
    Analytics::Event("Level:Pause:Level_" + std::to_string(LevelManager::iLevelIndex));
    UI::OpenPanel(UIPanelType::Pause);
    DataManager::SaveDBKey("houtaiPause", 1);
    return true;
}

void GamePanelUI::OnApplicationResume() {
    // These already hold the game or must not be covered, so a return to the game adds no pause
    // panel.
    if (LoseBuyStepPanel::panel || PanelOpen(UIPanelType::BuyGold) || ReadyBoardOpen() ||
        Guide::isOpenGuide || PanelOpen(UIPanelType::Pause))
        return;
    // A second return within the 2 s replaces the earlier attempt, so two routines do not both try
    // to open the panel.
    gameObject->StopCoroutine(resumeRoutine_);
    resumeRoutine_ = StartCoroutine(RetryPause3(), "GamePanelUI.RetryPause3");
}

// The board may still be settling when the player comes back; the panel opens once it rests.
Routine GamePanelUI::RetryPause3() {
    // Tries about every 0.01 s and gives up quietly after 2 s, leaving the game running without
    // the panel.
    const double start = Time::time;
    while (Time::time - start <= 2) {
        if (Pause3()) co_return;
        co_await WaitForSeconds(0.01);
    }
}
