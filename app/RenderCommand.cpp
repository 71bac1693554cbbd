#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/LevelEditor.h"
#include "app/LoadChecks.h"
#include "app/OptionParser.h"
#include "app/PanelDemo.h"
#include "app/TempProfile.h"
#include "app/WinDemo.h"
#include "board/BoardRest.h"
#include "board/GameScene.h"
#include "level/DataManager.h"
#include "level/LanguageType.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "play/PassLevel.h"
#include "profile/LanguageFonts.h"
#include "profile/UserManager.h"
#include "ui/GameControllerStart.h"
#include "ui/MainScene.h"
#include "ui/MapController.h"
#include "ui/UI.h"
#include "ui/UIPanelType.h"

namespace {

// The title screen first: it is the picture most asked for.
std::string SceneList() {
    std::string list = MainScene::kName;
    // The title screen is already in front, so it is skipped here and not listed twice.
    for (const std::string& name : Scenes::Names())
        if (name != MainScene::kName) list += ", " + name;
    return list;
}

std::string LanguageNames() {
    std::string list;
    for (LanguageType type : kLanguageTypes)
        list += (list.empty() ? "" : ", ") + LanguageTypeName(type);
    return list;
}

std::string Usage() {
    return "usage: m3 render SCENE --out FILE.png [--level N] [--frames K] [--lang NAME] [--panel "
           "NAME]\n"
           "       [--pref KEY=VALUE]...\n"
           "\n"
           "Runs the scene headless for K frames (default 60, at most 216000: an hour) and writes\n"
           "what it shows as a PNG\n"
           "of 720 x 1280 pixels. With --level N the game scene of level N is shown instead of\n"
           "SCENE (LevelEditor opens on level N's file instead); a game scene without --frames\n"
           "is drawn once its board is open to play, the ready board gone and the curtains open.\n"
           "The run uses a fresh profile and random seed 1, so the same command draws the\n"
           "same picture. --lang NAME draws the texts in that language, as if the player had\n"
           "chosen it; without it the device's language is used, as at a first start. Each --pref\n"
           "stores KEY in the fresh profile first (an int, or a text when VALUE is not a number),\n"
           "so a picture can show unlocked boosters or a stock of them.\n"
           "\n"
           "With --panel NAME (a UIPanelType name such as ReadyGo, TipWin, LoseBuyStep or Lose\n"
           "with --level; Sign, Lottery, AwardCatalogue, SpecialAwards, BuyLives, BuyGold,\n"
           "BuySkill, Setting, PrivacyPolicy or TermsOfService on any scene) the panel opens\n"
           "after the K frames, on a level once its ready board has gone, and the picture is\n"
           "taken once it has dropped in. On LevelScene Play is the play panel of the marker's\n"
           "level.\n"
           "\n"
           "SCENE is one of: " +
           SceneList() +
           ".\n"
           "MainScene is the title screen, LevelScene the level map, LoadingScene the screen\n"
           "between two scenes and GameScene level 1; PanelDemo is for developers: the panel\n"
           "frame, the mask and two stacked dialogs; WinDemo wins level 1 at once and plays its "
           "end\n"
           "up to the result screen, which is in place after about 900 frames.\n"
           "NAME is one of: " +
           LanguageNames() +
           ".\n"
           "\n"
           "Exit status: 0 written, 1 the picture cannot be made or written, 2 usage, 3 level N\n"
           "cannot be loaded.\n";
}

struct RenderOptions {
    std::string scene;
    std::string out;
    std::string lang;
    int level = 0;
    std::optional<int> frames;
    std::string panel;
    std::vector<std::string> prefs;
};

constexpr int kDefaultFrames = 60;
// The curtains' opening once the board is open to play, with time to spare.
constexpr double kCurtainTime = 1.0;

// Frames from opening a panel to the end of its drop (0.1 s wait and 0.46 s of moves).
constexpr int kPanelFrames = 40;
// Game time the level may take to open to play before the panel opens anyway.
constexpr double kOpeningLimit = 30;

// A usage error when the options do not name one picture.
std::optional<std::string> Incomplete(const RenderOptions& o) {
    if (o.out.empty()) return "--out FILE.png is required";
    if (o.scene.empty() && o.level == 0) return "name a scene, or give --level N";
    if (o.level == 0 && !Scenes::IsRegistered(o.scene))
        return "unknown scene '" + o.scene + "'; the scenes are " + SceneList();
    if (!o.lang.empty() && !FindLanguageType(o.lang))
        return "unknown language '" + o.lang + "'; the languages are " + LanguageNames();
    for (const std::string& pref : o.prefs)
        if (auto problem = CheckPref(pref)) return problem;
    if (!o.panel.empty()) {
        auto type = ParseUIPanelType(o.panel);
        if (!type || !HasPanelClass(*type))
            return "unknown panel '" + o.panel + "' (a UIPanelType name with a panel class)";
    }
    return std::nullopt;
}

// Opens the panel as the attempt stands, with the out-of-moves line ready, and lets it drop in.
// The level's own ready board goes first: its close would take the panel above it along.
void OpenPanel(UIPanelType type) {
    // On the map the play panel is the marker's level's, opened as its button opens it.
    if (MapController* map = MapController::controller) {
        if (type == UIPanelType::Play)
            map->SelectLevel(MapController::CurrentLevel());
        else
            UI::OpenPanel(type);
        Engine::Step(kPanelFrames);
        return;
    }
    if (PassLevel::action) {
        Engine::AdvanceUntil(BoardRest::AcceptsSwap, kOpeningLimit);
        PassLevel::action->CheckLoseType();
    }
    // The unlock panel shows the booster the level just unlocked: the first, the spoon.
    if (type == UIPanelType::Unlook && DataManager::FreeDropsID == 0) DataManager::FreeDropsID = 1;
    UI::OpenPanel(type);
    Engine::Step(kPanelFrames);
}

// The game scene as a player first sees it at play: the ready board gone, the curtains open.
void ShowBoardAtRest() {
    Engine::AdvanceUntil(BoardRest::AcceptsSwap, kOpeningLimit);
    Engine::Advance(kCurtainTime);
}

int Render(const OptionParser& cli, const RenderOptions& o) {
    HeadlessBackend::Install();
    TempProfile profile;
    if (!profile.ok()) return cli.Fail(kExitFailed, "cannot make a temporary profile");
    if (o.level > 0) {
        if (auto problem = LoadChecks::LevelProblem(o.level))
            return cli.Fail(kExitNotLoadable, *problem);
    }
    PrepareProfile();
    // The temporary profile holds the choice as if the player had made it.
    if (!o.lang.empty()) DataManager::SaveDBKey("DB_language", o.lang);
    for (const std::string& pref : o.prefs) StorePref(pref);
    // A progress given by --pref DB_iNowPassLevelID=N is the player's, as at a start.
    UserManager::OpenSkillByProgress();
    GameControllerStart::Init(LanguageFonts());
    Random::Seed(1);
    HeadlessRenderer renderer;
    if (!renderer.error().empty()) return cli.Fail(kExitFailed, renderer.error());
    if (o.level > 0 && o.scene == LevelEditor::kName) {
        LevelEditor::openLevel = o.level;
        Scenes::LoadNow(o.scene);
    } else if (o.level > 0) {
        OpenLevel(o.level);
    } else {
        Scenes::LoadNow(o.scene);
    }
    const bool game = (o.level > 0 && o.scene != LevelEditor::kName) || o.scene == GameScene::kName;
    if (o.frames)
        Engine::Step(*o.frames);
    else if (game)
        ShowBoardAtRest();
    else
        Engine::Step(kDefaultFrames);
    if (!o.panel.empty()) OpenPanel(*ParseUIPanelType(o.panel));
    renderer.Draw(Renderer::Collect());
    if (!renderer.SavePng(o.out)) return cli.Fail(kExitFailed, renderer.error());
    Engine::Reset();
    return 0;
}

}  // namespace

int RunRender(const std::vector<std::string>& args) {
    RegisterGameFlow();
    LevelEditor::Register();
    PanelDemo::Register();
    WinDemo::Register();
    RenderOptions o;
    OptionParser cli("m3 render", Usage());
    cli.Operand("scene", o.scene);
    cli.Text("out", o.out);
    cli.Number("level", o.level, 1, kLargestNumber);
    cli.Number("frames", o.frames, 0, kLongestRender);
    cli.Text("lang", o.lang);
    cli.Text("panel", o.panel);
    cli.Texts("pref", o.prefs);
    if (auto status = cli.Parse(args)) return *status;
    if (auto fault = Incomplete(o)) return cli.UsageError(*fault);
    try {
        return Render(cli, o);
    } catch (const std::exception& e) {
        return cli.Fail(kExitFailed, e.what());
    }
}
