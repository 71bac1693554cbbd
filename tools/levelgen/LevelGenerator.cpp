/*
 * Composes the board for one candidate of a planned level and turns it into a level record or file
 * text. Make seeds one GenRandom, derives a hardness from the plan, picks a shape and lets a Draft
 * put the mechanisms down one after another, each writing into shared layer grids and adding to a
 * shared target list. Later mechanisms see what earlier ones took, so the placement order decides
 * which cells are left. When one finds no room the draft is dropped and a new one begun with the
 * same dice running on. An added, removed or moved draw therefore changes whatever is drawn after
 * it. Moves and star scores join the picture only in Record.
 */
#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "level/LevelWriter.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/GenRandom.h"
#include "tools/levelgen/Mechanism.h"

namespace {

// A board uses the first five or six of these, so the order decides which colour is the rare one.
const std::vector<std::string> kColours = {"A", "B", "C", "D", "E", "F"};
// Shapes tried before a board goes without a mechanism that found no room.
constexpr int kShapeAttempts = 12;

// The board being composed: each layer's cells in the picture's shorthand, top row first.
class Draft {
  public:
    // The shape and the dice are held by reference and must outlive the draft; the dice are the
    // caller's own, so placing pieces moves on the stream that later attempts draw from.
    Draft(const BoardShape& shape, GenRandom& dice, double hardness, std::vector<std::string> spawn)
        : shape_(shape),
          dice_(dice),
          hardness_(hardness),
          spawn_(std::move(spawn)),
          w_(shape.Width()),
          h_(shape.Height()) {
        for (auto* layer : {&obj_, &sub_, &top_, &barrier_, &ice_})
            layer->assign(h_, std::vector<std::string>(w_, "."));
        // A cell starts as a random candy in the object layer, while a hole is marked in the sub
        // layer and leaves its object as ".", which keeps it from passing the tests for "@".
        for (int r = 0; r < h_; ++r)
            for (int c = 0; c < w_; ++c) {
                if (shape.Cell(r, c))
                    obj_[r][c] = "@";
                else
                    sub_[r][c] = "N";
            }
    }

    // Places the mechanism; false when the board had no room for any of it.
    bool Place(const std::string& mechanism) {
        // `now` ties references and `was` holds copies, so the comparison at the end sets the
        // layers as they are then against this snapshot. The sub layer is left out because no
        // placement writes to it.
        const auto now = std::tie(obj_, top_, barrier_, ice_);
        const auto was = std::tuple{obj_, top_, barrier_, ice_};
        const size_t targets = targets_.size();
        // The sum of the target values is needed beside their number: a mechanism that only raises
        // an existing target changes neither the layers nor the size of the list.
        const int counted = Counted();
        // The names must match those of the mechanism catalogue and of PlacementOrder; `at` throws
        // on a name that is not in this table.
        static const std::map<std::string, void (Draft::*)()> placements = {
            {"colours", &Draft::Colours},
            {"boxes", &Draft::Boxes},
            {"frosting", &Draft::Frosting},
            {"locks", &Draft::Locks},
            {"fleas", &Draft::Fleas},
            {"ice creams", &Draft::IceCreams},
            {"jelly", &Draft::Jelly},
            {"cookies", &Draft::Cookies},
            {"honey", &Draft::Honey},
            {"glass", &Draft::Glass},
            {"changing candies", &Draft::Changing},
            {"cakes", &Draft::Cakes},
            {"doors", &Draft::Doors},
            {"colour locks", &Draft::ColourLocks},
            {"coins", &Draft::Coins},
            {"pies", &Draft::Pies},
            {"stones", &Draft::Stones},
            {"big ice creams", &Draft::BigIceCreams},
        };
        (this->*placements.at(mechanism))();
        return now != was || targets_.size() != targets || Counted() != counted;
    }

    // A colour target when no mechanism brought a target.
    void EnsureTarget() {
        // Runs after the placements, since mechanisms such as "changing candies" and "doors" may
        // already have asked for colours themselves.
        if (targets_.empty()) Colours();
    }

