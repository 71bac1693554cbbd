/*
 * Registers a scene that loads the tables, builds the game board and adds one object whose
 * per-frame check triggers the win.
 */
#include "app/WinDemo.h"

#include "board/BoardRest.h"
#include "board/GameScene.h"
#include "level/DataManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scenes.h"
#include "play/PassLevel.h"
#include "ui/SceneManager.h"

namespace {

// Wins the level once, the first frame the board would take a swap.
class WinAtOnce final : public Behaviour {
  public:
    void Update() override {
        // Polled each frame, as PassLevel::action may still be null or the board still busy.
        if (done_ || !PassLevel::action || !BoardRest::AcceptsSwap()) return;
        // Set first, so later frames return early.
        done_ = true;
        PassLevel::isWinFlag = true;
        PassLevel::action->PrepareKillSkill();
    }

  private:
    bool done_ = false;
};

void Build() {
    DataManager::LocalStaticLoadData();
    SceneManager::InitSceneInfo();
    GameScene::Build();
    GameObject::Create("WinDemo")->AddComponent<WinAtOnce>();
}

}  // namespace

void WinDemo::Register() {
    Scenes::Register(kName, Build);
}
