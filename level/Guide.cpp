/*
 * Runs a level's tutorial as a chain of coroutines. Each advance takes down the previous step,
 * loads the next one from the level's script, waits until the board is idle and no hint panel is
 * in the way, then shows the step and ends. The next advance comes from a new call, so between
 * steps no routine runs. The step's data and progress are static, so the board and HUD can read
 * them, while the script and the layer belong to the instance. Destroying the layer is what tells
 * a suspended advance to stop.
 */
#include "level/Guide.h"

#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/GuideUI.h"
#include "level/LevelManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefabs.h"
#include "platform/runtime/Resources.h"

namespace {

constexpr int kLessonOver = 100;
constexpr int kLayerTests = 11;
constexpr double kIdleWait = 0.1;
constexpr double kBusyWait = 0.5;
constexpr int kLongSettle = 6;
constexpr double kShowWait = 0.5;
constexpr double kHintDelay = 0.1;

// Counts an advance while its routine lives, however it ends.
struct Advancing {
    // Held as a local of the coroutine, so the count spans its waits and drops on each early
    // co_return too.
    Advancing() { ++Guide::iAdvancing; }
    ~Advancing() { --Guide::iAdvancing; }
    Advancing(const Advancing&) = delete;
    Advancing& operator=(const Advancing&) = delete;
};

void LiftHud(const std::string& item, bool lift) {
    if (Guide::board.LiftHud) Guide::board.LiftHud(item, lift);
}

}  // namespace

// Raising iSetp to 100 or more from outside ends the lesson here; the layer test keeps the close
// from repeating every frame.
void Guide::Update() {
    if (iSetp >= kLessonOver && _GuideUI) CloseGuide();
}

void Guide::StartGuide() {
    isOpenGuide = true;
    // A hold left by a scene that ended under a hint panel is not this lesson's.
    bHeldByPanel = false;
    DataManager::bRemindSwitch = false;
    _GuideUI = Prefabs::Instantiate(GuideUIObj, gameObject);
    StartCoroutine(NextGuide(), "Guide.NextGuide");
    iSetp = 1;
}

// hintDue_ is set at once, not when the panel opens, so an advance reaching its panel check within
// the 0.1 s delay is held as well.
void Guide::StartGuide2() {
    hintDue_ = true;
    StartCoroutine(OpenHintLater(), "Guide.StartGuide2");
}

Routine Guide::OpenHintLater() {
    co_await WaitForSeconds(kHintDelay);
    if (board.OpenHint) board.OpenHint();
    // Cleared only after the hook has run, so PanelOpen can take over the hold without a gap.
    hintDue_ = false;
}

Routine Guide::NextGuide() {
    Advancing advancing;
    co_await NextFrame();
    if (board.ShowBoardMask) board.ShowBoardMask(false);
    if (board.LiftCells) board.LiftCells(false);

    co_await NextFrame();
    GuideUI* ui = nullptr;
    for (int test = 1; test <= kLayerTests; ++test) {
        if (GameObject* layer = _GuideUI.get()) ui = layer->GetComponent<GuideUI>();
        if (ui || test == kLayerTests) break;
        co_await NextFrame();
    }
    // Only an advance started after the lesson was closed finds no layer.
    if (!ui) co_return;
    ui->Inithide();
    // SpecialUI still names the previous step's item here; InitData overwrites it, so the item
    // must be put back first.
    LiftHud(SpecialUI, false);

    if (!InitData()) {
        CloseGuide();
        co_return;
    }
    // From here iSetp is one ahead of the step on screen. With three steps, the fourth advance
    // asks for step 4, InitData sets 100, this makes it 101 and the lesson closes.
    iSetp += 1;
    if (iSetp >= kLessonOver) {
        CloseGuide();
        co_return;
    }

    int passes = 0;
    while (true) {
        // Without a SettleTick hook the board counts as idle.
        if (!board.SettleTick || board.SettleTick()) {
            co_await WaitForSeconds(kIdleWait);
            break;
        }
        co_await WaitForSeconds(kBusyWait);
        ++passes;
    }
    // Six or more busy passes, 3 s of waiting, earn another 0.5 s; five do not.
    if (passes >= kLongSettle) co_await WaitForSeconds(kBusyWait);
    // The step would show through the hint panel: it comes once the panel is closed.
    while (hintDue_ || (board.PanelOpen && board.PanelOpen())) {
        bHeldByPanel = true;
        if (GameObject* layer = _GuideUI.get()) layer->SetActive(false);
        co_await WaitForSeconds(kIdleWait);
    }
    bHeldByPanel = false;
    if (GameObject* layer = _GuideUI.get()) layer->SetActive(true);
    // The lesson may have been skipped while the board settled.
    if (!_GuideUI) co_return;

    const bool controls = isguideCandyContr == 1;
    ui->ShowBgMask();
    ui->SetNextLabel(SpecialUI == "END" ? "DONE" : "Guide_Next");
    if (!BtnText.empty()) ui->BackPos();
    if (!sText.empty()) {
        ui->ShowGuideObjText(sText, !BtnText.empty());
        ui->SetGuideTextLocalPost({static_cast<float>(sTextX), static_cast<float>(sTextY), -275});
    }
    if (controls) {
        if (board.ShowBoardMask) board.ShowBoardMask(true);
        ui->moveCandyLoop();
        ui->changePos();
    }
    if (!BtnText.empty()) ui->ShowGuideBtnText();
    // A step that controls the board lifts its cells at once; any other lifts them after the wait
    // below, if the layer still exists.
    if (!GuideObj.empty() && controls && board.LiftCells) board.LiftCells(true);

    co_await WaitForSeconds(kShowWait);
    if (!_GuideUI) co_return;
    if (!GuideObj.empty() && !controls && board.LiftCells) board.LiftCells(true);
    if (SpecialUI == "PANDASKILL") {
        ClickPanda = true;
        _PANDASKILL = true;
    }
    LiftHud(SpecialUI, true);
}

