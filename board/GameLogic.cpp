#include "board/GameLogic.h"

#include <algorithm>
#include <exception>

#include "board/BoardGrid.h"
#include "board/CandySpawner.h"
#include "board/EffectSpawner.h"
#include "board/GribSpawner.h"
#include "board/TopSpawner.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Log.h"
#include "play/PassLevel.h"
#include "profile/SceneManager.h"

namespace {

constexpr int kMaxFillAttempts = 1001;
// Room kept free above and below the board for the level's overlay, in world units.
constexpr float kTopRoom = 2.6f;
constexpr float kBottomRoom = 1.4f;
constexpr float kSideRoom = 0.2f;
// The frame reaches this far beyond the outer cells.
constexpr float kFrame = 0.1f;
// Small boards are drawn larger, but not so large that pieces look coarse.
constexpr float kMaxScale = 1.3f;

std::string LevelName() {
    return "level " + std::to_string(DataManager::iSelectNowLv);
}

}  // namespace

void GameLogic::Start() {
    StartCoroutine(IEStart(), "GameLogic.IEStart");
}

Routine GameLogic::IEStart() {
    if (!LoadLevel()) co_return;
    co_await NextFrame();
    if (!BuildBoard()) co_return;
    LayoutBoard();
    GameReday = true;
}

bool GameLogic::LoadLevel() {
    // The new attempt is neither open to the player nor won until its board says so.
    PassLevel::isLevelStart = false;
    PassLevel::isWinFlag = false;
    try {
        if (sGivenLevelText) {
            std::string text = std::move(*sGivenLevelText);
            sGivenLevelText.reset();
            LevelManager::LoadLevelData(true, text);
        } else {
            LevelManager::LoadLevelData(false, "");
        }
        return true;
    } catch (const std::exception& e) {
        Log::Write(LevelName() + " could not be loaded: " + e.what());
        return false;
    }
}

bool GameLogic::BuildBoard() {
    try {
        SceneManager::InitSceneInfo();
        GribSpawner::spawn->GribInit();
        TopSpawner::spawn->TopInit();
        if (!FirstFill()) return false;
        GribSpawner::spawn->CornerInit();
        EffectSpawner::spawn->EffectInit();
        return true;
    } catch (const std::exception& e) {
        Log::Write(LevelName() + " cannot be built: " + e.what());
        return false;
    }
}

bool GameLogic::FirstFill() {
    for (int attempt = 0; attempt < kMaxFillAttempts; ++attempt) {
        if (!CandySpawner::spawn->CandyInit()) return true;
    }
    // Starting anyway would leave the player an empty board that never fills.
    bUnplayable = true;
    Log::Write(LevelName() + " cannot be played: no starting board with a possible move in " +
               std::to_string(kMaxFillAttempts) + " attempts");
    return false;
}

void GameLogic::LayoutBoard() {
    const float cell = DataManager::CandySzie;
    const int width = BoardGrid::Width();
    const int height = BoardGrid::Height();
    const Camera& camera = Camera::main();
    const float viewHeight = 2 * camera.orthographicSize;
    const float viewWidth = viewHeight * Screen::width / Screen::height;
    const float boardWidth = width * cell + 2 * kFrame;
    const float boardHeight = height * cell + 2 * kFrame;
    const float roomWidth = viewWidth - 2 * kSideRoom;
    const float roomHeight = viewHeight - kTopRoom - kBottomRoom;
    const float scale = std::min({kMaxScale, roomWidth / boardWidth, roomHeight / boardHeight});

    // The centre of the room left between the overlays, and the board's centre in its own space.
    const Vector3 room{camera.position.x, camera.position.y + (kBottomRoom - kTopRoom) / 2, 0};
    const Vector3 centre{(width - 1) * cell / 2, (height - 1) * cell / 2, 0};
    BoardParent->localScale = {scale, scale, 1};
    BoardParent->localPosition = room - centre * scale;
    CandySpawner::spawn->ClipToBoard();
}
