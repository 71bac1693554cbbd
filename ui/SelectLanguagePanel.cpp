/*
 * Builds the language dialog and runs it. BuildTemplate creates the objects and attaches the
 * component; Awake later finds those objects by the same names, and InitUI labels the toggles and
 * connects their clicks. A click passes through the method of its language to Select, which
 * changes the language and then repaints the title and toggles through InitLanguageFont. Toggles,
 * handlers and places are matched by position in kLanguageTypes, while fonts are picked by the
 * enum's numeric value.
 */
#include "ui/SelectLanguagePanel.h"

#include "level/DataManager.h"
#include "profile/LanguageFonts.h"
#include "ui/MainScene.h"
#include "ui/PanelFrame.h"

namespace {

constexpr float kColumnX = 140;
constexpr float kFirstRowY = 150;
constexpr float kRowStep = 120;

// Turns channels of 0 to 255 into the 0 to 1 range with full opacity, so 255 becomes 1 and 122
// about 0.48.
Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// Both BuildTemplate and SetAllMemberValue take the name from here, so that the lookup matches
// what was built.
std::string ToggleName(LanguageType type) {
    return "S_" + LanguageTypeName(type);
}

// Two columns, the last language alone in the middle of the bottom row.
Vector3 TogglePlace(size_t index) {
    // Integer division puts two toggles on a row: indexes 0 and 1 at y 150, 2 and 3 at 30, 4 and 5
    // at -90, and 6 at -210.
    const float y = kFirstRowY - kRowStep * static_cast<float>(index / 2);
    // The parity test matters for an even number of languages, where the last one belongs in the
    // right column and is not centred.
    if (index + 1 == kLanguageTypes.size() && index % 2 == 0) return {0, y, 0};
    return {index % 2 == 0 ? -kColumnX : kColumnX, y, 0};
}

// A language's own name ("Language_Japanese" in the Japanese column), in its own font.
void SetOwnName(GameObject* label, LanguageType type) {
    const std::string& name = LanguageTypeName(type);
    const std::string key = "Language_" + name;
    auto row = DataManager::dDataLanguage.find(key);
    // The column is checked with count before at(), which throws on a missing key. An empty cell
    // is treated like a missing one and falls back to LanguageText.
    const bool found = row != DataManager::dDataLanguage.end() && row->second.count(name) &&
                       !row->second.at(name).empty();
    label->text->text = found ? row->second.at(name) : DataManager::LanguageText(key);
    label->text->font = LanguageFonts()[static_cast<size_t>(type)];
}

}  // namespace

void SelectLanguagePanelBase::Awake() {
    Guarded([this] {
        SetAllMemberValue();
        InitUI();
    });
}

