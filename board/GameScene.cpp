/*
 * Builds the scene in which a level is played, in one pass from a bare scene to wired controllers.
 * It makes the board's layers and hangs each on the controller that fills it, puts the controllers
 * on one object, then adds the interface and level play and joins the two sides through hooks and
 * shared parents. The order counts: the HUD must exist before its hooks are set, and PassLevel
 * before PassLevelBoard fills its hooks. Build runs as the callback that Register gives to the
 * scene runtime.
 */
#include "board/GameScene.h"

#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/EffectSpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/GuideBoard.h"
#include "board/LevelStartBoosters.h"
#include "board/PassLevelBoard.h"
#include "board/RemoveControlle.h"
#include "board/SkillBg.h"
#include "board/SkillController.h"
#include "board/SkillLevel.h"
#include "board/TopSpawner.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/GuideUI.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Scenes.h"
#include "play/CandyShuffleParent.h"
#include "play/GamePanelUI.h"
#include "play/AwardBox.h"
#include "play/GameUI.h"
#include "play/HintPanel.h"
#include "play/LevelPanels.h"
#include "play/PassLevel.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

GameObject* Layer(const char* name, GameObject* board) {
    return GameObject::Create(name, board);
}

}  // namespace

void GameScene::AddBackground() {
    GameObject* background = GameObject::Create("Background");
    background->sprite = SpriteVisual{};
    background->sprite->path = "Img/board/background";
    const float height = 2 * Camera::main().orthographicSize;
    // The float height is multiplied first, so the ratio of the screen's sides is not cut to a
    // whole number. With an orthographicSize of 5 on a 720 by 1280 screen, the height is 10 and
    // the width 10 * 720 / 1280 = 5.625.
    background->sprite->size = {height * Screen::width / Screen::height, height};
    background->sortingOrder = -100;
}

void GameScene::Build() {
    // The tools open this scene directly, past the scene manager that would set it.
    DataManager::ChangeSceneType = EnumSceneType::GameScene;
    LevelPanels::Register();
    Audio::PlayMusic("music_level");
    HintPanel::RegisterTemplate();
    GuideUI::RegisterTemplate();
    AddBackground();
    GameObject* board = GameObject::Create("Board");

    // The controllers live on one object; GameLogic starts the build once they all exist.
    GameObject* controllers = GameObject::Create("GameLogic");
    auto* grib = controllers->AddComponent<GribSpawner>();
    grib->CellParent = Layer("Cells", board);
    grib->CornerParent = Layer("Corners", board);
    grib->BeltParent = Layer("Belts", board);
    grib->IceParent = Layer("IceCreams", board);
    grib->BarrierParent = Layer("Barriers", board);
    // Kept in a variable because CandySpawner and PassLevel are both given this parent.
    GameObject* candies = Layer("Candies", board);
    auto* spawner = controllers->AddComponent<CandySpawner>();
    spawner->CandyParent = candies;
    spawner->GuideParent = Layer("Guide", board);
    controllers->AddComponent<TopSpawner>()->TopParent = Layer("Tops", board);
    controllers->AddComponent<RemoveControlle>();
    controllers->AddComponent<DropController>();
    controllers->AddComponent<SkillController>();
    // One parent serves both the effects and the boosters' tools.
    GameObject* effects = Layer("Effects", board);
    controllers->AddComponent<EffectSpawner>()->EffectParent = effects;
    auto* boosters = controllers->AddComponent<SkillLevel>();
    boosters->ToolParent = effects;
    controllers->AddComponent<GameLogic>()->BoardParent = board;

    // Made after the board's controllers, so the level is loaded before level play looks at it.
    GameObject* play = GameObject::Create("LevelPlay");
    UIManager::OpenUI(false, {EnumUIType::GameSceneUI});
    GameUI::Create(UI::CanvasTransform());
    AwardBox::Create(UI::CanvasTransform());
    // Used below with no null check, so the HUD must have set this pointer by now.
    GamePanelUI* hud = GamePanelUI::action;
    hud->spoonArmed = [] { return SkillLevel::bskill_spoon_Switch; };
    auto* level = play->AddComponent<PassLevel>();
    PassLevelBoard::Connect(*level);
    level->CenterBG = hud->CenterBG;
    boosters->skillBg = GameObject::Create("SkillBg")->AddComponent<SkillBg>();
    // The hook holds the raw SkillLevel pointer, so it may be called only while the controllers'
    // object lives.
    hud->armBooster = [boosters](Put_SkillType type) { boosters->Arm(type); };
    hud->startLevelBoosters = [hud] { LevelStartBoosters::Start(*hud); };
    level->CandyParent = candies;
    GameObject::Create("CandyShuffleParent", board)->AddComponent<CandyShuffleParent>();
    GameObject::Create("Guide", UI::CanvasTransform())->AddComponent<Guide>();
    GuideBoard::Connect();
}

void GameScene::Register() {
    Scenes::Register(kName, Build);
}
