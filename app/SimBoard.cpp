#include "app/SimBoard.h"

#include "board/BarrierObj.h"
#include "board/BeltObj.h"
#include "board/CandyObj.h"
#include "board/CandyObjAnim.h"
#include "board/CandySpawner.h"
#include "board/CellObj.h"
#include "board/DropController.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/IceCreamObj.h"
#include "board/RemoveControlle.h"
#include "board/TopObj.h"
#include "board/TopSpawner.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Camera.h"
#include "play/PassLevel.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

const char* SkillName(SkillType kind) {
    switch (kind) {
        case SkillType::NONE:
            return "NONE";
        case SkillType::F_SKILL:
            return "F_SKILL";
        case SkillType::H_SKILL:
            return "H_SKILL";
        case SkillType::V_SKILL:
            return "V_SKILL";
        case SkillType::CROSS_SKILL:
            return "CROSS_SKILL";
        case SkillType::RANDOM_C_H_V_SKILL:
            return "RANDOM_C_H_V_SKILL";
        case SkillType::METER_SKILL:
            return "METER_SKILL";
        case SkillType::H3_SKILL:
            return "H3_SKILL";
        case SkillType::V3_SKILL:
            return "V3_SKILL";
        case SkillType::L_SKILL:
            return "L_SKILL";
        case SkillType::T_SKILL:
            return "T_SKILL";
        case SkillType::CROSS_H3_SKILL:
            return "CROSS_H3_SKILL";
        case SkillType::T_C_SKILL:
            return "T_C_SKILL";
        case SkillType::L_C_SKILL:
            return "L_C_SKILL";
        case SkillType::X_5_SKILL:
            return "X_5_SKILL";
        case SkillType::C_5_SKILL:
            return "C_5_SKILL";
        case SkillType::C_C_SKILL:
            return "C_C_SKILL";
        case SkillType::C_SKILL:
            return "C_SKILL";
    }
    return "?";
}

template <class T>
T* At(const std::vector<std::vector<Ref<T>>>& grid, int row, int col) {
    if (row < 0 || row >= static_cast<int>(grid.size())) return nullptr;
    const auto& line = grid[row];
    if (col < 0 || col >= static_cast<int>(line.size())) return nullptr;
    return line[col].get();
}

CandyObj* PieceAt(int row, int col) {
    return At(CandySpawner::spawn->CandyObjArray, row, col);
}

std::string ObjCell(int row, int col) {
    if (!GribSpawner::spawn->HasCell(row, col)) return "#";
    const CandyObj* piece = PieceAt(row, col);
    if (!piece) return ".";
    if (piece->candy.skillType == SkillType::NONE) return piece->candy.Key;
    return piece->candy.Key + "+" + SkillName(piece->candy.skillType);
}

std::string TopCell(int row, int col) {
    const TopObj* top = TopSpawner::spawn->GetTop(row, col);
    if (!top) return ".";
    if (top->top.Key.find("SZ") == std::string::npos) return top->top.Key;
    std::string sides = ":";
    for (bool fence : {top->top1, top->top2, top->top3, top->top4}) sides += fence ? '1' : '0';
    return top->top.Key + sides;
}

std::string BarrierCell(int row, int col) {
    const BarrierObj* barrier = At(GribSpawner::spawn->BarrierArray, row, col);
    return barrier ? barrier->barrier.Key : ".";
}

std::string IceCell(int row, int col) {
    const IceCreamObj* ice = At(GribSpawner::spawn->IceArray, row, col);
    return ice ? ice->iceCream.Key : ".";
}

std::string TransferCell(int row, int col) {
    const BeltObj* belt = At(GribSpawner::spawn->BeltArray, row, col);
    return belt ? belt->belt.Key : ".";
}

// A hole has no cell object; its ground key is still the level's.
std::string SubCell(int row, int col) {
    if (const CellObj* cell = At(GribSpawner::spawn->CellObjArray, row, col)) return cell->Key;
    return LevelManager::GetSubKeyByID(LevelManager::sub[row][col]);
}

using CellText = std::string (*)(int, int);

