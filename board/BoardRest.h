#pragma once

// When the board is still enough for the next thing to happen, in one place for the game, the
// scenario runner, the benchmark and the tests.
class BoardRest {
  public:
    // The game's test that the board is at rest (what PassLevel::isCanUseSkill answers): no
    // piece moving, marked, leaving or waiting, none held by a strong shake or moving out after a
    // removal and, with isCheckShake, none shaking; no top item jumping. An empty board is at
    // rest.
    static bool IsAtRest(bool isCheckShake);
    // The finger may act: no piece busy (CandyObj::IsBusy) and no wolf skill acting.
    static bool IsIdle();

    // The game scene's board is built and shown.
    static bool IsBuilt();
    // Built and settled: at rest (IsAtRest(true)) with every piece idle and still, no fall or
    // refill due, no swap being resolved, no after-move phase pending or running and no effect
    // holding the board; or at rest on a board the rearrangement could not repair, which stays
    // closed for the rest of the attempt.
    static bool IsSettled();
    // Settled, and the input would take a swap now.
    static bool AcceptsSwap();
};