    // Copies the layers out as text and leaves the picture's moves and scores for Record to fill
    // in.
    LevelPicture Picture() const {
        LevelPicture picture;
        picture.obj = Rows(obj_);
        picture.sub = Rows(sub_);
        picture.top = Rows(top_);
        picture.barrier = Rows(barrier_);
        picture.ice = Rows(ice_);
        picture.spawn = spawn_;
        picture.targets = targets_;
        return picture;
    }

  private:
    using Test = std::function<bool(int r, int c)>;

    int Counted() const {
        int count = 0;
        for (const auto& target : targets_) count += target.value;
        return count;
    }

    // Joins the cells of a row with single spaces, so {"@", ".", "Z"} becomes "@ . Z". No cell is
    // an empty string, which is why an empty row can stand for "first cell".
    static std::vector<std::string> Rows(const std::vector<std::vector<std::string>>& layer) {
        std::vector<std::string> rows;
        for (const auto& line : layer) {
            std::string row;
            for (const std::string& cell : line) row += (row.empty() ? "" : " ") + cell;
            rows.push_back(row);
        }
        return rows;
    }

    // On a board 9 wide column 0 mirrors to 8 and the middle column 4 to itself, a case the
    // callers must not count twice.
    int Mirror(int c) const { return w_ - 1 - c; }
    // A cell of the board holding a random candy and nothing over or under it.
    bool Plain(int r, int c) const {
        // This is what keeps mechanisms apart: once a placement has written to the object, top,
        // barrier or ice layer of a cell, later callers no longer find it plain.
        return shape_.Cell(r, c) && obj_[r][c] == "@" && top_[r][c] == "." &&
               barrier_[r][c] == "." && ice_[r][c] == ".";
    }
    bool PlainPair(int r, int c) const { return Plain(r, c) && Plain(r, Mirror(c)); }
    // How much of a mechanism: from `few` on the easiest levels to `many` on the hardest.
    int Amount(int few, int many) const {
        // Rounds to the nearest whole number, then shifts it by up to one either way, never below
        // `few` but possibly one above `many`. Amount(4, 12) at hardness 0.5 aims at 4 + int(4.5)
        // = 8 and gives 7 to 9; at hardness 1 it gives 11 to 13.
        const int aim = few + static_cast<int>((many - few) * hardness_ + 0.5);
        return std::max(few, aim + dice_.Between(-1, 1));
    }
    // Keeps one entry for each key by adding to an existing one, and ignores a count of zero so
    // that a mechanism without room leaves no target behind.
    void AddTarget(const std::string& key, int count) {
        if (count <= 0) return;
        for (auto& target : targets_)
            if (target.key == key) {
                target.value += count;
                return;
            }
        targets_.push_back({key, count});
    }

    // Cells (r, c) and their mirror images that pass `test`, drawn at random up to about
    // `count` cells in all, in rows from `top` to `bottom`.
    std::vector<std::pair<int, int>> Pairs(int count, int top, int bottom, const Test& test) {
        // Only the left half is walked, the middle column included, and a spot counts only when
        // its mirror image passes too. The board thus stays symmetric whatever is drawn.
        std::vector<std::pair<int, int>> spots;
        for (int r = std::max(0, top); r <= std::min(h_ - 1, bottom); ++r)
            for (int c = 0; c <= (w_ - 1) / 2; ++c)
                if (test(r, c) && test(r, Mirror(c))) spots.push_back({r, c});
        // A Fisher-Yates shuffle on the generator's own dice; the order std::shuffle gives may
        // differ between standard libraries.
        for (size_t i = spots.size(); i > 1; --i)
            std::swap(spots[i - 1], spots[dice_.Between(0, static_cast<int>(i) - 1)]);
        std::vector<std::pair<int, int>> cells;
        for (const auto& [r, c] : spots) {
            // The count is checked before a whole pair goes in, so the result can be one over: a
            // count of 5 met by pairs alone gives 6 cells. With too few spots it gives what there
            // is.
            if (static_cast<int>(cells.size()) >= count) break;
            cells.push_back({r, c});
            if (Mirror(c) != c) cells.push_back({r, Mirror(c)});
        }
        return cells;
    }
    std::vector<std::pair<int, int>> PlainPairs(int count, int top, int bottom) {
        return Pairs(count, top, bottom, [this](int r, int c) { return Plain(r, c); });
    }
    // A whole row's plain cells, or nothing when the row is not plain all along.
    std::vector<std::pair<int, int>> Band(int r, int inset) {
        // Cells that are not plain are skipped one by one, so a row with a hole still gives its
        // other cells. `inset` columns are left out at both ends: an inset of 1 on a width of 9
        // leaves columns 1 to 7.
        std::vector<std::pair<int, int>> cells;
        for (int c = inset; c < w_ - inset; ++c)
            if (Plain(r, c)) cells.push_back({r, c});
        return cells;
    }
    // Draws from the colours this board spawns, not from kColours, so the sixth colour turns up
    // only where it is in play.
    std::string SomeColour() {
        return spawn_[dice_.Between(0, static_cast<int>(spawn_.size()) - 1)];
    }

