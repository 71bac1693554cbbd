/*
 * Reads the running game scene as text and drives it with pointer input. Dump picks a layer from a
 * table that pairs a name with a function giving one cell's text, so a new layer needs one new
 * entry there. StateJson joins the attempt's counters, flags, lesson step and open windows into
 * one line; replays compare that line as a whole, so changing its format makes existing recordings
 * differ. Press and Swap send pointer events and step the engine frame by frame. The readers rely
 * on the game's global objects, and those that can be absent are tested for null before use.
 */
#include "app/SimBoard.h"

#include <cmath>

#include "board/BarrierObj.h"
#include "board/BeltObj.h"
#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CellObj.h"
#include "board/GribSpawner.h"
#include "board/IceCreamObj.h"
#include "board/TopObj.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/LevelManager.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "play/Bubble.h"
#include "play/GamePanelUI.h"
#include "play/PassLevel.h"
#include "play/UnlookPanel.h"
#include "play/pandaSkill.h"
#include "ui/BasePanel.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// These names appear in dumps, so renaming one changes the output that scripts see.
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
    // Reached for a value outside the listed kinds, so a dump shows a mark instead of failing.
    return "?";
}

std::string ObjCell(int row, int col) {
    // Three cases are told apart: "#" has no cell at all, "." is a cell without a piece, and
    // anything else is the piece's key.
    if (!BoardGrid::Cell(row, col)) return "#";
    const CandyObj* piece = BoardGrid::Piece(row, col);
    if (!piece) return ".";
    if (piece->candy.skillType == SkillType::NONE) return piece->candy.Key;
    // A piece with key A and a horizontal skill reads "A+H_SKILL".
    return piece->candy.Key + "+" + SkillName(piece->candy.skillType);
}

// The hint on the cell: the arrow's way (^ v < >) on the candy that must move, * on the candies
// it lines up with, "." none.
std::string HintCell(int row, int col) {
    if (!BoardGrid::Cell(row, col)) return "#";
    const CandyObj* piece = BoardGrid::Piece(row, col);
    // CellTips marks a candy as part of the hint; without it the arrow object is not looked at.
    if (!piece || !piece->CellTips || !piece->CellTips->activeSelf()) return ".";
    // Part of the hint but without a shown arrow: a candy the moving one lines up with.
    if (!piece->Tips || !piece->Tips->activeSelf()) return "*";
    switch (piece->tipOrientation) {
        case OrientationType::Up:
            return "^";
        case OrientationType::Down:
            return "v";
        case OrientationType::Left:
            return "<";
        case OrientationType::Right:
            return ">";
        case OrientationType::NONE:
            break;
    }
    // An arrow that is shown but has no direction falls back to the plain hint mark.
    return "*";
}

std::string TopCell(int row, int col) {
    const TopObj* top = BoardGrid::Top(row, col);
    if (!top) return ".";
    // A key without "SZ" has no edges to describe and is printed as it stands.
    if (top->top.Key.find("SZ") == std::string::npos) return top->top.Key;
    // Each edge by its level, upper, lower, left, right: 0 open, 1 to 4, B unbreakable.
    std::string cell = "SZ:";
    const bool fenced[] = {top->top1, top->top2, top->top3, top->top4};
    const std::string* levels[] = {&top->topKey1, &top->topKey2, &top->topKey3, &top->topKey4};
    // The level is the third character of a three-character key; an edge that is off, or whose key
    // has another length, prints 0. With the upper edge ending in 2, the right one in B and the
    // others off, the cell reads "SZ:200B".
    for (int k = 0; k < 4; ++k) cell += fenced[k] && levels[k]->size() == 3 ? (*levels[k])[2] : '0';
    return cell;
}

std::string BarrierCell(int row, int col) {
    const BarrierObj* barrier = BoardGrid::Barrier(row, col);
    return barrier ? barrier->barrier.Key : ".";
}

std::string IceCell(int row, int col) {
    // The array belongs to the spawner, so the spawner has to exist before this layer is dumped.
    const IceCreamObj* ice = BoardGrid::At(GribSpawner::spawn->IceArray, row, col);
    return ice ? ice->iceCream.Key : ".";
}

// The key, with ":1" on a chain's first cell or a track's start and ":2" on a chain's last.
std::string TransferCell(int row, int col) {
    const BeltObj* belt = BoardGrid::Belt(row, col);
    if (!belt) return ".";
    // Any other index is left out, so cells in the middle of a chain show the bare key.
    if (belt->belt.Index == "1" || belt->belt.Index == "2")
        return belt->belt.Key + ":" + belt->belt.Index;
    return belt->belt.Key;
}

