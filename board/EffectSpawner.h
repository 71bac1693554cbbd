#pragma once

#include <string>

#include "board/OrientationType.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StaticInstance.h"

class CandyObj;

// The board's effects: particles, flights and score bubbles that remove themselves. One per game
// scene, reached as `spawn`.
class EffectSpawner : public Behaviour {
  public:
    static inline EffectSpawner* spawn = nullptr;

    // Parent of the effects, in board space above the pieces.
    GameObject* EffectParent = nullptr;

    void EffectInit();

    // Removal particles of a piece of the type; "pie_1" for pies, "pic_candy" for candies.
    void PlayRemoveEffect(int row, int col, int type, float removetime);
    // The pop "add" at the cell.
    void PlayPop(int row, int col, int type);
    // The flash "add" of a special being formed.
    void PlayCompose(CandyObj* obj, int row, int col);
    // The explosion circle "add", or "add_big" for type 2; gone after 1.2 s.
    void PlayExplodeCircle(int row, int col, int type);
    // A line specials' sweep: "h" along the row, "v" the column, "x" both diagonals; "aoe",
    // "l_x" and "l_s" for the area blasts.
    void PlayImpulse(int row, int col, const std::string& name);
    // A colour bomb stage ("ColorStart", "ColorTop", "CC" ...) at the cell for dur seconds.
    void PlayParticularParticle(const std::string& name, int row, int col, float dur, int type);
    // The ring of two colour bombs, playing "static".
    void PlayCCRound(int row, int col);
    // A door flash: kind 2 the exit (0.3 up), kind 1 the entrance (0.3 down); gone after 1 s.
    void PlayDoorEffect(int row, int col, int kind);
    // A blocker's break picture "Img/effect/" + name at a board position: it swells and fades
    // over life seconds, then goes.
    void PlayBreak(const std::string& name, const Vector3& position, float size, float life);
    // The break of a barrier of look `type` at the cell; gone after 1.0 s.
    void PlayBarrierRemoveEffect(int row, int col, int type);
    // The hint on one candy of a found move: a glowing frame pulsing round it and, on the candy
    // that must move, an arrow nudging the way it goes. Stays until the candy's tips are hidden.
    void CandyTip(CandyObj* candy, OrientationType orientation);
    // Adds the points and, 0.25 s later, shows them at the cell in the type's colour.
    void CreateScoreBubble(int row, int col, int score, int type);
    // The jelly splash of a jelly piece leaving the cell; gone after 1.5 s.
    void PlayJellyFX(int row, int col);
    // The colour-change flash at the cell, in front of the other effects; gone after 2.0 s.
    void PlaybianseFX(int row, int col);
    // A drop of jelly flying from one cell to another on a low arc; gone after 1.0 s.
    void FlyJelly(int fromRow, int fromCol, int toRow, int toCol);
    // A slice leaving the pie anchored at the cell: "pie_1" to "pie_3" as the slices go (lost
    // counts slices gone, 1 to 3), flying over the board to `to` (the pie's target counter, or
    // the top of the screen) and fading; gone after 0.8 s.
    void PieAnimation(int row, int col, int lost, const Vector3& to);

  private:
    // A picture "Img/effect/" + name at a board position that removes itself after life s.
    GameObject* Spawn(const std::string& name, const Vector3& position, float size, float life);
    void ShowDigits(GameObject* bubble, int score, int type);
    StaticInstance<EffectSpawner> instance_{spawn, this, "EffectSpawner"};
};
