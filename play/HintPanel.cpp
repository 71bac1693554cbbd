/*
 * Runs the tip panel of a level: a demo animation with an explaining text, in one or several
 * steps. Awake finds the template's objects by name, then InitUI reads the guide row of
 * DataManager::iSelectNowLv into three parallel lists and starts the coroutine that plays them
 * through ShowStep. Bad or missing columns are logged and replaced by defaults, so the panel still
 * opens. Entry and exit are tweens on the panel's own object, and the template is built in code
 * and registered under its prefab path.
 */
#include "play/HintPanel.h"

#include <algorithm>
#include <optional>

#include "level/DataManager.h"
#include "level/Decimal.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefabs.h"
#include "platform/runtime/Tween.h"
#include "ui/PanelFrame.h"
#include "ui/UI.h"

namespace {

constexpr float kExplainY = -170;
constexpr float kButtonY = -290;
constexpr float kDemoY = 90;
constexpr float kDemoSize = 360;
constexpr float kExplainOutline = 0.2f;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// Cuts at each '|' and keeps empty parts: "a|b" gives two parts, "a|" gives "a" and an empty one,
// and an empty list gives none. For the last part bar is npos, so the length passed to substr
// exceeds the rest and everything left is taken.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    if (list.empty()) return parts;
    size_t at = 0;
    while (true) {
        const size_t bar = list.find('|', at);
        parts.push_back(list.substr(at, bar - at));
        if (bar == std::string::npos) return parts;
        at = bar + 1;
    }
}

// A missing column reads as empty text. The result is a reference, into the row or to the static
// empty string, so the row must outlive its use.
const std::string& Field(const std::unordered_map<std::string, std::string>& row,
                         const char* column) {
    static const std::string none;
    auto found = row.find(column);
    return found == row.end() ? none : found->second;
}

}  // namespace

void HintPanelBase::Awake() {
    Guarded([this] {
        // The lookups come first because InitUI uses the members of detail at once.
        SetAllMemberValue();
        InitUI();
    });
}

// These paths must match the names and nesting that BuildTemplate creates.
void HintPanelBase::SetAllMemberValue() {
    detail.S_Title = gameObject->Find("Board/Ribbon/Text");
    detail.S_Explain = gameObject->Find("S_Explain");
    detail.S_OkButton = gameObject->Find("S_OkButton");
    detail.N_POS3s = gameObject->Find("N_POS3s");
}

HintPanel::~HintPanel() {
    // Clears the shared pointer only while it still names this panel, so that a newer panel which
    // has taken it over is kept.
    if (panel == this) panel = nullptr;
}

void HintPanel::InitUI() {
    panel = this;
    const Color face = Rgb(255, 255, 255), outline = Rgb(176, 50, 138);
    DataManager::SetLanguageFont(detail.S_OkButton->Find("Text"), face, outline, 0.2f, "Hint_OK",
                                 "Public");
    DataManager::SetLanguageFont(detail.S_Title.get(), face, outline, 0.2f, "Hint_Title", "Public");
    PanelFrame::OnClick(detail.S_OkButton.get(), [this] { OnS_CloseButton(); });
    // Must run before the coroutine starts, since IEPlayAnimations ends for good when it finds
    // lAnimation empty.
    ReadGuide();
    StartCoroutine(IEPlayAnimations(), "HintPanel.IEPlayAnimations");
}

// Fills the step lists and picks the demo object. Without a row it returns early, leaving the
// lists and demo as they are.
void HintPanel::ReadGuide() {
    const std::string level = std::to_string(DataManager::iSelectNowLv);
    auto found = DataManager::dDataGameGuide.find(level);
    if (found == DataManager::dDataGameGuide.end()) {
        Log::Write("Data/GameGuide: no row for level " + level);
        return;
    }
    const auto& row = found->second;
    lAnimation = Split(Field(row, "Animation"));
    lExplain = Split(Field(row, "Explain"));
    lATime.clear();
    for (const std::string& time : Split(Field(row, "ATime"))) {
        const std::optional<int> seconds = Decimal::Parse(time);
        if (!seconds || *seconds < 1)
            Log::Write("Data/GameGuide: row " + level + ": \"ATime\" \"" + time +
                       "\" is not a whole number of seconds from 1; showing it 1 s");
        // A time that is no number or is below 1 counts as one second: "3|x|0" becomes 3, 1, 1.
        // This keeps the step loop from spinning without a real wait.
        lATime.push_back(seconds && *seconds >= 1 ? static_cast<float>(*seconds) : 1.0f);
    }
    // The shorter of the two lists decides: three animations with two texts give two steps.
    // Missing times are filled with 1 s, and a single step needs no time because it loops.
    const size_t steps = std::min(lAnimation.size(), lExplain.size());
    if (lAnimation.size() != lExplain.size() || (steps > 1 && lATime.size() < steps))
        Log::Write("Data/GameGuide: row " + level +
                   ": \"Animation\", \"Explain\" and \"ATime\" list different numbers of steps");
    lAnimation.resize(steps);
    lExplain.resize(steps);
    lATime.resize(steps, 1.0f);

    const int number = Decimal::Parse(Field(row, "Number")).value_or(-1);
    if (number < 0 || number >= kTemplates)
        Log::Write("Data/GameGuide: row " + level + ": \"Number\" is no animation template");
    const int shown = number >= 0 && number < kTemplates ? number : 0;
    const std::vector<std::string> pos = Split(Field(row, "pos"));
    // The position is used only when pos holds exactly two whole numbers, as in "40|120"; anything
    // else leaves the demo at its default place.
    Vector3 at{0, kDemoY, 0};
    if (pos.size() == 2 && Decimal::Parse(pos[0]) && Decimal::Parse(pos[1]))
        at = {static_cast<float>(*Decimal::Parse(pos[0])),
              static_cast<float>(*Decimal::Parse(pos[1])), 0};
    // One template stays active and the others are hidden. An invalid Number has already been
    // turned into template 0, so demo gets its object in either case.
    for (int k = 0; k < kTemplates; ++k) {
        GameObject* demoObject = detail.N_POS3s->Find(std::to_string(k));
        demoObject->SetActive(k == shown);
        if (k != shown) continue;
        demoObject->localPosition = at;
        demo = demoObject->GetComponent<SkeletonAnimation>();
    }
}