    void Colours() {
        // The hardness is tested first, so an easier board spends no draw on the chance.
        const int kinds = hardness_ > 0.35 && dice_.Chance(60) ? 2 : 1;
        std::vector<std::string> pool = spawn_;
        for (int i = 0; i < kinds; ++i) {
            const int pick = dice_.Between(0, static_cast<int>(pool.size()) - 1);
            // Whole-number steps from left to right: one kind keeps the amount as it is, two kinds
            // get about three quarters of it each. An amount of 30 becomes 15, then 45, then 22
            // for each of the two, 44 in all.
            AddTarget(pool[pick], Amount(18, 42) / kinds * (kinds == 2 ? 3 : 2) / 2);
            // The colour leaves the pool so that the second kind cannot be the same one.
            pool.erase(pool.begin() + pick);
        }
    }

    void Boxes() {
        const std::string key = hardness_ > 0.3 && dice_.Chance(50) ? "X2" : "X1";
        std::vector<std::pair<int, int>> cells;
        if (dice_.Chance(50)) {
            // On a height of 9 this draws rows 3 to 6, which keeps the band off the two lowest
            // rows.
            const int r = dice_.Between(h_ / 2 - 1, h_ - 3);
            cells = Band(r, dice_.Between(0, 1));
            if (hardness_ > 0.4) {
                // Harder boards get a second, shorter band with one row left free between the two.
                auto more = Band(r - 2, 2);
                cells.insert(cells.end(), more.begin(), more.end());
            }
        } else {
            cells = PlainPairs(Amount(4, 12), 2, h_ - 2);
        }
        for (const auto& [r, c] : cells) top_[r][c] = key;
        // The target is X1 even when the boxes placed are X2, and counts a box once for its cell.
        AddTarget("X1", static_cast<int>(cells.size()));
    }

    void Frosting() {
        const int rows = Amount(2, 4);
        int count = 0;
        const bool doubled = hardness_ > 0.3 && dice_.Chance(60);
        const bool bottom = dice_.Chance(60);
        for (int r = 0; r < h_; ++r)
            for (int c = 0; c < w_; ++c) {
                // Either the lowest `rows` rows or a block round the centre. Doubled coordinates
                // avoid half cells: with 3 rows on a 9 by 9 board, |2r - 8| <= 3 gives rows 3 to 5
                // and |2c - 8| <= 4 gives columns 2 to 6.
                const bool inside = bottom ? r >= h_ - rows
                                           : std::abs(2 * r - (h_ - 1)) <= rows &&
                                                 std::abs(2 * c - (w_ - 1)) <= rows + 1;
                // The top layer is not asked, so frosting may share a cell with a box or a lock;
                // cells holding ice or a placed piece are passed over.
                if (!inside || !shape_.Cell(r, c) || barrier_[r][c] != "." || ice_[r][c] != "." ||
                    (obj_[r][c] != "@" && obj_[r][c] != "."))
                    continue;
                // The thicker kind goes on the bottom row, or down the middle of the block: one
                // column on an odd width, two on an even one.
                const bool core =
                    doubled && (bottom ? r == h_ - 1 : std::abs(2 * c - (w_ - 1)) <= 1);
                barrier_[r][c] = core ? "BG2" : "BG1";
                ++count;
            }
        AddTarget("BG1", count);
    }

