/*
 * Builds the pause panel's object tree and runs its controls. BuildTemplate names the children,
 * Awake finds them again by those names, and InitUI fills in their texts and click handlers, so a
 * renamed child has to change in both places. The two switches write to DataManager's sound
 * settings, save them and are then redrawn from them. Resuming closes the panel over the running
 * level, while reset and quit both go through Leave, which changes to the level scene and leaves
 * its instructions behind in DataManager's flags.
 */
#include "play/PausePanel.h"

#include <string>

#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Tween.h"
#include "play/LevelPanels.h"
#include "profile/SoundController.h"
#include "ui/PanelFrame.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"

namespace {

constexpr float kLevelY = 250;
constexpr float kMusicY = 150;
// The caption and the two switch rows stand 100 apart (250, 150, 50), which leaves 16 between rows
// that are 84 high.
constexpr float kSoundY = 50;
constexpr float kRemarkY = -48;
constexpr float kButtonsY = -160;
constexpr float kResumeY = -272;
constexpr float kSwitchX = 150;
// Distance of the knob from the switch's centre, to the right for on and to the left for off. With
// a knob 52 wide, 34 + 26 = 60 puts its edge exactly on the edge of the 120 wide switch.
constexpr float kKnobTravel = 34;

// Takes channels from 0 to 255 and gives an opaque colour. The float divisor matters: 214 becomes
// about 0.84, where an integer division would give 0.
Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// A row of the settings: an icon, its caption and an on/off switch with a knob.
void SwitchRow(GameObject* root, const std::string& name, const std::string& icon, float y) {
    // The name is a prefix: "Music" yields MusicRow, MusicText and MusicSwitch, the very paths
    // that SetAllMemberValue looks up.
    GameObject* row =
        PanelFrame::Image(root, name + "Row", "Img/ui/slot", {480, 84}, {0, y, 0}, 10);
    PanelFrame::Image(row, "Icon", icon, {58, 58}, {-190, 0, 0}, 12);
    PanelFrame::Label(row, name + "Text", "", 36, {-50, 2, 0}, LevelPanels::kBodyText,
                      LevelPanels::kWhite, 0, 12)
        ->text->maxWidth = 200;
    GameObject* toggle = PanelFrame::Image(row, name + "Switch", "Img/hud/switch_on", {120, 60},
                                           {kSwitchX, 0, 0}, 12);
    // The touch area is a little larger than the 120 by 60 picture, so a tap just beside the
    // switch still counts.
    toggle->touch = TouchArea{{130, 70}, {0, 0}, true};
    toggle->AddComponent<Button>();
    // The template is drawn in the on position; ShowSwitch moves the knob to the saved setting
    // once the panel wakes.
    PanelFrame::Image(toggle, "Knob", "Img/hud/switch_knob", {52, 52}, {kKnobTravel, 0, 0}, 13);
}

}  // namespace

void PausePanelBase::Awake() {
    Guarded([this] {
        // The lookups come first because InitUI works through the references in detail.
        SetAllMemberValue();
        InitUI();
    });
}