const std::vector<std::pair<std::string, CellText>>& Layers() {
    static const std::vector<std::pair<std::string, CellText>> layers = {
        {"obj", ObjCell}, {"top", TopCell},           {"barrier", BarrierCell},
        {"ice", IceCell}, {"transfer", TransferCell}, {"sub", SubCell},
    };
    return layers;
}

bool PieceAtRest(const CandyObj& piece) {
    if (piece.candy.State != CandyState::NONE || piece.candy.isShake) return false;
    const CandyObjAnim* anim = piece.candyObjAnim;
    return !anim || (!anim->onShaking && !anim->IsFouronShaking);
}

// An empty cell that ordinary falling or the refill would fill.
bool FallDue(int row, int col) {
    DropController* drop = DropController::Controlle;
    return drop && GribSpawner::spawn->HasCell(row, col) && !PieceAt(row, col) &&
           drop->checkcanSupplement(row, col);
}

bool AfterMovePending() {
    const DropController* drop = DropController::Controlle;
    return drop && (drop->isUserTransfer || drop->nowUserTransfer);
}

}  // namespace

const std::vector<std::string>& SimBoard::LayerNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& layer : Layers()) out.push_back(layer.first);
        return out;
    }();
    return names;
}

bool SimBoard::Exists() {
    return GameLogic::action && GameLogic::action->GameReday && CandySpawner::spawn &&
           GribSpawner::spawn && TopSpawner::spawn && !CandySpawner::spawn->CandyObjArray.empty();
}

int SimBoard::Width() {
    return LevelManager::GribVisibleSize.width;
}

int SimBoard::Height() {
    return LevelManager::GribVisibleSize.height;
}

bool SimBoard::Contains(int row, int col) {
    return row >= 0 && col >= 0 && row < Height() && col < Width();
}

bool SimBoard::IsAtRest() {
    if (!Exists()) return false;
    const GameLogic& logic = *GameLogic::action;
    if (logic.mGameState != GameState::NONE || logic.isUserMove || logic.isChange) return false;
    if (RemoveControlle::Controlle && RemoveControlle::Controlle->isChange) return false;
    if (AfterMovePending() || PassLevel::isRestChange || DataManager::bSkillIng) return false;
    for (int row = 0; row < Height(); ++row) {
        for (int col = 0; col < Width(); ++col) {
            const CandyObj* piece = PieceAt(row, col);
            if (piece ? !PieceAtRest(*piece) : FallDue(row, col)) return false;
        }
    }
    return true;
}

bool SimBoard::AcceptsSwap() {
    if (!IsAtRest()) return false;
    const GameLogic& logic = *GameLogic::action;
    return logic.isTouch && PassLevel::isLevelStart && PassLevel::isStartGame &&
           PassLevel::isLevelSwitch && !PassLevel::isWinFlag && !PassLevel::isWolfSkill &&
           !DataManager::bplayGameSkill && !DataManager::bGameingOpenUI && UI::GetUICount() == 0;
}

std::optional<std::vector<std::string>> SimBoard::Dump(const std::string& layer) {
    for (const auto& [name, cell] : Layers()) {
        if (name != layer) continue;
        std::vector<std::string> lines;
        for (int row = Height() - 1; row >= 0; --row) {
            std::string line;
            for (int col = 0; col < Width(); ++col) {
                if (col) line += ' ';
                line += cell(row, col);
            }
            lines.push_back(line);
        }
        return lines;
    }
    return std::nullopt;
}

std::string SimBoard::StateJson() {
    std::string panels, dialogs;
    for (UIPanelType type : UI::OpenPanelTypes())
        panels += (panels.empty() ? "\"" : ",\"") + UIPanelTypeName(type) + "\"";
    for (EnumUIType type : UIManager::OpenUITypes())
        dialogs += (dialogs.empty() ? "\"" : ",\"") + EnumUITypeName(type) + "\"";
    return "{\"moves\":" + std::to_string(LevelManager::iNowMove) + ",\"panels\":[" + panels +
           "],\"dialogs\":[" + dialogs + "]}";
}

Vector3 SimBoard::CellScreenPoint(int row, int col) {
    const Vector3 local = DataManager::GetPositionByRowCol(row, col);
    const Vector3 world = CandySpawner::spawn->CandyParent->TransformPoint(local);
    return Camera::main().WorldToScreenPoint(world);
}
