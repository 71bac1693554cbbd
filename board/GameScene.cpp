#include "board/GameScene.h"

#include "board/CandySpawner.h"
#include "board/DropController.h"
#include "board/EffectSpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/RemoveControlle.h"
#include "board/SkillController.h"
#include "board/TopSpawner.h"
#include "level/DataManager.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Scenes.h"
#include "play/LevelPanels.h"

namespace {

GameObject* Layer(const char* name, GameObject* board) {
    return GameObject::Create(name, board);
}

void AddBackground() {
    GameObject* background = GameObject::Create("Background");
    background->sprite = SpriteVisual{};
    background->sprite->path = "Img/board/background";
    const float height = 2 * Camera::main().orthographicSize;
    background->sprite->size = {height * Screen::width / Screen::height, height};
    background->sortingOrder = -100;
}

}  // namespace

void GameScene::Build() {
    // Until the scene flow lands
    DataManager::ChangeSceneType = EnumSceneType::GameScene;
    // Until the scene flow lands: end
    LevelPanels::Register();
    Audio::PlayMusic("music_level");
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
    controllers->AddComponent<CandySpawner>()->CandyParent = Layer("Candies", board);
    controllers->AddComponent<TopSpawner>()->TopParent = Layer("Tops", board);
    controllers->AddComponent<RemoveControlle>();
    controllers->AddComponent<DropController>();
    controllers->AddComponent<SkillController>();
    controllers->AddComponent<EffectSpawner>()->EffectParent = Layer("Effects", board);
    controllers->AddComponent<GameLogic>()->BoardParent = board;
}

void GameScene::Register() {
    Scenes::Register(kName, Build);
}