    void Locks() {
        // Leaves out the top and bottom rows.
        const auto cells = PlainPairs(Amount(6, 14), 1, h_ - 2);
        for (const auto& [r, c] : cells) top_[r][c] = "Z";
        AddTarget("Z", static_cast<int>(cells.size()));
    }

    void Fleas() {
        // Keeps to the upper part of the board, down to row h_ / 2.
        const auto cells = PlainPairs(Amount(4, 8), 0, h_ / 2);
        for (const auto& [r, c] : cells) top_[r][c] = "T";
        AddTarget("T", static_cast<int>(cells.size()));
    }

    // An ice cream of `key` (rows x columns) with its anchor at (r, c) and its mirror image.
    bool PutIce(const std::string& key, int rows, int cols, int r, int c,
                const std::string& cover) {
        // The whole rectangle must be plain before anything is written, so a refused call leaves
        // the board untouched.
        auto fits = [&](int r0, int c0) {
            for (int dr = 0; dr < rows; ++dr)
                for (int dc = 0; dc < cols; ++dc)
                    if (!Plain(r0 + dr, c0 + dc)) return false;
            return true;
        };
        // The left edge of the mirrored block, not the mirror of its anchor: width 9, 2 columns
        // and c = 1 give 6, so columns 1 and 2 answer to 6 and 7. When both edges are equal the
        // block sits in the centre and is placed once.
        const int mirror = w_ - c - cols;
        const bool single = mirror == c;
        // Two blocks closer than their own width would overlap: with width 9 and 2 columns, c = 3
        // mirrors to 4 and is refused.
        if (!fits(r, c) || !fits(r, mirror) || (!single && std::abs(mirror - c) < cols))
            return false;
        for (int anchor : single ? std::vector<int>{c} : std::vector<int>{c, mirror}) {
            int part = 0;
            for (int dr = 0; dr < rows; ++dr)
                for (int dc = 0; dc < cols; ++dc) {
                    // The first cell carries the bare key and the others a part number, row by
                    // row: a 2 by 2 ICE4 reads ICE4, ICE4:1, ICE4:2, ICE4:3.
                    ice_[r + dr][anchor + dc] = part ? key + ":" + std::to_string(part) : key;
                    barrier_[r + dr][anchor + dc] = cover;
                    ++part;
                }
            // Whatever its size, an ice cream counts as one toward the ICE1 target, and a mirrored
            // pair as two.
            AddTarget("ICE1", 1);
        }
        return true;
    }

    void IceCreams() {
        // Key, rows, columns. One kind is drawn for the whole board.
        static const std::vector<std::tuple<std::string, int, int>> kinds = {
            {"ICE1", 1, 1}, {"ICE2", 2, 1}, {"ICE3", 1, 2},
            {"ICE4", 2, 2}, {"ICE5", 3, 2}, {"ICE6", 2, 3}};
        const auto& [key, rows, cols] = kinds[dice_.Between(0, static_cast<int>(kinds.size()) - 1)];
        const std::string cover = hardness_ > 0.35 && dice_.Chance(50) ? "BG2" : "BG1";
        int placed = 0;
        // `want` counts successful calls of PutIce, and a call may place a mirrored pair, so 2 can
        // mean up to four ice creams. The limit of 40 attempts ends the search on a crowded board.
        const int want = Amount(1, 2);
        for (int attempt = 0; attempt < 40 && placed < want; ++attempt)
            placed += PutIce(key, rows, cols, dice_.Between(h_ / 2 - 1, h_ - rows),
                             dice_.Between(0, (w_ - cols) / 2), cover);
    }

    void BigIceCreams() {
        // The other way round when the first does not fit the board.
        const bool first = dice_.Chance(50);
        for (const bool upright : {first, !first})
            if (PutBigIceCreams(upright)) return;
    }

