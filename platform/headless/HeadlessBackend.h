#pragma once

// The backend without window or sound device: input comes only from scripted calls on Input,
// nothing plays (the sounds asked for are recorded, see Audio::TakeRecorded), and Engine::Step runs
// frames back to back without sleeping. Drawing is optional: a HeadlessRenderer set on the engine,
// or drawn on demand.
class HeadlessBackend {
  public:
    // Makes the engine headless: no event source, no audio device (recording instead), no
    // renderer.
    static void Install();
};
