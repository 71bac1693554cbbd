#pragma once

// When the board is still enough for the next thing to happen, in one place for the game, the
// scenario runner, the benchmark and the tests.
class BoardRest {
  public:
    // The game's test that the board is at rest (what PassLevel::isCanUseSkill answers): no
    // piece moving, marked, leaving or waiting, none held by a strong shake or moving out after a
    // removal and, with isCheckShake, none shaking; no top item jumping. An empty board is at
    // rest. A full charging wheel waits in its removal state for the board to rest, so it does
    // not count.
    static bool IsAtRest(bool isCheckShake);
    // The finger may act: no piece busy (CandyObj::IsBusy) and no wolf acting or due to act.
    static bool IsIdle();
    // A charging wheel or a launcher may act now: the board at rest, the level not won and no
    // rearrangement under way.
    static bool PiecesMayAct();
    // A launcher's shot is in flight, or a full launcher is about to shoot at the candies it
    // can aim at.
    static bool ShotsPending();
    // A full wheel is waiting to fire or firing, in a level not yet won.
    static bool WheelFiring();

    // The game scene's board is built and shown.
    static bool IsBuilt();
    // Built and settled: at rest (IsAtRest(true)) with every piece idle and still, no fall or
    // refill due, no swap being resolved, no after-move phase pending or running, no effect
    // holding the board, no shot pending and no wheel firing; or at rest on a board the
    // rearrangement could not repair, which stays closed for the rest of the attempt; and no
    // wolf acting or about to.
    static bool IsSettled();
    // Settled as above, leaving the wolf out: the moment it acts on.
    static bool MoveSettled();
    // Settled, the input would take a press now (GameLogic::TakesPress), and the match pass has
    // seen the board as it stands: a swap made now is taken.
    static bool AcceptsSwap();
};