    bool PutBigIceCreams(bool upright) {
        const std::string key = upright ? "ICE9" : "ICE10";
        const int rows = upright ? 4 : 3, cols = upright ? 3 : 4;
        const int want = hardness_ > 0.3 ? 2 : 1;
        for (int attempt = 0; attempt < 40; ++attempt) {
            // A single one is centred when the free columns split evenly; otherwise a mirrored
            // pair is tried, even when `want` is 1. The range keeps the pair apart: width 9 with 3
            // columns allows c = 0 or 1, mirrored to 6 or 5. On a board too narrow for two, c is 0
            // and PutIce refuses the overlap.
            const int c = want == 1 && (w_ - cols) % 2 == 0
                              ? (w_ - cols) / 2
                              : dice_.Between(0, std::max(0, (w_ - 2 * cols) / 2));
            if (PutIce(key, rows, cols, dice_.Between(h_ / 2 - 1, h_ - rows), c, "BG1"))
                return true;
        }
        return false;
    }

    void Jelly() {
        std::vector<std::pair<int, int>> cells;
        if (dice_.Chance(50)) {
            // One to three rows above the bottom row, with the edge columns left free.
            cells = Band(h_ - 1 - dice_.Between(1, 3), 1);
        } else {
            cells = PlainPairs(Amount(4, 10), 2, h_ - 1);
        }
        const bool thick = hardness_ > 0.35;
        int i = 0;
        // On harder boards the first cell and each third one after it are thick; all of them count
        // once toward GD.
        for (const auto& [r, c] : cells) obj_[r][c] = thick && (i++ % 3 == 0) ? "GD2" : "GD";
        AddTarget("GD", static_cast<int>(cells.size()));
    }

    void Cookies() {
        // Looser than Plain: a cookie may lie under something in the top layer, except the "S"
        // marks that Cakes sets.
        const auto cells = Pairs(Amount(6, 14), 1, h_ - 1, [this](int r, int c) {
            return shape_.Cell(r, c) && barrier_[r][c] == "." && ice_[r][c] == "." &&
                   (obj_[r][c] == "@") && top_[r][c] != "S";
        });
        for (const auto& [r, c] : cells) barrier_[r][c] = "CO1";
        AddTarget("CO1", static_cast<int>(cells.size()));
    }

    void Honey() {
        const int mid = h_ / 2;
        // The three middle rows: 3 to 5 on a height of 9.
        const auto cells = PlainPairs(Amount(6, 12), mid - 1, mid + 1);
        for (const auto& [r, c] : cells) top_[r][c] = "HN";
        AddTarget("HN", static_cast<int>(cells.size()));
    }

    void Glass() {
        const int r = dice_.Between(1, h_ - 2);
        auto cells = Band(r, 0);
        // The second, shorter row lies on the side toward the middle, so it stays on the board: on
        // a height of 9, row 1 takes row 2 and row 7 takes row 6.
        auto more = Band(r + (r < h_ / 2 ? 1 : -1), 1);
        cells.insert(cells.end(), more.begin(), more.end());
        for (const auto& [row, c] : cells) top_[row][c] = "GL";
        AddTarget("GL", static_cast<int>(cells.size()));
    }

    void Changing() {
        const auto cells = PlainPairs(Amount(4, 10), 1, h_ - 1);
        for (const auto& [r, c] : cells) obj_[r][c] = SomeColour() + "_B";
        // Changing candies bring no target of their own, so a colour target is certain when there
        // is none yet and a matter of chance otherwise.
        if (targets_.empty() || dice_.Chance(50)) Colours();
    }

    void Cakes() {
        // Marks on the lowest cell of each column, where the cakes fall to.
        for (int c = 0; c < w_; ++c) {
            // Climbs past the holes under a column. The mark goes only on a plain candy with a
            // free top layer, and from then on keeps later pieces off that cell.
            int r = h_ - 1;
            while (r >= 0 && !shape_.Cell(r, c)) --r;
            if (r >= 0 && top_[r][c] == "." && obj_[r][c] == "@") top_[r][c] = "S";
        }
        // A count of 1 gives a single cake in the middle column or a mirrored pair, in the two top
        // rows.
        const auto cells = Pairs(1, 0, 1, [this](int r, int c) { return Plain(r, c); });
        for (const auto& [r, c] : cells) obj_[r][c] = "DG";
        // Harder boards ask for one cake more than the board starts with.
        AddTarget("DG", static_cast<int>(cells.size()) + (hardness_ > 0.3 ? 1 : 0));
    }