// The script is read once per instance, and a failed read is not retried. Running past the last
// step is a success that sets iSetp to 100, so false means only that there is no script.
bool Guide::InitData() {
    if (!scriptRead_) {
        scriptRead_ = true;
        const std::string name = GuideScript::FileOf(LevelManager::iLevelIndex);
        if (std::optional<std::string> text = Resources::LoadText(name)) {
            try {
                script_ = GuideScript::Read(*text, name);
            } catch (const DataError& e) {
                Log::Write(e.what());
            }
        }
    }
    if (!script_) return false;
    if (script_->guideListCount < iSetp) {
        iSetp = kLessonOver;
        return true;
    }
    StoreStep(script_->steps[static_cast<size_t>(iSetp - 1)]);
    return true;
}

// GuideObj is emptied first, so a step without usable marks never keeps those of the step before;
// its texts and positions are stored either way.
void Guide::StoreStep(const GuideStep& step) {
    BtnText = step.BtnText;
    sText = step.sText;
    sTextX = step.sTextX;
    sTextY = step.sTextY;
    SpecialUI = step.SpecialUI;
    isguideCandyContr = step.isguideCandyContr;
    GuideObj.clear();
    const auto& rows = step.guideCandy;
    if (rows.empty()) return;
    // Marks that do not fit the board are refused by the data check; here they mark nothing.
    const int height = LevelManager::GribVisibleSize.height;
    const int width = LevelManager::GribVisibleSize.width;
    if (std::optional<std::string> problem = GuideScript::MarksProblem(step, width, height)) {
        Log::Write(GuideScript::FileOf(LevelManager::iLevelIndex) + ": step " +
                   std::to_string(iSetp) + ": " + *problem);
        return;
    }
    // The script writes the top row first; the board counts rows from the bottom.
    GuideObj.assign(rows.rbegin(), rows.rend());
}

void Guide::CloseGuide() {
    isOpenGuide = false;
    DataManager::bRemindSwitch = true;
    if (GameObject* layer = _GuideUI.get()) GameObject::Destroy(layer);
    _GuideUI = nullptr;
    _PANDASKILL = false;
}

void Guide::ActionNext() {
    ClickPanda = false;
    StartCoroutine(NextGuide(), "Guide.NextGuide");
}

// After step 1 is loaded iSetp is 2, giving 1; before that it gives 0.
int Guide::ShownStep() {
    return isOpenGuide ? iSetp - 1 : 0;
}

std::vector<std::pair<int, int>> Guide::MarkedSwap() {
    std::vector<std::pair<int, int>> cells;
    if (!isOpenGuide || isguideCandyContr != 1) return cells;
    for (size_t r = 0; r < GuideObj.size(); ++r)
        for (size_t c = 0; c < GuideObj[r].size(); ++c)
            if (GuideObj[r][c] == "2") cells.emplace_back(static_cast<int>(r), static_cast<int>(c));
    if (cells.size() != 2) cells.clear();
    return cells;
}

// A hold by the panel counts as waiting although its advance is still running, because only the
// player can end it.
bool Guide::Waiting() {
    return isOpenGuide && (iAdvancing == 0 || bHeldByPanel) && iSetp < kLessonOver;
}
