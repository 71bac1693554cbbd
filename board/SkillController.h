#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "level/SkillType.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/StaticInstance.h"

class CandyObj;

// The blasts of the special candies: which cells each kind clears, in which order and with what
// delay, the colour bomb's timed routine and the double bomb's rings, and whether a blast lays
// "PDB" barriers as it goes. One per game scene, reached as `Controlle`.
class SkillController : public Behaviour {
  public:
    static inline SkillController* Controlle = nullptr;

    // Sets off the special the piece carries; true when the blast takes care of the piece's own
    // removal (a colour bomb's timed routine).
    bool FireSkill(CandyObj* obj);

    // The piece in the cell may be taken by a special's area.
    bool CheckRemove(int row, int col) const;
    // A blast passing a cell whose piece it cannot take lowers a pipe lock lying there.
    void HitPipeLock(int row, int col) const;
    // The piece can take a barrier when a blast passes it: a plain colour, no protecting top.
    bool isCanLaying(const CandyObj* obj) const;
    // A "PDB" barrier lies under the piece or under a piece of one of its two lines.
    bool isCanLaying1(const CandyObj* obj, const std::vector<CandyObj*>& lCol,
                      const std::vector<CandyObj*>& lRow) const;
    // A "PDB" barrier lies in the cell.
    bool HasLayingBarrier(int row, int col) const;
    // Lays a "PDB" barrier in the cell unless it holds a barrier already.
    void LayBarrier(int row, int col);

    // Row x, outward from column y to both edges; type -1 takes the colour of the special's cell.
    void PDestroyRow(int x, int y, int type, bool isPlayEffect, bool islaying, bool showscore);
    void PDestroyCollumn(int x, int y, int type, bool isPlayEffect, bool islaying, bool showscore);
    // The four diagonal rays from the cell to the board edges.
    void PDestroyT(int row, int col, int type, bool islaying, bool showscore);
    // Three rows, three columns, or three rows and then three columns, after an enlarged look.
    void PDestroy3H(int row, int col, int type, bool islaying);
    void PDestroy3V(int row, int col, int type, bool islaying);
    void PDestroy3HV(int row, int col, int type, bool islaying);
    // The wrapped blast: the 3 x 3 block at once, the 5 x 5 block shakes.
    void PDestroyL(int row, int col, int type, bool islaying);
    void PDestroySmallX(int row, int col, int type, bool islaying);
    void PDestroyCL(int row, int col, int type, bool islaying);
    // The colour bomb: lights to every candy of the colour, then all of them go, then the bomb.
    Routine PDestroyC(int row, int col, int type, SkillType skillType, bool islaying);
    // Two colour bombs: every piece within 9 cells, ring by ring, no special firing.
    void PDestroyCC(int row, int col, bool islaying);
    // The look of two colour bombs gathering before PDestroyCC.
    void CCEffect(int row, int col);
    // A full charging wheel fires from its part 0 in (row, col): the glow at the centre of its
    // four cells, then its burst, whose end starts PDestroyQP.
    void QPEffect(int row, int col);
    // The wheel's blast: ten rings of growing rectangles round its cells, the outer ones later;
    // then its score and its four cells cleared.
    void PDestroyQP(int row, int col, bool islaying);
    // Ring k of the blast; returns its points.
    int _PDestroyQP(int row, int col, int k, bool islaying);

    // The colour bomb's waits before its lights and before its clear, the lights' flight
    // (one ring further takes one step longer) and its reach in rows and columns.
    static constexpr double kColourStartWait = 1.6;
    static constexpr double kColourClearWait = 1.2;
    static constexpr float kLightTime = 0.5f;
    static constexpr float kLightRingStep = 0.08f;
    static constexpr int kColourReach = 9;

  private:
    // A step from a cell to the next one along a ray, or to a cell of a block.
    struct Step {
        int dr, dc;
    };

    // The blast's colour: type, or the colour of the special's cell when type is -1.
    int ColourOf(int row, int col, int type) const;
    void DestroyOwnCell(int row, int col, bool islaying);
    // "line_blast" and, when impulse is set, the sweep's look at the cell.
    void PlayLineBlast(int row, int col, const char* impulse);
    // The special's own cell, then each ray outward; the hits go and their points show.
    void Sweep(int row, int col, int type, bool islaying, bool showscore,
               std::span<const Step> rays);
    // From the cell in one direction to the edge; the k-th piece taken gets RemoveIndex k.
    void WalkRay(int row, int col, int dr, int dc, bool islaying,
                 std::vector<CandyObj*>& out) const;
    // Removes the pieces of a line or ray, each scoring at once; returns their sum.
    int DisposeLine(const std::vector<CandyObj*>& list, int type);
    // Removes the idle pieces of an area blast, each scoring at once; returns their sum.
    int DisposeCandiesL(const std::vector<CandyObj*>& list, int type);
    // The four diagonal neighbours or the eight cells: the k-th piece found gets k.
    void TakeCells(int row, int col, std::span<const Step> cells, int type, bool islaying);
    void ShakeRing(int row, int col);
    void ShowScore(int row, int col, int points, int type);
    // The enlarged special picture; input waits until it is full size, then `then` runs.
    void Enlarge(int row, int col, const std::string& picture, std::function<void()> then);
    std::string SpecialPicture(int type, const char* suffix) const;
    void SendLights(int row, int col, int type, SkillType skillType);
    void SendLight(CandyObj* target, const Vector3& from, float time, int type,
                   SkillType skillType);
    void OnLightArrived(CandyObj* target, int type, SkillType skillType);
    void ClearColour(int row, int col, int type, SkillType skillType, bool islaying);
    StaticInstance<SkillController> instance_{Controlle, this, "SkillController"};
};
