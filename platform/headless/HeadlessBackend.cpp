/*
 * Switches the engine to run without window, sound device or renderer, recording sounds instead.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/runtime/Audio.h"
#include "platform/runtime/Engine.h"

void HeadlessBackend::Install() {
    Audio::SetDevice(nullptr);
    Audio::SetRecording(true);
    Engine::SetInputPump([] { return true; });
    Engine::SetRenderer(nullptr);
}
