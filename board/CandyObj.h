#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/Candy.h"
#include "board/OrientationType.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class CandyObjAnim;
class SkeletonAnimation;

// The scene object of one piece under CandySpawner::CandyParent. It carries the piece's record
// (`candy`), its picture (`render`, a child object so that the special looks can sit beside it)
// and a touch area of one cell for the finger test.
class CandyObj : public Behaviour {
  public:
    Candy candy;
    GameObject* render = nullptr;
    CandyObjAnim* candyObjAnim = nullptr;
    // Sub-pictures of the special looks and the hints; made when a look needs them.
    GameObject* skill_ballObj = nullptr;
    GameObject* CandyBombObj = nullptr;
    GameObject* candyJellyObj = nullptr;
    GameObject* Tips = nullptr;
    GameObject* CellTips = nullptr;
    // The direction the hint's arrow (Tips) points.
    OrientationType tipOrientation = OrientationType::NONE;

    int shape = 1;
    // Part index of a piece that covers two by two cells: 0 on its anchor cell, 1 to 3 elsewhere.
    int index = 0;
    std::string removeBySkillKey;
    // Reported to the targets already; a piece is reported once.
    bool isFly = false;

    void Awake() override;

    // A fresh record for the piece in (row, col) with the key's table values and its look.
    void InitCandyObj(int row, int col, const std::string& key, int iCreateSkillType,
                      const std::string& _index);
    // Takes the piece out of CandySpawner::CandyObjArray[x][y] and out of the finger test.
    void RemoveFromList(int x, int y);
    void DespawnCandy();
    // The swap move to a board position (local to CandyParent).
    void MoveTo(const Vector3& position);
    void MoveEnd();
    // Bounce toward the other piece's cell and back (a refused swap).
    void SetBackAnimation(CandyObj* other);
    // Bump toward a fence: 1 up, 2 down, 3 left, 4 right.
    void SetBackAnimation2(int direction);

    // Moves the piece to (row x, column y): the grid at once, then the picture with the fall type.
    void DropTo(int x, int y, int type, int type2);
    // The end of a fall: landing sound, then the bounce unless the piece stands in a door.
    void DropEnd();
    void PlayMoveEnd();
    void DropEndAnimChangeState(bool state);

    // Belts and tracks (CandyObjTransfer.cpp). Each takes the cell in the grid at once, then
    // moves the picture with no landing bounce.
    // One belt step to (row x, column y).
    void DropTo2(int x, int y);
    // The wrap-around of a belt into its first cell (x, y): first shown at the entry cell.
    void DropTo3(int x, int y);
    // Along a track to moveto (row, column) through the corner cells pos, iCount cells long.
    void DropTo5(const Vector2& moveto, const std::vector<Vector2>& pos, int iCount);
    // The piece is moving to (row x, column y): its cell in the grid changes now.
    void TakeCell(int x, int y);

    // Turns the piece into a special of the kind: its look, score, sound, hits and reports.
    void ChangeToSkill(SkillType skillType, bool isCheckNearbyRemove, bool isOver,
                       bool isAddtarget);
    // The boosters' variant: look, score, sound and report only; the state is left alone.
    void ChangeToSkill_daoju(SkillType skillType, bool isCheckNearbyRemove, bool isOver);
    // Fires the piece's special; true when the blast takes care of the piece's own removal.
    bool RemoveSkill();
    // The colour of the first plain candy, rows from 0 upward; -1 when the board has none.
    int GetRandType() const;

    // Removes the piece with all its consequences: sound, score, the hits on the items over and
    // under it, its next level, the barrier it lays, its special and the report to the targets.
    void Destroy();
    // The hits on the top item over the cell and on the ground and barrier under it; false when
    // the top item shields the piece, which then stays.
    bool checkNearbyRemove();
    // The staggered leaving of a destroyed piece.
    Routine IERemove();
    void HideTips();
    // The fences around the cell take the hit of the piece leaving it.
    void CheckRemoveTop();
    // A cake on a collection mark is collected at the end of a full match pass.
    void shouji();
    // --- The charging pieces (CandyObjCharge.cpp): the wheel, the colour collector and the two
    // kinds of launcher. ---

