/*
 * Builds and runs a settings panel with three on/off rows and four text buttons. BuildTemplate
 * makes the object tree and attaches SettingPanel; Awake then looks the children up by path, and
 * InitUI writes the texts, draws the switches and wires the taps. The names given while building
 * therefore have to match the paths used in the lookups. The switch states live in DataManager,
 * not in the panel: a tap changes and saves the stored value, and ShowSwitches redraws the rows
 * from it.
 */
#include "ui/SettingPanel.h"

#include "level/DataManager.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/GameServices.h"
#include "profile/SoundController.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"

namespace {

// Rows go downwards from here: rows 0, 1 and 2 sit at y 320, 220 and 120, above the first button
// at 0.
constexpr float kFirstRowY = 320;
constexpr float kRowStep = 100;
constexpr float kButtonsY = 0;
// The buttons are made 100 high in BuildTemplate, so a step of 106 leaves a gap of 6 between them.
constexpr float kButtonStep = 106;
// Distance of the knob from the middle of its switch: +34 is on, -34 is off.
constexpr float kKnob = 34;
constexpr int kOrder = 10;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// A row with an icon, its caption ("Text") and an on/off switch ("<name>Switch").
void BuildSwitchRow(GameObject* root, const std::string& name, const std::string& icon, int row) {
    // The row's object is called name + "Row" and its switch name + "Switch", which gives paths
    // such as "MusicRow/MusicSwitch" that SetAllMemberValue looks up.
    GameObject* line = PanelFrame::Image(root, name + "Row", "Img/ui/slot", {500, 86},
                                         {0, kFirstRowY - kRowStep * row, 0}, kOrder);
    PanelFrame::Image(line, "Icon", icon, {58, 58}, {-200, 0, 0}, kOrder + 2);
    PanelFrame::Label(line, "Text", "", 34, {-40, 2, 0}, Rgb(110, 36, 84), Rgb(255, 255, 255), 0,
                      kOrder + 2)
        ->text->maxWidth = 230;
    GameObject* toggle = PanelFrame::Image(line, name + "Switch", "Img/hud/switch_on", {120, 60},
                                           {160, 0, 0}, kOrder + 2);
    // The touch area is 10 larger than the picture each way, and Button needs it on the same
    // object as the switch picture.
    toggle->touch = TouchArea{{130, 70}, {0, 0}, true};
    toggle->AddComponent<Button>();
    // Built in the "on" position; ShowSwitches moves it to the stored state when the panel starts.
    PanelFrame::Image(toggle, "Knob", "Img/hud/switch_knob", {52, 52}, {kKnob, 0, 0}, kOrder + 3);
}

// Only the looks change here. The picture and the knob's side are set together from one flag, so
// they cannot disagree.
void ShowSwitch(GameObject* toggle, bool on) {
    toggle->sprite->path = on ? "Img/hud/switch_on" : "Img/hud/switch_off";
    toggle->Find("Knob")->localPosition.x = on ? kKnob : -kKnob;
}

}  // namespace

void SettingPanelBase::Awake() {
    Guarded([this] {
        // The lookup has to come first, because InitUI uses the members of detail without testing
        // them.
        SetAllMemberValue();
        InitUI();
    });
}