// A hole has no cell object; its ground key is still the level's.
std::string SubCell(int row, int col) {
    if (const CellObj* cell = BoardGrid::Cell(row, col)) return cell->Key;
    // Indexes the level's table directly, so row and col must lie on the board, as Dump's loops
    // ensure.
    return LevelManager::GetSubKeyByID(LevelManager::sub[row][col]);
}

// "X" where the lesson's step lifts the cell above its mask.
std::string GuideCell(int row, int col) {
    if (!Guide::isOpenGuide) return ".";
    const auto& marks = Guide::GuideObj;
    const size_t r = static_cast<size_t>(row), c = static_cast<size_t>(col);
    // The lesson's table may be smaller than the board; cells beyond it count as unmarked.
    if (r >= marks.size() || c >= marks[r].size()) return ".";
    const std::string& mark = marks[r][c];
    // A mark of "0" or one that starts with a minus sign does not lift the cell.
    return mark != "0" && mark[0] != '-' ? "X" : ".";
}

using CellText = std::string (*)(int, int);

const std::vector<std::pair<std::string, CellText>>& Layers() {
    // The order here is the order LayerNames gives.
    static const std::vector<std::pair<std::string, CellText>> layers = {
        {"obj", ObjCell},   {"top", TopCell},           {"barrier", BarrierCell},
        {"ice", IceCell},   {"transfer", TransferCell}, {"sub", SubCell},
        {"hint", HintCell}, {"guide", GuideCell},
    };
    return layers;
}

// The target counters' keys and values, in target order: ["A",3],["CO1",0].
std::string TargetsJson() {
    std::string out;
    // Without a running level the list is empty, and StateJson still prints valid JSON with
    // "targets":[].
    if (!PassLevel::action) return out;
    for (const Ref<Bubble>& counter : PassLevel::action->AllTargetBubbles) {
        if (!counter) continue;
        // Tested on the text so far and not on an index, so that a skipped null counter leaves no
        // stray comma.
        if (!out.empty()) out += ',';
        out += "[\"" + counter->key + "\"," + std::to_string(counter->value) + "]";
    }
    return out;
}

// The panda where the level shows one, and the wolf's health on a wolf level.
std::string KindsJson() {
    std::string out;
    if (const pandaSkill* panda = pandaSkill::action) {
        // The panda switched off wins over the count; when it is on, a count of 1 means frozen and
        // any other count means armed.
        const char* mode = !DataManager::isPanda           ? "off"
                           : DataManager::iPandaCount == 1 ? "frozen"
                                                           : "armed";
        out += std::string(",\"panda\":{\"ready\":") + (panda->skillReady ? "true" : "false") +
               ",\"mode\":\"" + mode + "\"}";
    }
    if (PassLevel::action && LevelManager::levelTpye == LevelsType::WOLF)
        out += ",\"wolfHp\":" + std::to_string(std::lround(PassLevel::action->wolfHp));
    // Each part starts with its own comma, so the result can be empty and still be appended
    // straight after another field.
    return out;
}

}  // namespace

const std::vector<std::string>& SimBoard::LayerNames() {
    // Built once from the same table Dump uses, so the two cannot drift apart.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& layer : Layers()) out.push_back(layer.first);
        return out;
    }();
    return names;
}

std::optional<std::vector<std::string>> SimBoard::Dump(const std::string& layer) {
    for (const auto& [name, cell] : Layers()) {
        if (name != layer) continue;
        std::vector<std::string> lines;
        // Row 0 is the bottom of the board, so counting down prints the grid the way it looks on
        // screen.
        for (int row = BoardGrid::Height() - 1; row >= 0; --row) {
            std::string line;
            for (int col = 0; col < BoardGrid::Width(); ++col) {
                if (col) line += ' ';
                line += cell(row, col);
            }
            lines.push_back(line);
        }
        return lines;
    }
    return std::nullopt;
}

namespace {

// The lesson's step on screen, and the one swap it allows while it allows only that.
std::string GuideJson() {
    std::string json = ",\"guide\":" + std::to_string(Guide::ShownStep());
    const auto cells = Guide::MarkedSwap();
    // The swap is printed while the lesson waits for it; at other times the step number stands
    // alone.
    if (!Guide::Waiting() || cells.empty()) return json;
    auto cell = [](const std::pair<int, int>& rc) {
        return "[" + std::to_string(rc.first) + "," + std::to_string(rc.second) + "]";
    };
    return json + ",\"guideSwap\":[" + cell(cells[0]) + "," + cell(cells[1]) + "]";
}

}  // namespace