// k must be below the common length of the lists. The text colours come from LanguageColor, face
// first and outline second, each with its own fallback when the list is too short.
void HintPanel::ShowStep(size_t k, bool loop) {
    iStep = k;
    if (demo) demo->SetAnimation(0, lAnimation[k], loop);
    const auto& colours = DataManager::LanguageColor;
    const Color face = colours.size() > 0 ? colours[0] : Rgb(110, 36, 84);
    const Color outline = colours.size() > 1 ? colours[1] : Rgb(255, 255, 255);
    DataManager::SetLanguageFont(detail.S_Explain.get(), face, outline, kExplainOutline,
                                 lExplain[k], "Public");
}

// A single step loops its animation and the coroutine ends. Several steps play once each, are held
// for their own time and start over, so three steps run 0, 1, 2, 0 for as long as the coroutine
// lives.
Routine HintPanel::IEPlayAnimations() {
    if (lAnimation.empty()) co_return;
    if (lAnimation.size() == 1) {
        ShowStep(0, true);
        co_return;
    }
    for (size_t k = 0;; k = (k + 1) % lAnimation.size()) {
        ShowStep(k, false);
        co_await WaitForSeconds(lATime[k]);
    }
}

// After the 0.1 s wait the panel dips to -30, rebounds to 13 and settles at 0, which takes another
// 0.41 s.
Routine HintPanel::OnEnter() {
    co_await WaitForSeconds(0.1);
    Tweens::Sequence()
        .Append(Tweens::LocalMoveY(gameObject, -30, 0.18f).SetEase(Ease::OutQuad))
        .Append(Tweens::LocalMoveY(gameObject, 13, 0.12f).SetEase(Ease::OutQuad))
        .Append(Tweens::LocalMoveY(gameObject, 0, 0.11f).SetEase(Ease::OutQuad))
        .SetTarget(gameObject);
}

void HintPanel::OnExitBase(bool isShowExit, bool closeMsk) {
    // The base goes first, so the Kill below also removes a tween it may have put on this object.
    // OnExitBase1 then waits until the panel has left, 0.3 s later.
    BasePanel::OnExitBase(isShowExit, closeMsk);
    if (!isShowExit) return;
    // The panel leaves faster than the others: up 30, then off the screen in 0.2 s.
    Tweens::Kill(gameObject);
    Tweens::Sequence()
        .Append(Tweens::LocalMoveY(gameObject, 30, 0.1f).SetEase(Ease::OutQuad))
        .Append(Tweens::LocalMoveY(gameObject, -2.0f * Screen::height, 0.2f).SetEase(Ease::InQuad))
        .AppendCallback([this, closeMsk] { OnExitBase1(closeMsk); })
        .SetTarget(gameObject);
}

// The demos are named "0", "1" and so on because ReadGuide finds them by the number in the guide
// row. A new template needs a higher kTemplates and a matching hint_demo_ image.
GameObject* HintPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("HintPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "Tip");
    GameObject* demos = GameObject::Create("N_POS3s", root);
    for (int k = 0; k < kTemplates; ++k) {
        GameObject* demo =
            PanelFrame::Image(demos, std::to_string(k), "Img/ui/hint_demo_" + std::to_string(k),
                              {kDemoSize, kDemoSize}, {0, kDemoY, 0}, 20);
        demo->AddComponent<SkeletonAnimation>()->art = "hint_demo_" + std::to_string(k);
    }
    PanelFrame::Label(root, "S_Explain", "", 34, {0, kExplainY, 0}, Rgb(110, 36, 84),
                      Rgb(255, 255, 255), kExplainOutline, 20);
    PanelFrame::TextButton(root, "S_OkButton", "Got it", PanelFrame::Style::Primary,
                           {0, kButtonY, 0});
    root->AddComponent<HintPanel>();
    return root;
}

// Must run before the panel is requested by this path.
void HintPanel::RegisterTemplate() {
    Prefabs::Register("Prefabs/UI/HintPanel", BuildTemplate);
}
