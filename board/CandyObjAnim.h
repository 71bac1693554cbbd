#pragma once

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Tween.h"

class CandyObj;

// Direction of the last segment of a piece's last track move.
enum class MoveType { NONE, UP, DOWN, lEFT, RIGHT };

// The animation controller of one piece, on the piece's own object: the fall and swap tweens,
// the landing bounce, the shakes and the removal and forming looks. The rules read its flags
// (IsHighShaking, onShaking, IsFouronShaking) to know whether the piece may move or the board is
// idle; every motion is a tween of the runtime, so it runs the same headless and on screen.
class CandyObjAnim : public Behaviour {
  public:
    // Fall and swap speed factor.
    float speed = 4.0f;
    // Step of a staggered removal: a piece waits RemoveIndex x delayTime before it leaves.
    float delayTime = 0.05f;
    // A hold on the piece: while set it may not fall or pass a door. Only landings clear it.
    bool IsHighShaking = false;
    // One of the shakes CCChake or EndLine is running.
    bool onShaking = false;
    // The waiting jitter FourShake is running; the board is not idle meanwhile.
    bool IsFouronShaking = false;
    bool IsHighFall = false;
    MoveType mMoveType = MoveType::NONE;
    float fourShakeOffset = 0.04f;
    float fourShakeDur = 1.0f;

    // The running fall, so that its length can be read back.
    Tween dropTween;

    // The fall length class of a distance in board units: 1 below 1, up to 9 beyond 6.5.
    static int CheckFallGridNum(float d);
    // How long the motion of the fall type takes over the distance d.
    static float DropDuration(int type, float d);

    // One cell's travel at the current speed, less a frame's slack: the swap's length.
    float GetOneTime() const;
    // The fall to the board position pos (local to the piece's parent) with the fall type's
    // length and easing; the piece's DropEnd runs when it arrives.
    void IEDrop(const Vector3& pos, int type);
    // The ride along a track from oldPos through the path's points, count cells long; the
    // piece lands with the track nudge, and keeps the last segment's direction in mMoveType.
    void IEDrop2(const Vector3& oldPos, const std::vector<Vector3>& path, int count);
    // How long a ride of `count` cells along a track takes.
    float TrackDuration(int count) const;
    // The landing: bounce and match pass, or the track nudge for a piece that rode a track.
    void MoveEndStyle(bool movestate);
    // The nudge along the last track segment; the piece is idle after it.
    void RoundMoveEndStyle(bool movestate);
    void ResetHighFall() { IsHighFall = false; }

    // The swap move to a board position.
    void MoveTo(const Vector3& pos);
    // The picture goes to the target position and back with a scale pulse (a refused swap);
    // isSelect draws it above its neighbours meanwhile.
    Tween Exchange(const Vector3& cur, const Vector3& target, bool isSelect);
    // The same pulse with a short bump toward a side (1 up, 2 down, 3 left, 4 right): a fence.
    Tween Exchange2(const Vector3& cur, int type, bool isSelect);

    // The removal look; the piece leaves the grid and is despawned at its end.
    void PlayRemove();
    // The pulse of a piece that has just become a special.
    void Compose();
    // Jitters of a piece near a blast.
    void CCChake();
    void EndLine();
    void FourShake();
    void Shake2();
    // The wrapped blast: the pieces around startPos are pushed out and come back.
    void PlayBomb1(const Vector3& startPos, const std::vector<CandyObj*>& candies);
    // The charging wheel's double colour burst ("Play_Long"): it gathers, drops, bursts and
    // ends; the end sets off the wheel's blast.
    void QPDouble();
    void EndGatherQP();
    void EndColorQPDown();
    void EndExplodeQP();
    void EndColorQPEnd();

  private:
    CandyObj* owner = nullptr;

    CandyObj* Owner();
    GameObject* Picture();
    // Stops what the picture was doing and takes the piece out of the finger test for a move.
    void BeginMove();
    void Jitter(float offset, float step, int count, bool* flag);
    Tween Pulse(const Vector3& offset, float scale, bool isSelect);
    void PlayBounce();
    // A particle stage of the wheel's burst at the centre of its four cells.
    void PlayQPStage(const std::string& name, float life);
};