bool SimBoard::WinEndShown() {
    // While the unlock panel exists it alone decides, even if the result screen is already there
    // behind it.
    if (UnlookPanel* unlock = UnlookPanel::panel)
        return unlock->detail.Claim_Btn && unlock->detail.Claim_Btn->activeInHierarchy();
    PassLevel* play = PassLevel::action;
    // The flag and the button are both needed: the win can be shown before its button can be seen.
    return play && play->bWinShown && play->Next_Btn && play->Next_Btn->activeInHierarchy();
}

bool SimBoard::LoseEndShown() {
    // Just the top of the stack counts, so another panel opened over the offer makes this false.
    BasePanel* top = UI::TopPanel();
    if (!top) return false;
    const UIPanelType type = top->GetUIPanelType();
    return type == UIPanelType::LoseBuyStep || type == UIPanelType::Lose;
}

std::string SimBoard::StateJson() {
    std::string panels, dialogs;
    // The first name gets no leading comma; the dialogs below are joined the same way.
    for (UIPanelType type : UI::OpenPanelTypes())
        panels += (panels.empty() ? "\"" : ",\"") + UIPanelTypeName(type) + "\"";
    // The scene's own dialog and the in-level overlay are open for the whole level, and the
    // loading overlay for the whole run: the field tells what opened over them.
    for (EnumUIType type : UIManager::OpenUITypes())
        if (type != EnumUIType::GameSceneUI && type != EnumUIType::GamePanelUI &&
            type != EnumUIType::LoadingSceneUI)
            dialogs += (dialogs.empty() ? "\"" : ",\"") + EnumUITypeName(type) + "\"";
    // The guide and kinds parts bring their own leading commas, so none is written in front of
    // them here.
    return "{\"moves\":" + std::to_string(LevelManager::iNowMove) +
           ",\"score\":" + std::to_string(LevelManager::LevelScore) +
           ",\"stars\":" + std::to_string(LevelManager::iStarResult) + ",\"targets\":[" +
           TargetsJson() + "],\"won\":" + (PassLevel::isWinFlag ? "true" : "false") +
           ",\"lost\":" + (PassLevel::isLoseFlag ? "true" : "false") + GuideJson() +
           ",\"panels\":[" + panels + "],\"dialogs\":[" + dialogs + "]" + KindsJson() + "}";
}

Vector3 SimBoard::CellScreenPoint(int row, int col) {
    const Vector3 local = DataManager::GetPositionByRowCol(row, col);
    // The cell's position is local to the candies' parent, so it goes through that parent's
    // transform before the camera turns it into pixels.
    const Vector3 world = CandySpawner::spawn->CandyParent->TransformPoint(local);
    return Camera::main().WorldToScreenPoint(world);
}

void SimBoard::Press(const Vector3& from, float dx, float dy, int steps) {
    // The press takes a frame of its own, so the game sees the finger down before it moves.
    Input::PointerDown(from.x, from.y);
    Engine::Step(1);
    Vector3 at = from;
    for (int i = 1; i <= steps; ++i) {
        // Computed from the start point each time, so rounding does not add up and the last step
        // lands exactly on the full distance. With steps 0 the loop is skipped, which also avoids
        // the division.
        at = {from.x + dx * i / steps, from.y + dy * i / steps, 0};
        Input::PointerMove(at.x, at.y);
        Engine::Step(1);
    }
    // Released where the last move ended, or at the start point when there was none.
    Input::PointerUp(at.x, at.y);
    Engine::Step(1);
}

void SimBoard::Swap(int row, int col, int dr, int dc) {
    // Columns go to x and rows to y. A swap upward has dr 1 and drags by (0, 60): the pointer is
    // at 20, 40 and 60 pixels in three frames, five frames in all with press and release.
    Press(CellScreenPoint(row, col), static_cast<float>(dc) * kDragPixels,
          static_cast<float>(dr) * kDragPixels, kDragFrames);
}

const SimBoard::BoosterButton* SimBoard::FindBoosterButton(const std::string& name) {
    // Static, so the returned pointer stays valid for the whole run and callers may keep it.
    static constexpr BoosterButton kButtons[] = {
        {"spoon", Put_SkillType::skill_spoon, &GamePanelUI::spoonSkill},
        {"dropper", Put_SkillType::skill_dropper, &GamePanelUI::skill_dropper},
        {"brush", Put_SkillType::skill_brush, &GamePanelUI::skill_brush},
        {"xipai", Put_SkillType::skill_xipai, &GamePanelUI::skill_xipai},
        {"cream", Put_SkillType::skill_cream, &GamePanelUI::skill_cream},
    };
    for (const BoosterButton& button : kButtons)
        if (name == button.name) return &button;
    return nullptr;
}