void SelectLanguagePanelBase::SetAllMemberValue() {
    // The title and close button hang under the board, but the toggles are direct children of the
    // root, so their names carry no "Board/" prefix.
    detail.S_Title = gameObject->Find("Board/Ribbon/Text");
    for (size_t i = 0; i < kLanguageTypes.size(); ++i)
        detail.S_Toggles[i] = gameObject->Find(ToggleName(kLanguageTypes[i]));
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

SelectLanguagePanel::~SelectLanguagePanel() {
    // Clears the pointer only if it still refers to this object, because a newer panel may have
    // taken it over in InitUI.
    if (panel == this) panel = nullptr;
}

void SelectLanguagePanel::InitUI() {
    panel = this;
    using Handler = void (SelectLanguagePanel::*)(bool);
    // Entry i handles kLanguageTypes[i]. A language added to that list needs its handler at the
    // same position here, or the loop below would read past the end.
    const Handler handlers[] = {&SelectLanguagePanel::SelectSimplified_Chinese,
                                &SelectLanguagePanel::SelectEnglish,
                                &SelectLanguagePanel::SelectTraditional_Chinese,
                                &SelectLanguagePanel::SelectKorean,
                                &SelectLanguagePanel::SelectFrench,
                                &SelectLanguagePanel::SelectJapanese,
                                &SelectLanguagePanel::SelectGerman};
    for (size_t i = 0; i < kLanguageTypes.size(); ++i) {
        SetOwnName(detail.S_Toggles[i]->Find("Text"), kLanguageTypes[i]);
        // Copied so that the click handler can hold it by value; the table is a local and is gone
        // by the time a click arrives.
        const Handler handler = handlers[i];
        // A click passes true whatever the toggle's state, so clicking the current language
        // selects it again rather than switching it off.
        PanelFrame::OnClick(detail.S_Toggles[i].get(), [this, handler] { (this->*handler)(true); });
    }
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
    InitLanguageFont();
}

void SelectLanguagePanel::InitLanguageFont() {
    DataManager::SetLanguageFont(detail.S_Title.get(), Rgb(255, 252, 240), Rgb(122, 44, 6), 0.5f,
                                 "Language_Title", "Public");
    for (size_t i = 0; i < kLanguageTypes.size(); ++i) {
        // Compared by name because DataManager::Language holds the language's name, not its enum
        // value. At most the matching toggle gets the primary look and the check mark.
        const bool on = LanguageTypeName(kLanguageTypes[i]) == DataManager::Language;
        GameObject* toggle = detail.S_Toggles[i].get();
        toggle->sprite->path = on ? "Img/ui/btn_primary" : "Img/ui/btn_secondary";
        toggle->Find("Text")->text->outlineColor = on ? Rgb(34, 96, 10) : Rgb(16, 62, 128);
        toggle->Find("Check")->SetActive(on);
    }
}

void SelectLanguagePanel::Select(LanguageType type, bool isOn) {
    if (!isOn) return;
    // The change comes before the repaint, since InitLanguageFont reads the current language from
    // DataManager.
    DataManager::ChangeLanguage(type, LanguageFonts()[static_cast<size_t>(type)]);
    InitLanguageFont();
}

void SelectLanguagePanel::OnExit() {
    // The title screen under the panel shows the new language at once.
    if (MainScene::action) MainScene::action->SetTexts();
}

void SelectLanguagePanel::SelectSimplified_Chinese(bool isOn) {
    Select(LanguageType::Simplified_Chinese, isOn);
}
void SelectLanguagePanel::SelectEnglish(bool isOn) {
    Select(LanguageType::English, isOn);
}
void SelectLanguagePanel::SelectTraditional_Chinese(bool isOn) {
    Select(LanguageType::Traditional_Chinese, isOn);
}
void SelectLanguagePanel::SelectKorean(bool isOn) {
    Select(LanguageType::Korean, isOn);
}
void SelectLanguagePanel::SelectFrench(bool isOn) {
    Select(LanguageType::French, isOn);
}
void SelectLanguagePanel::SelectJapanese(bool isOn) {
    Select(LanguageType::Japanese, isOn);
}
void SelectLanguagePanel::SelectGerman(bool isOn) {
    Select(LanguageType::German, isOn);
}

GameObject* SelectLanguagePanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("SelectLanguagePanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    for (size_t i = 0; i < kLanguageTypes.size(); ++i) {
        // Labels start empty and the style starts as Secondary; InitUI later writes the names and
        // gives the current language its primary sprite. The offset lowers each place by 20, so
        // the first toggle sits at (-140, 130).
        GameObject* toggle = PanelFrame::TextButton(root, ToggleName(kLanguageTypes[i]), "",
                                                    PanelFrame::Style::Secondary,
                                                    TogglePlace(i) + Vector3{0, -20, 0});
        PanelFrame::Image(toggle, "Check", "Img/ui/check", {56, 56}, {112, 30, 0},
                          toggle->sortingOrder + 2);
    }
    // Attached last, when the children that Awake looks up are all in place.
    root->AddComponent<SelectLanguagePanel>();
    return root;
}
