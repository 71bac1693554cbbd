// The match finder's rules for the blockers: the pipe release and the fleas' jumps after a move.
#include <utility>
#include <vector>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/RemoveControlle.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "profile/SoundController.h"

namespace {

using Cell = std::pair<int, int>;

// The cells a pipe piece connects to: two for a two-way piece, one for an end, none for a piece
// that is not part of a pipe.
int PipeLinks(const std::string& key, int row, int col, Cell links[2]) {
    const Cell below{row - 1, col}, above{row + 1, col}, left{row, col - 1}, right{row, col + 1};
    auto two = [&](Cell a, Cell b) {
        links[0] = a;
        links[1] = b;
        return 2;
    };
    auto one = [&](Cell a) {
        links[0] = a;
        return 1;
    };
    if (key == "bgs1") return two(below, right);
    if (key == "bgs2") return two(below, left);
    if (key == "bgs3") return two(above, right);
    if (key == "bgs4") return two(above, left);
    if (key == "bgs9") return two(left, right);
    if (key == "bgs10") return two(above, below);
    if (key == "bgs5") return one(right);
    if (key == "bgs6") return one(left);
    if (key == "bgs7") return one(above);
    if (key == "bgs8") return one(below);
    return 0;
}

bool HasTop(const Cell& cell, const char* key) {
    const TopObj* top = BoardGrid::Top(cell.first, cell.second);
    return top && top->top.Key == key;
}

bool HasPipeLock(const Cell& cell) {
    return HasTop(cell, "bgdj1") || HasTop(cell, "bgdj2") || HasTop(cell, "bgdj3");
}

bool Listed(const std::vector<Cell>& path, const Cell& cell) {
    for (const Cell& entry : path)
        if (entry == cell) return true;
    return false;
}

bool HoldsPiece(const Cell& cell) {
    return BoardGrid::Piece(cell.first, cell.second) != nullptr;
}

// The cells of the pipe that starts at (row, col), in the order of its walk, into path.
void WalkPipe(int row, int col, std::vector<Cell>& path) {
    path.assign(1, {row, col});
    for (size_t i = 0; i < path.size(); ++i) {
        const auto [r, c] = path[i];
        const CandyObj* piece = BoardGrid::Piece(r, c);
        if (!piece) continue;
        Cell links[2];
        const int count = PipeLinks(piece->candy.Key, r, c, links);
        if (count == 1) {
            if (HoldsPiece(links[0]) && !Listed(path, links[0])) path.push_back(links[0]);
            continue;
        }
        if (count != 2) continue;
        const Cell& a = links[0];
        const Cell& b = links[1];
        if (i == 0) {
            // A pipe that starts beside its own end goes round the other way.
            if (HasTop(a, "topZ") && BoardGrid::Contains(b.first, b.second)) path.push_back(b);
            if (HasTop(b, "topZ") && BoardGrid::Contains(a.first, a.second)) path.push_back(a);
            continue;
        }
        if (HoldsPiece(a) && !Listed(path, a)) {
            path.push_back(a);
            if (HasTop(a, "topZ")) break;
        } else if (HoldsPiece(b) && !Listed(path, b)) {
            path.push_back(b);
            if (HasTop(b, "topZ")) break;
        }
    }
}

}  // namespace

void RemoveControlle::CheckHuaSuo(int row, int col) {
    // The board tick tests every pipe start each time, so the walk reuses its buffer.
    WalkPipe(row, col, lPipe);
    for (const Cell& cell : lPipe)
        if (HasPipeLock(cell)) return;
    TopSpawner* tops = TopSpawner::spawn;
    for (const auto& [r, c] : lPipe) {
        if (CandyObj* piece = BoardGrid::Piece(r, c)) piece->Destroy();
        const TopObj* end = BoardGrid::Top(r, c);
        if (tops && end && (end->top.Key == "topQ" || end->top.Key == "topZ"))
            tops->ClearCell(r, c, end);
    }
}

void RemoveControlle::_checkAction() {
    SoundController::PlayDoubleSonudLv();
    // Fleas that land during the round are new items and wait for the next move.
    std::vector<Ref<TopObj>> items;
    BoardGrid::ForEachTop([&items](TopObj* item) { items.push_back(item); });
    for (const Ref<TopObj>& item : items)
        if (TopObj* top = item.get()) top->jump();

    if (isJelly) GrowJelly();
    const bool jellyFound = SpreadJelly();
    RunJellyMachines(jellyFound);
    BoardGrid::ForEachPiece([](CandyObj* piece) { piece->ChangeColorCandy(); });
}