void SettingPanelBase::SetAllMemberValue() {
    detail.MusicSwitch = gameObject->Find("MusicRow/MusicSwitch");
    detail.SoundSwitch = gameObject->Find("SoundRow/SoundSwitch");
    detail.PushSwitch = gameObject->Find("PushRow/PushSwitch");
    detail.Language_Button = gameObject->Find("Language_Button");
    detail.Privacy_Button = gameObject->Find("Privacy_Button");
    detail.Terms_Button = gameObject->Find("Terms_Button");
    detail.Leaderboard_Button = gameObject->Find("Leaderboard_Button");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

SettingPanel::~SettingPanel() {
    // Another panel may have taken over the static pointer by now; only the instance it still
    // names may clear it.
    if (panel == this) panel = nullptr;
}

void SettingPanel::InitUI() {
    panel = this;
    InitLanguageFont();
    // Draws the stored states, since the template shows each switch as on.
    ShowSwitches();
    // The switches got their Button in BuildSwitchRow, so the handler is set on it directly. The
    // handlers capture this and must not outlive the panel.
    detail.MusicSwitch->GetComponent<Button>()->onClick = [this] { OnMusicSwitch(); };
    detail.SoundSwitch->GetComponent<Button>()->onClick = [this] { OnSoundSwitch(); };
    detail.PushSwitch->GetComponent<Button>()->onClick = [this] { OnPushSwitch(); };
    PanelFrame::OnClick(detail.Language_Button.get(),
                        [] { UI::OpenPanel(UIPanelType::SelectLanguage); });
    PanelFrame::OnClick(detail.Privacy_Button.get(),
                        [] { UI::OpenPanel(UIPanelType::PrivacyPolicy); });
    PanelFrame::OnClick(detail.Terms_Button.get(),
                        [] { UI::OpenPanel(UIPanelType::TermsOfService); });
    PanelFrame::OnClick(detail.Leaderboard_Button.get(), "ShowLeaderborad",
                        [] { GameServices::ShowLeaderboard(); });
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
}

// Needs detail to be filled, as the button captions are found through it. It only sets texts and
// their colours, so it can run again on an open panel.
void SettingPanel::InitLanguageFont() {
    DataManager::SetLanguageFont(gameObject->Find("Board/Ribbon/Text"), Rgb(255, 252, 240),
                                 Rgb(122, 44, 6), 0.5f, "Setting_Set", "Public");
    const std::pair<const char*, const char*> rows[] = {{"MusicRow/Text", "Setting_Music"},
                                                        {"SoundRow/Text", "Setting_Sound"},
                                                        {"PushRow/Text", "Setting_pushText"}};
    for (const auto& [path, key] : rows)
        DataManager::SetLanguageFont(gameObject->Find(path), Rgb(110, 36, 84), Rgb(255, 255, 255),
                                     0, key, "Public");
    const std::pair<GameObject*, const char*> buttons[] = {
        {detail.Language_Button.get(), "Setting_LanguageText"},
        {detail.Privacy_Button.get(), "Setting_PrpText"},
        {detail.Terms_Button.get(), "Setting_TosText"},
        {detail.Leaderboard_Button.get(), "text_LEADERBOARD"}};
    for (const auto& [button, key] : buttons)
        DataManager::SetLanguageFont(button->Find("Text"), Rgb(255, 255, 255), Rgb(16, 62, 128),
                                     0.5f, key, "Public");
}

void SettingPanel::ShowSwitches() {
    ShowSwitch(detail.MusicSwitch.get(), DataManager::MusicSwitch);
    ShowSwitch(detail.SoundSwitch.get(), DataManager::SoundSwitch);
    // The reminder is off until a 1 has been stored: a missing key reads as 0.
    ShowSwitch(detail.PushSwitch.get(), DataManager::GetDBKey("DB_PushSetting", 0) == 1);
}

void SettingPanel::OnMusicSwitch() {
    SoundController::playNow("button");
    DataManager::MusicSwitch = !DataManager::MusicSwitch;
    // Both switches are saved in one call, so the unchanged one is passed along with its present
    // value.
    DataManager::SaveSoundSetting(DataManager::MusicSwitch, DataManager::SoundSwitch);
    ShowSwitches();
}

void SettingPanel::OnSoundSwitch() {
    DataManager::SoundSwitch = !DataManager::SoundSwitch;
    DataManager::SaveSoundSetting(DataManager::MusicSwitch, DataManager::SoundSwitch);
    // Asked for after the flip and only when sound is now on, so switching sound off requests no
    // click.
    if (DataManager::SoundSwitch) SoundController::playNow("button");
    ShowSwitches();
}

void SettingPanel::OnPushSwitch() {
    SoundController::playNow("button");
    // Whatever is stored other than 1 counts as off, so a tap then turns the reminder on; only 1
    // or 0 is written back.
    const bool on = DataManager::GetDBKey("DB_PushSetting", 0) != 1;
    DataManager::SaveDBKey("DB_PushSetting", on ? 1 : 0);
    // The reminder comes when the lives are full again.
    if (on)
        LocalNotifications::Schedule("lives full", DataManager::GetDBKey("DB_FullLoveTime", 0));
    else
        LocalNotifications::CancelAll();
    // ShowSwitches reads the stored key again, so it has to follow the save.
    ShowSwitches();
}

// The captions are left empty here and filled by InitLanguageFont, so the template holds no text
// of one language.
GameObject* SettingPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("SettingPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    BuildSwitchRow(root, "Music", "Img/hud/icon_music", 0);
    BuildSwitchRow(root, "Sound", "Img/hud/icon_sound", 1);
    BuildSwitchRow(root, "Push", "Img/ui/icon_bell", 2);
    const char* buttons[] = {"Language_Button", "Privacy_Button", "Terms_Button",
                             "Leaderboard_Button"};
    for (int i = 0; i < 4; ++i) {
        GameObject* button =
            PanelFrame::TextButton(root, buttons[i], "", PanelFrame::Style::Secondary,
                                   {0, kButtonsY - kButtonStep * static_cast<float>(i), 0});
        // These buttons are wider than their captions may grow: text stops at 370 of 420, which
        // leaves room for longer translations.
        button->sprite->size = {420, 100};
        button->touch->size = {410, 90};
        button->Find("Text")->text->maxWidth = 370;
    }
    // Attached last, when the children that the panel looks up are already in place.
    root->AddComponent<SettingPanel>();
    return root;
}
