#include "app/Commands.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scenes.h"

void OpenLevel(int level) {
    Log::Write("level " + std::to_string(level) + ": level play is not available yet");
    Scenes::LoadNow("MainScene");
}