void PausePanelBase::SetAllMemberValue() {
    detail.Title = gameObject->Find("Board/Ribbon/Text");
    detail.LevelText = gameObject->Find("LevelText");
    detail.MusicText = gameObject->Find("MusicRow/MusicText");
    detail.SoundText = gameObject->Find("SoundRow/SoundText");
    detail.MusicSwitch = gameObject->Find("MusicRow/MusicSwitch");
    detail.SoundSwitch = gameObject->Find("SoundRow/SoundSwitch");
    detail.Remark = gameObject->Find("Remark");
    detail.ResumeBtn = gameObject->Find("ResumeBtn");
    detail.ResetBtn = gameObject->Find("ResetBtn");
    detail.QuitBtn = gameObject->Find("QuitBtn");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

PausePanel::~PausePanel() {
    // A newer panel may have taken over the pointer before this one is destroyed, so it is cleared
    // only while it still points here.
    if (panel == this) panel = nullptr;
}

void PausePanel::InitUI() {
    panel = this;
    // Opening the panel withdraws an earlier replay request. OnReset raises it again, and so does
    // Leave when bOpenReplay is set.
    DataManager::bReplay = false;
    SetTexts();
    ShowSwitches();
    detail.MusicSwitch->GetComponent<Button>()->onClick = [this] { OnMusicSwitch(); };
    detail.SoundSwitch->GetComponent<Button>()->onClick = [this] { OnSoundSwitch(); };
    PanelFrame::OnClick(detail.ResumeBtn.get(), [this] { OnResume(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnResume(); });
    PanelFrame::OnClick(detail.ResetBtn.get(), [this] { OnReset(); });
    PanelFrame::OnClick(detail.QuitBtn.get(), [this] { OnQuit(); });
}

void PausePanel::SetTexts() {
    const Color face = LevelPanels::kBodyText, outline = LevelPanels::kWhite;
    DataManager::SetLanguageFont(detail.Title.get(), LevelPanels::kTitleText,
                                 LevelPanels::kTitleOutline, 0.5f, "Game_Interface_Pause",
                                 "Public");
    LevelPanels::SetLevelCaption(detail.LevelText.get(), face, outline, 0);
    DataManager::SetLanguageFont(detail.MusicText.get(), face, outline, 0, "Setting_Music",
                                 "Public");
    DataManager::SetLanguageFont(detail.SoundText.get(), face, outline, 0, "Setting_Sound",
                                 "Public");
    DataManager::SetLanguageFont(detail.Remark.get(), Rgb(214, 40, 80), outline, 0, "ExitUIRemark2",
                                 "Public");
    // Pairs each button with its text key, so that the three captions share one call and differ
    // only in key and outline colour.
    const std::pair<GameObject*, const char*> buttons[] = {
        {detail.ResetBtn.get(), "Game_Interface_Reset"},
        {detail.QuitBtn.get(), "Game_Interface_Quit"},
        {detail.ResumeBtn.get(), "text_Resume"}};
    for (const auto& [button, key] : buttons) {
        // Resume is the one button built in the Primary style, so its caption gets the green
        // outline and the other two get the blue one.
        const bool primary = button == detail.ResumeBtn.get();
        DataManager::SetLanguageFont(button->Find("Text"), LevelPanels::kWhite,
                                     primary ? Rgb(34, 96, 10) : Rgb(16, 62, 128), 0.5f, key,
                                     "Public");
    }
}

// Reads the settings from DataManager instead of taking them as arguments, so call it after a
// setting has changed; it then brings sliders, pictures and knobs into line together.
void PausePanel::ShowSwitches() {
    MusicSlider = DataManager::MusicSwitch ? 0 : 1;
    SoundSlider = DataManager::SoundSwitch ? 0 : 1;
    ShowSwitch(detail.MusicSwitch.get(), DataManager::MusicSwitch);
    ShowSwitch(detail.SoundSwitch.get(), DataManager::SoundSwitch);
}

void PausePanel::ShowSwitch(GameObject* toggle, bool on) {
    toggle->sprite->path = on ? "Img/hud/switch_on" : "Img/hud/switch_off";
    // Only x is set, to 34 or -34, so repeated calls do not add up. A switch without a knob just
    // changes its picture.
    if (GameObject* knob = toggle->Find("Knob"))
        knob->localPosition.x = on ? kKnobTravel : -kKnobTravel;
}

// The pause panel drops in a little faster than the stack's other panels.
Routine PausePanel::OnEnter() {
    co_await WaitForSeconds(0.1);
    // The panel overshoots to -30, springs back to 13 and settles at 0, which takes 0.18 + 0.12 +
    // 0.11 = 0.41 seconds after the wait of 0.1. The callback comes last in the sequence, so taps
    // on the switches are ignored until the panel rests.
    Tweens::Sequence()
        .Append(Tweens::LocalMoveY(gameObject, -30, 0.18f).SetEase(Ease::OutQuad))
        .Append(Tweens::LocalMoveY(gameObject, 13, 0.12f).SetEase(Ease::OutQuad))
        .Append(Tweens::LocalMoveY(gameObject, 0, 0.11f).SetEase(Ease::OutQuad))
        .AppendCallback([this] { initFlag = true; })
        .SetTarget(gameObject);
}

void PausePanel::OnMusicSwitch() {
    if (!initFlag) return;
    SoundController::playNow("button");
    DataManager::MusicSwitch = !DataManager::MusicSwitch;
    // Both settings are saved in one call, so the unchanged one has to be passed along as well.
    DataManager::SaveSoundSetting(DataManager::MusicSwitch, DataManager::SoundSwitch);
    ShowSwitches();
}

void PausePanel::OnSoundSwitch() {
    if (!initFlag) return;
    DataManager::SoundSwitch = !DataManager::SoundSwitch;
    DataManager::SaveSoundSetting(DataManager::MusicSwitch, DataManager::SoundSwitch);
    // Tested after the flip: turning sound on is confirmed with a click, turning it off stays
    // silent. The music switch plays its click on either change.
    if (DataManager::SoundSwitch) SoundController::playNow("button");
    ShowSwitches();
}

void PausePanel::OnResume() {
    UI::ClosePanel(true, false);
    // The key is written back only if it was 1, which spares a write on an ordinary resume. Leave
    // resets it without looking.
    if (DataManager::GetDBKey("houtaiPause", 0) == 1) DataManager::SaveDBKey("houtaiPause", 0);
}

void PausePanel::OnReset() {
    // Names the current level as the one to replay before the scene changes. Leave gets false, so
    // bOpenExitUI stays as it was.
    DataManager::bReplay = true;
    DataManager::iReplay = LevelManager::iLevelIndex;
    Leave(false);
}

void PausePanel::OnQuit() {
    Leave(true);
}

void PausePanel::Leave(bool exitFlag) {
    if (exitFlag) DataManager::bOpenExitUI = true;
    // A pending bOpenReplay is used up here, so it acts once. It turns quitting into a replay
    // request too: bReplay and iReplay are then set in addition to bOpenExitUI. After OnReset it
    // only repeats the values already set.
    if (DataManager::bOpenReplay) {
        DataManager::bOpenReplay = false;
        DataManager::bReplay = true;
        DataManager::iReplay = LevelManager::iLevelIndex;
    }
    // The level map is the level list for now: the lose panel leaves the same way.
    SceneManager::ChangeScene(EnumSceneType::LevelScene);
    DataManager::SaveDBKey("houtaiPause", 0);
}

GameObject* PausePanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("PausePanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    // Captions are left empty in the template, since SetTexts fills them in the current language
    // when the panel opens.
    PanelFrame::Label(root, "LevelText", "", 40, {0, kLevelY, 0}, LevelPanels::kBodyText,
                      LevelPanels::kWhite, 0, 20);
    SwitchRow(root, "Music", "Img/hud/icon_music", kMusicY);
    SwitchRow(root, "Sound", "Img/hud/icon_sound", kSoundY);
    PanelFrame::Box(PanelFrame::Label(root, "Remark", "", 30, {0, kRemarkY, 0}, Rgb(214, 40, 80),
                                      LevelPanels::kWhite, 0, 20),
                    520, 76);
    PanelFrame::TextButton(root, "ResetBtn", "", PanelFrame::Style::Secondary,
                           {-135, kButtonsY, 0});
    PanelFrame::TextButton(root, "QuitBtn", "", PanelFrame::Style::Secondary, {135, kButtonsY, 0});
    PanelFrame::TextButton(root, "ResumeBtn", "", PanelFrame::Style::Primary, {0, kResumeY, 0});
    // The component is added last, when the children that SetAllMemberValue looks up are already
    // in the tree.
    root->AddComponent<PausePanel>();
    return root;
}