    void Doors() {
        const int gap = shape_.gapRow;
        int pair = 0;
        for (int c = 0; c < w_; ++c) {
            // Only columns with a cell on both sides of the gap get a door. Entrance and exit
            // share a number, which ties I:1 above the gap to O:1 below it. The top layer is
            // written without a look at what is there, so doors have to be placed first.
            if (!shape_.Cell(gap - 1, c) || !shape_.Cell(gap + 1, c)) continue;
            ++pair;
            top_[gap - 1][c] = "I:" + std::to_string(pair);
            top_[gap + 1][c] = "O:" + std::to_string(pair);
        }
        if (targets_.empty()) Colours();
    }

    void ColourLocks() {
        // One colour for all the locks of the call, because the target key names that colour.
        const std::string colour = SomeColour();
        const auto cells = PlainPairs(Amount(6, 12), 2, h_ - 1);
        for (const auto& [r, c] : cells) obj_[r][c] = "L" + colour;
        AddTarget("L" + colour, static_cast<int>(cells.size()));
    }

    void Coins() {
        const auto cells = PlainPairs(Amount(4, 8), 0, 2);
        for (const auto& [r, c] : cells) obj_[r][c] = "CHO";
        // Coins never come in with the refill: the target is the coins of the start.
        AddTarget("CHO", static_cast<int>(cells.size()));
    }

    void Pies() {
        const auto cells = PlainPairs(Amount(2, 4), h_ / 2 - 1, h_ - 2);
        // The pieces are written as PIE4 but counted under the target key PIE1, one for each pie.
        for (const auto& [r, c] : cells) obj_[r][c] = "PIE4";
        AddTarget("PIE1", static_cast<int>(cells.size()));
    }

    void Stones() {
        const auto cells = PlainPairs(Amount(4, 8), 1, h_ - 2);
        for (const auto& [r, c] : cells) obj_[r][c] = "ST";
        AddTarget("ST", static_cast<int>(cells.size()));
    }

    const BoardShape& shape_;
    GenRandom& dice_;
    double hardness_;
    std::vector<std::string> spawn_;
    int w_, h_;
    std::vector<std::vector<std::string>> obj_, sub_, top_, barrier_, ice_;
    std::vector<LevelManager::LevelObject> targets_;
};

bool NeedsRooms(const std::vector<std::string>& mechanisms) {
    for (const std::string& name : mechanisms)
        if (Mechanism::Named(name).needsRooms) return true;
    return false;
}

const BoardShape& ShapeFor(const LevelSchedule::Plan& plan, GenRandom& dice) {
    const bool rooms = NeedsRooms(plan.mechanisms);
    std::vector<const BoardShape*> fitting;
    for (const BoardShape& shape : BoardShape::Library()) {
        // Shapes with two rooms are used exactly when a mechanism needs them, so a gap never turns
        // up on a board without one that does.
        if ((shape.gapRow >= 0) != rooms) continue;
        // Easy levels get the roomier boards.
        if (plan.role != LevelSchedule::Role::Hard && plan.role != LevelSchedule::Role::Climb &&
            shape.Cells() < 56)
            continue;
        fitting.push_back(&shape);
    }
    // At least one shape must fit each kind of plan: with an empty list, Between would take a
    // remainder by zero.
    return *fitting[dice.Between(0, static_cast<int>(fitting.size()) - 1)];
}

// Mechanisms that bring pieces go before those that lie over or under them, the doors first
// of all: each takes the cells still plain.
int PlacementOrder(const std::string& name) {
    // A name missing here sorts behind all the others. A new mechanism needs its place in this
    // list as well as in the table in Draft::Place.
    static const std::vector<std::string> order = {
        "doors", "big ice creams", "ice creams",       "cakes",  "pies",  "stones", "jelly",
        "coins", "colour locks",   "changing candies", "boxes",  "locks", "fleas",  "honey",
        "glass", "frosting",       "cookies",          "colours"};
    return static_cast<int>(std::find(order.begin(), order.end(), name) - order.begin());
}

}  // namespace