    // Charge segments 1 to 8 of a charging wheel (element n - 1 for segment n).
    std::array<bool, 8> isQingping{};
    // Per part of the wheel (0 to 3): the part already gave its charge this move.
    std::array<bool, 4> isQingpingList{};
    // The wheel is full and firing; it takes no more charge.
    bool isUseQP = false;
    int fsqCount = 0;
    bool isFSQReady = false;
    bool isFSQShooting = false;
    int jnfsqCount = 0;
    bool isJNFSQReady = false;
    bool isJNFSQShooting = false;
    // The candy is the target of a shot in flight; no other shot picks it.
    bool issuoding = false;
    // The timing of the piece's charge, fire and wheel animations; made for charging pieces.
    SkeletonAnimation* chargeAnim = nullptr;

    // A charge for the wheel from its part `index`; parts 1 to 3 hand it on to part 0.
    void qingPing(int index);
    // The wheel's part 0 for this part, or null when the cell holds none.
    CandyObj* QingPingAnchor();
    // The centre of a wheel's four cells, from its part 0's cell (row, col), in board space.
    static Vector3 QPCentre(int row, int col);
    // Full: waits for a board at rest, then the wheel fires its blast.
    Routine IEUseQP();
    // The colour-collecting piece passes a matched colour to the targets.
    void AddCandyFM(const std::string& key);
    // A colour collector gulps what it passed on; other pieces show nothing.
    void PlayMachineAdd();
    // Charges of the two kinds of launcher: 1 to 3, then ready to shoot.
    void AddCandyFSQ();
    void AddJNFSQ();
    // Wait for a board at rest, pick the targets and shoot.
    Routine IEFSQShoot();
    Routine IEJNFSQShoot();
    // One shot at the target: the projectile leaves, and on arrival a plain candy in the
    // target's cell turns "B".
    void FSQShoot(CandyObj* target);
    void FSQShootEnd(Ref<CandyObj> target, int row, int col);
    // One curved shot; on arrival a plain candy in the cell becomes a striped or T-shaped
    // special.
    void JNFSQShoot(CandyObj* target);
    void JNFSQShootEnd(Ref<CandyObj> target, int row, int col);
    // Plays the animation on the track and shows its look; `then` follows after `after` s.
    void PlayCharge(int track, const std::string& animation, bool loop);
    void PlayChargeThen(const std::string& animation, const std::string& then, float after);
    // The piece keeps the board from being idle: it moves, leaves, waits or shakes.
    bool IsBusy() const;
    // The piece moves, leaves (a removal that has not ended), waits or shakes: the board's
    // after-move phase and a rearrangement wait until no piece is so.
    bool IsStirring() const;
    // The cell the piece belongs to.
    int Row() const;
    int Col() const;

    // The picture for the piece's key and special kind.
    void SetLook();
    void SetTouchEnabled(bool enabled);

    // Jelly and colour-changing candies (CandyObjJelly.cpp).
    // Covers one of the neighbouring candies with jelly: type 1 from a jelly, 3 from a thick one.
    void Jelly(int type);
    // Thickens one of the neighbouring jelly pieces.
    void UpJelly();
    // A jelly machine covers one of its neighbouring candies with jelly.
    void JellyMachine();
    // The piece becomes jelly, keeping its scene object: 1 and 3 a jelly, 2 a thick jelly.
    void changetojelly(int type);
    // The neighbours below, above, left and right whose candy jelly may cover.
    std::vector<CandyObj*> getJelly() const;
    // The neighbours, in the same order, that hold a jelly not under a wooden box.
    std::vector<CandyObj*> getJellyCount() const;
    // A colour-changing candy takes another colour.
    void ChangeColorCandy();
    // A wooden box lies over the piece, which then takes no part in the jelly rules.
    bool UnderWoodenBox() const;
    // The piece is a jelly of either stage.
    bool IsJellyPiece() const;
    // The look a new piece starts with: the jelly picture for jelly, the sprite for the rest.
    void ShowJellyLook();
    // A jelly piece leaving the board: its picture gives way to the splash.
    void PlayJellyRemove();

  private:
    // The collecting, launching and charging pieces take a hit by their special type and stay.
    bool StaysWhenHit(const std::string& special);
    void PlayRemoveSound(const std::string& sound);
    void ShowMatchScore();
    void ResetLook();
    void ReplaceByNextLevel(const std::string& nextlevel);
    // A pie losing a slice on its way to `nextlevel` sends the slice off to its counter.
    void PlayPieSlice(const std::string& nextlevel);
    // The wheel's picture on part 0 and its segments; the other parts draw nothing.
    void SetChargeLook();
    Routine IEChargeStep(std::string then, float after, int step);
    // Bumped by each charge animation, so a later one overrides an earlier one's follow-up.
    int chargeStep = 0;
};