GeneratedLevel LevelGenerator::Make(const LevelSchedule::Plan& plan, uint64_t seed, int candidate) {
    GenRandom dice{static_cast<uint64_t>(plan.level), seed, static_cast<uint64_t>(candidate)};
    // Turns the aimed win rate into 0 to 1: an aim of 0.97 or more gives 0, 0.66 gives 0.5, and
    // 0.35 or less gives 1.
    double hardness = std::clamp((0.97 - plan.band.aim) / 0.62, 0.0, 1.0);
    // Light candidates stay at 0.4 or below, which also rules out the extras that need a hardness
    // above 0.4.
    if (candidate >= LevelGenerator::kLightFrom) hardness *= 0.4;
    const bool easy = plan.role == LevelSchedule::Role::Breather ||
                      plan.role == LevelSchedule::Role::Introduction;
    // A sorted copy: the plan's own list keeps its order and goes into the result as it is.
    std::vector<std::string> order = plan.mechanisms;
    std::sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        return PlacementOrder(a) < PlacementOrder(b);
    });
    GeneratedLevel made;
    made.level = plan.level;
    made.candidate = candidate;
    made.mechanisms = plan.mechanisms;
    // A board with no room for one of the mechanisms is drawn again on another shape.
    for (int attempt = 0;; ++attempt) {
        const BoardShape& shape = ShapeFor(plan, dice);
        // The sixth colour is for boards with at most two mechanisms that are not meant to be
        // easy; at hardness 0.5 its chance is 45 in a hundred.
        const int colours =
            !easy && plan.mechanisms.size() <= 2 && dice.Chance(20 + 50 * hardness) ? 6 : 5;
        std::vector<std::string> spawn(kColours.begin(), kColours.begin() + colours);
        Draft draft(shape, dice, hardness, spawn);
        bool whole = true;
        // Place stands before `whole` so that it still runs after a failure. The last attempt is
        // kept as it is and needs its remaining mechanisms placed too.
        for (const std::string& mechanism : order) whole = draft.Place(mechanism) && whole;
        // Attempts 0 to 11 may be thrown away; attempt 12 is taken even when something found no
        // room.
        if (!whole && attempt < kShapeAttempts) continue;
        draft.EnsureTarget();
        made.shape = shape.name;
        made.picture = draft.Picture();
        return made;
    }
}

// Level 51 gives lv51_1.txt and lv51.txt, level 101 only lv101.txt. The tuner cuts the level's
// name back out of these, so it relies on the two-letter prefix and the four-letter ending.
std::vector<std::string> LevelGenerator::FileNames(int level) {
    const std::string n = std::to_string(level);
    if (level <= 100) return {"lv" + n + "_1.txt", "lv" + n + ".txt"};
    return {"lv" + n + ".txt"};
}

LevelRecord GeneratedLevel::Record(const std::string& name, int moves,
                                   const std::array<int, 3>& stars) const {
    // Works on a copy, so one candidate can be written again with other moves and scores.
    LevelPicture board = picture;
    board.moves = moves;
    board.scores = stars;
    LevelRecord record = board.Record();
    record.LevelName = name;
    record.ObjTargetPeople.clear();
    const auto& animals = LevelReader::PeopleNames();
    // One animal for each target, numbered from "1". Starting at the level number shifts the
    // choice from level to level, and the remainder wraps it round the list of names.
    for (size_t i = 0; i < record.ObjTarget.size(); ++i)
        record.ObjTargetPeople.push_back(
            {std::to_string(i + 1),
             LevelReader::PeopleTypeForName(animals[(level + i) % animals.size()])});
    return record;
}

std::string GeneratedLevel::FileText(const std::string& name, int moves,
                                     const std::array<int, 3>& stars) const {
    return LevelWriter::Write(Record(name, moves, stars));
}
