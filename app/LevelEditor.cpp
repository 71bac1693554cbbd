/*
 * Runs the level editor as a scene in which one document holds the level and the screen is drawn
 * from it anew after a change. Presses on cells, keys and buttons go through the editing methods,
 * which call Changed() once the document has taken the edit; that redraws the board, fields and
 * status and marks the level dirty. Update() then validates the document and refreshes the fault
 * line. Play() parks the document in a slot that outlives the scene, and Awake() takes it back.
 * The Show methods return quietly while their panel is not set, so Build() creates the panels
 * before it draws.
 */
#include "app/LevelEditor.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "app/BoardBuildCheck.h"
#include "board/GameLogic.h"
#include "board/IceCreamObj.h"
#include "level/CellCode.h"
#include "level/DataError.h"
#include "level/DataManager.h"
#include "level/DataValidator.h"
#include "level/Decimal.h"
#include "level/LevelManager.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Time.h"
#include "ui/DeviceBackKey.h"
#include "ui/MessagePanel.h"
#include "ui/PanelFrame.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"

namespace {

// Base sorting order of the widgets: the board's back panel lies one below it, and labels and
// pictures on a widget lie above it.
constexpr int kOrder = 10;
constexpr float kBoardTop = 215;
constexpr float kBoardBottom = -235;
constexpr float kBoardWidth = 680;
constexpr float kLargestCell = 84;
// Eight columns by three rows make 24 keys on a page.
constexpr int kPaletteColumns = 8;
constexpr int kPaletteRows = 3;
constexpr float kSlot = 74;
// Live checks run at most this often while the designer paints.
constexpr double kCheckEvery = 0.4;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

const Color kInk = Rgb(255, 255, 255);
const Color kOutline = Rgb(40, 24, 80);

// Empties a panel before it is drawn again. The panel object itself stays, so the editor's
// reference to it holds through redraws.
void Clear(GameObject* parent) {
    for (GameObject* child : parent->children()) GameObject::Destroy(child);
}

// The on flag only picks the picture. The state behind it belongs to the caller, who has to redraw
// the panel to show a change.
GameObject* SmallButton(GameObject* parent, const std::string& name, const std::string& label,
                        Vector3 at, float width, bool on, std::function<void()> onClick) {
    GameObject* button = PanelFrame::Image(
        parent, name, on ? "Img/editor/button_on" : "Img/editor/button", {width, 52}, at, kOrder);
    button->touch = TouchArea{{width, 52}, {0, 0}, true};
    button->AddComponent<Button>();
    PanelFrame::Label(button, "Text", label, 22, {0, 2, 0}, kInk, kOutline, 0.3f, kOrder + 1)
        ->text->maxWidth = width - 12;
    PanelFrame::OnClick(button, std::move(onClick));
    return button;
}

GameObject* Caption(GameObject* parent, const std::string& name, const std::string& text,
                    Vector3 at, int size = 24) {
    GameObject* label =
        PanelFrame::Label(parent, name, text, size, at, kInk, kOutline, 0.3f, kOrder);
    return label;
}

// The tiger and wolf types win over the floor flag; bDIBAN only decides between Floor and Common
// when neither is set.
const char* KindName(const LevelRecord& record) {
    if (record.levelTpye == LevelsType::TIGER) return "Tiger";
    if (record.levelTpye == LevelsType::WOLF) return "Wolf";
    return record.bDIBAN ? "Floor" : "Common";
}

// The number the levelTpye field is set with. The Kind button steps it with k % 4 + 1, so Common
// 1, Tiger 2, Wolf 3 and Floor 4 follow each other and 4 goes back to 1. The order of the tests
// must stay the same as in KindName(), or the label and the step would disagree.
int KindCode(const LevelRecord& record) {
    if (record.levelTpye == LevelsType::TIGER) return 2;
    if (record.levelTpye == LevelsType::WOLF) return 3;
    return record.bDIBAN ? 4 : 1;
}

// The columns an ice-cream item covers, as the board lays it out.
int IceWidth(const std::string& key) {
    // A key without a row in the ice table counts as one column, so its cell can still be drawn.
    auto row = DataManager::dDataIce.find(key);
    if (row == DataManager::dDataIce.end()) return 1;
    // A missing column and one that is no number both read as 0.
    auto number = [&](const char* column) {
        auto it = row->second.find(column);
        return it == row->second.end() ? 0 : Decimal::Parse(it->second).value_or(0);
    };
    // The cells are laid out from 0, 0 and y carries the column, so the largest y plus 1 is the
    // width: columns 0 and 1 give 2.
    int widest = 0;
    for (const Vector2& cell : IceCreamObj::GetPosList(0, 0, number("shape"), number("direction")))
        widest = std::max(widest, static_cast<int>(cell.y) + 1);
    return std::max(widest, 1);
}

// The board build of validation resets the engine, so it runs in a child process of its own;
// the answer comes back through a pipe.
std::optional<std::string> BoardProblemApart(const std::string& text, int level) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    // The child gets its own copy of the process memory, so an engine reset there leaves the scene
    // on screen untouched.
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        std::string answer;
        // A std::exception becomes the answer text here. If it left this block, the child would
        // unwind into the editor's own calls and go on as a second editor.
        try {
            // No problem is sent as zero bytes, which the parent turns back into nullopt.
            answer = BoardBuildCheck::Problem(text, level).value_or("");
        } catch (const std::exception& e) {
            answer = e.what();
        }
        const char* at = answer.data();
        size_t left = answer.size();
        // write() may take fewer bytes than it was given, so the loop goes on from where the last
        // call stopped.
        while (left > 0) {
            const ssize_t wrote = write(pipeEnds[1], at, left);
            if (wrote <= 0) break;
            at += wrote;
            left -= static_cast<size_t>(wrote);
        }
        // Ends the child without static destructors or exit handlers, which would otherwise act on
        // its copies of the parent's window and engine state.
        _exit(0);
    }
    // The parent must drop its own copy of the write end. While it stays open, read() reports no
    // end of file and the loop below would wait forever.
    close(pipeEnds[1]);
    std::string answer;
    char buffer[512];
    // The answer is read to its end before the child is waited for. The other way round, an answer
    // larger than the pipe's buffer would leave the child stuck in write() and the parent in
    // waitpid(). A read interrupted by a signal is tried again.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        answer.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    // Collects the ended child so that repeated checks leave no zombie processes behind.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (answer.empty()) return std::nullopt;
    return answer;
}

}  // namespace

LevelEditor::LevelEditor() = default;

// Chooses what the editor starts with: a document parked by Play() first, then the level in
// openLevel, else an empty 9 x 9 board. A level that fails to load leaves its reason in the
// notice.
void LevelEditor::Awake() {
    groups_ = LevelEditorPalette::Groups();
    if (!groups_.empty() && !groups_.front().entries.empty()) brush = groups_.front().entries[2];
    // The slot is emptied once its content is taken, so a later visit does not bring back an old
    // board.
    if (kept) {
        doc = std::move(kept->doc);
        name = kept->name;
        kept.reset();
    } else if (openLevel > 0) {
        if (auto problem = Load(openLevel)) notice = *problem;
    } else {
        doc.New(9, 9);
    }
}

void LevelEditor::Update() {
    if (balance.Running()) {
        const int seconds = static_cast<int>(balance.Elapsed());
        // The balance line shows whole seconds, so it is redrawn when the second changes or Poll()
        // returns true, not on each frame.
        if (balance.Poll() || seconds != balanceShownAt_) {
            balanceShownAt_ = seconds;
            ShowBalance();
        }
    }
    if (!dirty_) return;
    if (checkedAt_ >= 0 && Time::time - checkedAt_ < kCheckEvery) return;
    // Cleared before the check, so several edits between two updates cost one validation, and
    // ShowStatus() below shows its result instead of "checking...".
    dirty_ = false;
    checkedAt_ = Time::time;
    faults = Check();
    ShowStatus();
}

// Returns the problem as text, or nullopt on success. The name is set only after the document has
// accepted the text, so a failed load keeps the old one.
std::optional<std::string> LevelEditor::Load(int level) {
    const std::string file = "Data/level/" + LevelManager::GetLevelFileName(level);
    std::optional<std::string> text = Resources::LoadText(file);
    if (!text) return "level " + std::to_string(level) + " has no file";
    try {
        doc.Load(*text, file);
    } catch (const DataError& e) {
        return e.what();
    }
    // The variant's suffix is kept in the name, so that saving goes back to the same variant:
    // level 7 read from a file with "_1" in its name becomes "7_1".
    name =
        file.find("_1") != std::string::npos ? std::to_string(level) + "_1" : std::to_string(level);
    Changed();
    return std::nullopt;
}

// The document throws DataError for a size it refuses; the callers get that as text. The level's
// name stays, so saving a new board under the number of an existing file still asks first.
std::optional<std::string> LevelEditor::New(int width, int height) {
    try {
        doc.New(width, height);
    } catch (const DataError& e) {
        return e.what();
    }
    Changed();
    return std::nullopt;
}

std::optional<std::string> LevelEditor::Resize(int width, int height) {
    try {
        doc.Resize(width, height);
    } catch (const DataError& e) {
        return e.what();
    }
    Changed();
    return std::nullopt;
}

// Paints by layer name, apart from the tool and brush that ApplyTool() uses. Layer, cell and code
// are tested in that order, and the first that fails is the one reported.
std::optional<std::string> LevelEditor::Paint(const std::string& layerName, int row, int col,
                                              const std::string& code) {
    const std::optional<size_t> index = LevelEditorDocument::LayerIndex(layerName);
    if (!index) return "no layer \"" + layerName + "\" (sub, top, obj, ice, transfer, barrier)";
    // Rows and columns count from 0, so a 9 x 9 board takes 0 to 8. The bounds are settled before
    // the indexes reach Paint() and Cell().
    if (row < 0 || col < 0 || row >= doc.record.GribVisibleSize.height ||
        col >= doc.record.GribVisibleSize.width)
        return "cell " + std::to_string(row) + " " + std::to_string(col) + " is off the board";
    std::string full;
    try {
        full = LevelEditorDocument::CodeFor(*index, code);
    } catch (const DataError& e) {
        return e.what();
    }
    if (!doc.Paint(*index, row, col, full)) {
        // Paint() also returns false when nothing had to change. A cell that already holds the
        // code counts as success and needs no redraw.
        if (doc.Cell(*index, row, col) == full) return std::nullopt;
        return DataError::Quote(full) + " is no cell code of the " + layerName + " layer";
    }
    Changed();
    return std::nullopt;
}

std::optional<std::string> LevelEditor::Set(const std::string& key, const std::string& value) {
    if (auto problem = doc.Set(key, value)) return problem;
    // The editor keeps its own copy of the name because the file name, the title and the level
    // number are taken from it.
    if (key == "name") name = value;
    Changed();
    return std::nullopt;
}

// Without overwrite an existing file is left alone and reported. The editor takes over the new
// name only after the file has been written, so a failed save does not rename the level.
std::optional<std::string> LevelEditor::Save(const std::string& saveName, bool overwrite) {
    using Result = LevelEditorDocument::SaveResult;
    switch (doc.Save(Resources::DataDir(), saveName, overwrite)) {
        case Result::Saved:
            name = saveName;
            notice = "saved lv" + saveName + ".txt";
            Changed();
            return std::nullopt;
        case Result::BadName:
            return "a level is saved under its number, with \"_1\" for the variant, not \"" +
                   saveName + "\"";
        case Result::Exists:
            // The Save button looks for the word "exists" in this text to decide whether to ask
            // about replacing, so a new wording must keep it or change that test too.
            return "lv" + saveName + ".txt exists: saving over it needs a yes";
        case Result::WriteFailed:
            return "lv" + saveName + ".txt could not be written";
    }
    return std::nullopt;
}

// The game receives the document's text directly, so a board can be played without being saved.
void LevelEditor::Play() {
    GameLogic::sGivenLevelText = doc.Text();
    SceneManager::bReturnToEditor = true;
    // Must come before the scene change, which ends this editor; the next one picks the copy up in
    // Awake().
    kept = Kept{doc, name};
    // Takes the part before the underscore: "12_1" gives 12. Without an underscore find() returns
    // npos and substr() takes the whole name; a name that is no number falls back to level 1.
    DataManager::iSelectNowLv = Decimal::Parse(name.substr(0, name.find('_'))).value_or(1);
    SceneManager::ChangeScene(EnumSceneType::GameScene);
}

std::optional<std::string> LevelEditor::Balance(int games) {
    const int level = Decimal::Parse(name.substr(0, name.find('_'))).value_or(1);
    // The run is given the text as it stands now, so unsaved edits are part of it. The line is
    // drawn afterwards even if the start failed, as it also shows the problem.
    auto problem = balance.Start(Resources::DataDir(), doc.Text(), level, games);
    ShowBalance();
    return problem;
}

std::optional<std::string> LevelEditor::TakeSuggestedStars() {
    if (!balance.figures) return "no balance run has suggested star scores yet";
    // The scores go through the document's Set() and not the editor's, so three new values cause
    // one redraw and one check instead of three.
    const std::array<int, 3>& stars = balance.figures->suggested;
    for (int i = 0; i < 3; ++i)
        if (auto problem =
                doc.Set("levelMasteryScore" + std::to_string(i + 1), std::to_string(stars[i])))
            return problem;
    Changed();
    return std::nullopt;
}

// The first state that applies gives the line: a run in progress, a problem, no figures yet, then
// the figures. An empty string tells ShowBalance() to draw nothing.
std::string LevelEditor::BalanceLine() const {
    // Adding 0.5 before the cut rounds to the nearest percent: 0.456 becomes 46.1 and shows as 46.
    auto percent = [](double rate) { return std::to_string(static_cast<int>(rate * 100 + 0.5)); };
    if (balance.Running())
        return "Balancing: both bots play " + std::to_string(kBalanceGames) + " games... " +
               std::to_string(static_cast<int>(balance.Elapsed())) + " s";
    if (!balance.problem.empty()) return "Balance: " + balance.problem;
    if (!balance.figures) return "";
    const LevelEditorBalance::Figures& f = *balance.figures;
    return "Greedy wins " + percent(f.greedyWinRate) + " %, random " + percent(f.randomWinRate) +
           " %" + (f.movesLeft.empty() ? "" : ", " + f.movesLeft + " moves left") + "; stars " +
           std::to_string(f.suggested[0]) + " " + std::to_string(f.suggested[1]) + " " +
           std::to_string(f.suggested[2]);
}

// Takes the same steps as the buttons, by name. An unknown name does nothing, and neither does an
// undo or redo that returns false.
void LevelEditor::Command(const std::string& command) {
    if (command == "undo" && doc.Undo()) Changed();
    if (command == "redo" && doc.Redo()) Changed();
    if (command == "mirror") {
        // The mirror needs each ice cream's width because the item reaches over several columns
        // from its cell. Two columns wide at column 1 of 9, it covers 1 and 2; mirrored that is 7
        // and 6, so its left end belongs at 6.
        doc.MirrorLeftRight(IceWidth);
        Changed();
    }
}

// Erase works on the layer picked with the Layer button, while Paint and Fill go to the brush's
// own layer. A press that changes nothing causes no redraw and no new check.
void LevelEditor::ApplyTool(int row, int col) {
    bool changed = false;
    if (tool == Tool::Erase)
        changed = doc.Erase(layer, row, col);
    else if (tool == Tool::Fill)
        changed = doc.Fill(brush.layer, row, col, brush.code);
    else
        changed = doc.Paint(brush.layer, row, col, brush.code);
    if (changed) Changed();
}

// Validates the text in memory, not the file on disk. Here a name that is no number stays without
// one instead of falling back to 1. The board build is handed over as a function that runs it in a
// child process.
std::vector<std::string> LevelEditor::Check() const {
    const std::optional<int> number = Decimal::Parse(name.substr(0, name.find('_')));
    return DataValidator::CheckLevel(Resources::DataDir(), "lv" + name, doc.Text(), number,
                                     BoardProblemApart);
}

void LevelEditor::Changed() {
    // Set before ShowStatus(), which shows "checking..." while the flag is up. The palette is not
    // redrawn here, as it depends on the brush and page and not on the document.
    dirty_ = true;
    checkedAt_ = -1;
    ShowBoard();
    ShowFields();
    ShowStatus();
}

void LevelEditor::ShowBoard() {
    GameObject* board = board_.get();
    if (!board) return;
    Clear(board);
    const int width = doc.record.GribVisibleSize.width;
    const int height = doc.record.GribVisibleSize.height;
    // The tightest of three limits sets the cell size. A 9 x 9 board gets min(84, 75.6, 50) = 50,
    // bound by the height; a 5 x 5 board gets min(84, 136, 90) = 84.
    const float cell = std::min({kLargestCell, kBoardWidth / static_cast<float>(width),
                                 (kBoardTop - kBoardBottom) / static_cast<float>(height)});
    // Centre of the first column; the board is centred on x = 0. With nine cells of 50 it is -200
    // and the last column is at 200. Row 0 is the lowest: its centre is -10 - 200 = -210, so the
    // cells fill -235 to 215 exactly.
    const float left = -cell * static_cast<float>(width - 1) / 2;
    const float bottom = (kBoardTop + kBoardBottom) / 2 - cell * static_cast<float>(height - 1) / 2;
    // The position in this array is the layer index used by the document and the palette, so its
    // order must not change on its own.
    const LevelManager::LayerGrid* grids[] = {&doc.record.sub,      &doc.record.top,
                                              &doc.record.obj,      &doc.record.ice,
                                              &doc.record.transfer, &doc.record.barrier};
    // Drawn from the ground up: ground, belts, barriers, pieces, tops, ice creams over them.
    constexpr size_t kDrawOrder[] = {0, 4, 5, 2, 1, 3};
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const Vector3 at{left + cell * static_cast<float>(col),
                             bottom + cell * static_cast<float>(row), 0};
            GameObject* frame =
                PanelFrame::Image(board, "Cell_" + std::to_string(row) + "_" + std::to_string(col),
                                  "Img/editor/cell", {cell, cell}, at, kOrder);
            frame->touch = TouchArea{{cell, cell}, {0, 0}, true};
            auto* button = frame->AddComponent<Button>();
            // Keeps a cell at full size while it is pressed.
            button->pressedScale = 1;
            button->onPress = [this, row, col] { ApplyTool(row, col); };
            for (size_t i = 0; i < std::size(kDrawOrder); ++i) {
                const size_t l = kDrawOrder[i];
                if (onlyLayer && l != layer) continue;
                const std::string& code = (*grids[l])[row][col];
                LevelEditorPalette::Picture look = LevelEditorPalette::Look(l, code);
                if (look.path.empty()) continue;
                Vector2 size{cell * 0.92f, cell * 0.92f};
                Vector3 offset{0, 0, 0};
                // An ice cream is drawn across all its columns but belongs to its leftmost cell,
                // so the picture moves right by half the extra width. With a span of 3 and cells
                // of 50 it is 150 wide and shifted by 50, reaching from -25 to 125 around the
                // cell's centre.
                if (l == 3) {
                    const float span = static_cast<float>(IceWidth(CellCode::Field(code, 0)));
                    size.x = cell * span;
                    offset.x = cell * (span - 1) / 2;
                }
                // Named after the layer index but sorted by the place in the draw order, which
                // gives 11 to 16 above the frame's 10.
                GameObject* picture =
                    PanelFrame::Image(frame, "L" + std::to_string(l), look.path, size, offset,
                                      kOrder + 1 + static_cast<int>(i));
                picture->localRotation = look.rotation;
            }
        }
    }
}

// Draws the group tabs, one page of the chosen group's keys and the page buttons. Handlers change
// the state and call this again to show it.
void LevelEditor::ShowPalette() {
    GameObject* palette = palette_.get();
    if (!palette || groups_.empty()) return;
    Clear(palette);
    for (size_t g = 0; g < groups_.size(); ++g) {
        const float x = -320 + 80.0f * static_cast<float>(g);
        SmallButton(palette, "Group_" + groups_[g].name, groups_[g].name, {x, -272, 0}, 78,
                    g == group_, [this, g] {
                        group_ = g;
                        page_ = 0;
                        ShowPalette();
                    });
    }
    const std::vector<LevelEditorPalette::Entry>& entries = groups_[group_].entries;
    const size_t perPage = kPaletteColumns * kPaletteRows;
    // Rounds up: 24 entries make one page, 25 make two. An empty group still counts as one page,
    // so pages - 1 below cannot wrap under 0.
    const size_t pages = std::max<size_t>(1, (entries.size() + perPage - 1) / perPage);
    // Brings the page back into range, which is why the ">" button may simply add one and a
    // shorter group needs no special case.
    page_ = std::min(page_, pages - 1);
    for (size_t i = page_ * perPage; i < std::min(entries.size(), (page_ + 1) * perPage); ++i) {
        // Slots fill row by row: slot 10 is column 2 of row 1, at x = -315 + 180 = -135 and y =
        // -330 - 80 = -410.
        const size_t slot = i - page_ * perPage;
        const float x = -315 + 90.0f * static_cast<float>(slot % kPaletteColumns);
        const float y = -330 - 80.0f * static_cast<float>(slot / kPaletteColumns);
        const LevelEditorPalette::Entry& entry = entries[i];
        // Code and layer must both match, as a code alone does not tell which layer it is for.
        const bool on = entry.code == brush.code && entry.layer == brush.layer;
        GameObject* button = PanelFrame::Image(palette, "Key_" + entry.label,
                                               on ? "Img/editor/slot_on" : "Img/editor/slot",
                                               {kSlot, kSlot}, {x, y, 0}, kOrder);
        button->touch = TouchArea{{kSlot, kSlot}, {0, 0}, true};
        button->AddComponent<Button>();
        PanelFrame::Image(button, "Look", entry.look.path, {kSlot * 0.72f, kSlot * 0.72f},
                          {0, 6, 0}, kOrder + 1)
            ->localRotation = entry.look.rotation;
        PanelFrame::Label(button, "Text", entry.label, 16, {0, -30, 0}, kInk, kOutline, 0.3f,
                          kOrder + 2)
            ->text->maxWidth = kSlot - 6;
        // Choosing a key also selects its layer and leaves Erase for Paint, while Fill stays on.
        // The fields show tool, layer and the brush's target button, so they are redrawn too; the
        // board only depends on the layer when it shows a single one.
        PanelFrame::OnClick(button, [this, entry] {
            brush = entry;
            layer = entry.layer;
            if (tool == Tool::Erase) tool = Tool::Paint;
            ShowPalette();
            ShowFields();
            if (onlyLayer) ShowBoard();
        });
    }
    Caption(palette, "Page", std::to_string(page_ + 1) + " / " + std::to_string(pages),
            {-258, -566, 0}, 22);
    SmallButton(palette, "PagePrevious", "<", {-322, -566, 0}, 60, false, [this] {
        // The page number is unsigned, so taking one from 0 would wrap to a huge value.
        if (page_ > 0) --page_;
        ShowPalette();
    });
    SmallButton(palette, "PageNext", ">", {-194, -566, 0}, 60, false, [this] {
        ++page_;
        ShowPalette();
    });
}

// Draws the buttons above the board from the record. Handlers hold the values seen at drawing
// time; this works because a successful Set() redraws the fields and so replaces them with
// handlers that hold the new values.
void LevelEditor::ShowFields() {
    GameObject* fields = fields_.get();
    if (!fields) return;
    Clear(fields);
    const LevelRecord& r = doc.record;
    Caption(fields, "Title", "Level editor   lv" + name, {-150, 605, 0}, 30);
    // Values stop at 0: a Panda score of 3000 stepped by -5000 becomes 0. A value the document
    // refuses leaves the field as it was.
    auto step = [this](const std::string& key, int value, int by) {
        Set(key, std::to_string(std::max(0, value + by)));
    };
    // Tools and layers.
    const std::pair<const char*, Tool> tools[] = {
        {"Paint", Tool::Paint}, {"Erase", Tool::Erase}, {"Fill", Tool::Fill}};
    for (size_t i = 0; i < std::size(tools); ++i)
        SmallButton(fields, tools[i].first, tools[i].first,
                    {-306 + 102.0f * static_cast<float>(i), 480, 0}, 96, tool == tools[i].second,
                    [this, t = tools[i].second] {
                        tool = t;
                        ShowFields();
                    });
    SmallButton(fields, "Layer", "Layer " + LevelReader::LayerNames()[layer], {0, 480, 0}, 96,
                false, [this] {
                    // Wraps from the last layer to the first.
                    layer = (layer + 1) % LevelReader::LayerNames().size();
                    ShowFields();
                    ShowBoard();
                });
    SmallButton(fields, "Show", onlyLayer ? "Layer only" : "All layers", {102, 480, 0}, 96,
                onlyLayer, [this] {
                    onlyLayer = !onlyLayer;
                    ShowFields();
                    ShowBoard();
                });
    // Stepping works on the bare number, so a variant's suffix is dropped: from "7_1" the buttons
    // lead to "6" and "8".
    const int number = Decimal::Parse(name.substr(0, name.find('_'))).value_or(1);
    SmallButton(fields, "NameDown", "lv -", {204, 480, 0}, 96, false, [this, number] {
        if (number > 1) Set("name", std::to_string(number - 1));
    });
    SmallButton(fields, "NameUp", "lv +", {306, 480, 0}, 96, false,
                [this, number] { Set("name", std::to_string(number + 1)); });
    // The record's fields.
    Caption(fields, "Moves", "Moves " + std::to_string(r.iConfigMove), {-290, 420, 0});
    SmallButton(fields, "MovesDown", "-", {-200, 420, 0}, 50, false,
                [step, v = r.iConfigMove] { step("imove", v, -1); });
    SmallButton(fields, "MovesUp", "+", {-145, 420, 0}, 50, false,
                [step, v = r.iConfigMove] { step("imove", v, 1); });
    SmallButton(fields, "Kind", KindName(r), {-50, 420, 0}, 110, false,
                [this, k = KindCode(r)] { Set("levelTpye", std::to_string(k % 4 + 1)); });
    // Boss fields and the Panda score share the same place in the row, so only those of the
    // current kind are drawn.
    if (r.levelTpye == LevelsType::WOLF) {
        Caption(fields, "WolfHp", "Boss " + std::to_string(r.wolfHp), {70, 420, 0});
        SmallButton(fields, "WolfHpUp", "+", {140, 420, 0}, 44, false,
                    [step, v = r.wolfHp] { step("wolfHp", v, 5); });
        Caption(fields, "WolfBout", "every " + std::to_string(r.wolfbout), {215, 420, 0});
        SmallButton(fields, "WolfBoutUp", "+", {290, 420, 0}, 44, false,
                    [step, v = r.wolfbout] { step("wolfbout", v, 1); });
        SmallButton(fields, "WolfBoutDown", "-", {336, 420, 0}, 44, false,
                    [step, v = r.wolfbout] { step("wolfbout", v, -1); });
    } else {
        Caption(fields, "Panda", "Panda " + std::to_string(r.iPandaScore), {110, 420, 0});
        SmallButton(fields, "PandaDown", "-", {230, 420, 0}, 50, false,
                    [step, v = r.iPandaScore] { step("iPandaScore", v, -5000); });
        SmallButton(fields, "PandaUp", "+", {285, 420, 0}, 50, false,
                    [step, v = r.iPandaScore] { step("iPandaScore", v, 5000); });
    }
    const int scores[] = {r.levelMasteryScore1, r.levelMasteryScore2, r.levelMasteryScore3};
    for (int i = 0; i < 3; ++i) {
        const std::string key = "levelMasteryScore" + std::to_string(i + 1);
        const float x = -270 + 225.0f * static_cast<float>(i);
        Caption(fields, "Star" + std::to_string(i + 1),
                std::to_string(i + 1) + "* " + std::to_string(scores[i]), {x, 365, 0});
        SmallButton(fields, "Star" + std::to_string(i + 1) + "Down", "-", {x + 82, 365, 0}, 44,
                    false, [step, key, v = scores[i]] { step(key, v, -500); });
        SmallButton(fields, "Star" + std::to_string(i + 1) + "Up", "+", {x + 130, 365, 0}, 44,
                    false, [step, key, v = scores[i]] { step(key, v, 500); });
    }
    // Targets: each with its count; the brush's key joins them.
    const bool wolf = r.levelTpye == LevelsType::WOLF;
    // The list and the key prefix must be chosen together, or the buttons would change the targets
    // of the other kind of level.
    const std::vector<LevelManager::LevelObject>& targets = wolf ? r.ObjWolfTarget : r.ObjTarget;
    const std::string family = wolf ? "wolftarget." : "target.";
    Caption(fields, "Targets", "Targets", {-310, 305, 0});
    // The row has room for four targets, the last at x = -215 + 375 = 160; further ones stay in
    // the record without a button here.
    for (size_t i = 0; i < std::min<size_t>(targets.size(), 4); ++i) {
        const float x = -215 + 125.0f * static_cast<float>(i);
        const LevelManager::LevelObject& target = targets[i];
        const std::string key = family + target.key;
        SmallButton(fields, "Target_" + target.key, target.key + " " + std::to_string(target.value),
                    {x, 305, 0}, 80, false, [step, key, v = target.value] { step(key, v, 5); });
        SmallButton(fields, "Target_" + target.key + "_Down", "-", {x + 52, 305, 0}, 36, false,
                    [step, key, v = target.value] { step(key, v, -5); });
    }
    const std::string brushKey = CellCode::Field(brush.code, 0);
    SmallButton(fields, "AddTarget", "+ " + brushKey, {300, 305, 0}, 90, false,
                [this, family, brushKey] {
                    // Sends a count of 10, also when the key is already among the targets.
                    if (brushKey != "@") Set(family + brushKey, "10");
                });
    // Spawn colours.
    Caption(fields, "Spawn", "Colours", {-310, 250, 0});
    for (int c = 0; c < 6; ++c) {
        const std::string key(1, static_cast<char>('A' + c));
        // A colour is on when it has an entry in the spawn list, whatever its chance; the button
        // sends "0" to turn it off and "1" to turn it on.
        const bool on = std::any_of(r.gemSpawnChance.begin(), r.gemSpawnChance.end(),
                                    [&](const auto& entry) { return entry.key == key; });
        GameObject* toggle =
            SmallButton(fields, "Spawn_" + key, "", {-225 + 62.0f * static_cast<float>(c), 250, 0},
                        56, on, [this, key, on] { Set("spawn." + key, on ? "0" : "1"); });
        PanelFrame::Image(toggle, "Look", "Img/candy/" + key, {40, 40}, {0, 0, 0}, kOrder + 2);
    }
    // The board's size.
    const int width = r.GribVisibleSize.width, height = r.GribVisibleSize.height;
    auto resize = [this](int w, int h) {
        // A refused size returns before anything is redrawn, so the status has to be drawn here
        // for the notice to show.
        if (auto problem = Resize(w, h)) notice = *problem;
        ShowStatus();
    };
    Caption(fields, "Size", std::to_string(width) + "x" + std::to_string(height), {148, 250, 0});
    SmallButton(fields, "Narrower", "W-", {196, 250, 0}, 40, false,
                [resize, width, height] { resize(width - 1, height); });
    SmallButton(fields, "Wider", "W+", {238, 250, 0}, 40, false,
                [resize, width, height] { resize(width + 1, height); });
    SmallButton(fields, "Lower", "H-", {280, 250, 0}, 40, false,
                [resize, width, height] { resize(width, height - 1); });
    SmallButton(fields, "Taller", "H+", {322, 250, 0}, 40, false,
                [resize, width, height] { resize(width, height + 1); });
    // Commands.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"New",
         [this] { New(doc.record.GribVisibleSize.width, doc.record.GribVisibleSize.height); }},
        {"Undo",
         [this] {
             if (doc.Undo()) Changed();
         }},
        {"Redo",
         [this] {
             if (doc.Redo()) Changed();
         }},
        {"Mirror",
         [this] {
             doc.MirrorLeftRight(IceWidth);
             Changed();
         }},
        {"Save",
         [this] {
             // The first try never overwrites. An existing file leads to the question, and only
             // its Replace button saves again with overwrite on.
             if (auto problem = Save(name, false)) {
                 if (problem->find("exists") != std::string::npos)
                     AskToReplace(name);
                 else
                     notice = *problem;
             }
             ShowStatus();
         }},
        {"Play", [this] { Play(); }},
        {"Balance",
         [this] {
             if (auto problem = Balance(kBalanceGames)) notice = *problem;
             ShowStatus();
         }},
    };
    // Seven commands, 102 apart, fill the row from x = -306 to 306.
    for (size_t i = 0; i < std::size(commands); ++i)
        SmallButton(fields, commands[i].first, commands[i].first,
                    {-306 + 102.0f * static_cast<float>(i), 540, 0}, 96, false, commands[i].second);
    // Unlike Play(), this parks nothing, so the board does not come back with the next editor.
    SmallButton(fields, "Back", "Back", {306, 605, 0}, 96, false,
                [] { SceneManager::ChangeScene(EnumSceneType::MainScene); });
}

// One line for several messages, in order of weight: a pending check, then the faults with their
// number and the first one, then the notice, then the all-clear. A notice therefore stays hidden
// while there are faults.
void LevelEditor::ShowStatus() {
    GameObject* status = status_.get();
    if (!status) return;
    Clear(status);
    std::string first = notice;
    if (dirty_)
        first = "checking...";
    else if (faults.empty())
        first = notice.empty() ? "No faults: the game can play this board" : notice;
    else
        first = std::to_string(faults.size()) + (faults.size() == 1 ? " fault: " : " faults: ") +
                faults.front();
    // The colour follows the fault list, which still holds the last check's result while a new one
    // is pending.
    GameObject* line = PanelFrame::Label(status, "Text", first, 20, {0, -625, 0},
                                         faults.empty() ? Rgb(200, 255, 200) : Rgb(255, 190, 170),
                                         kOutline, 0.3f, kOrder);
    line->text->maxWidth = 700;
}

void LevelEditor::ShowBalance() {
    GameObject* shown = balance_.get();
    if (!shown) return;
    Clear(shown);
    const std::string line = BalanceLine();
    if (line.empty()) return;
    PanelFrame::Label(shown, "Text", line, 20, {40, -566, 0}, Rgb(255, 240, 190), kOutline, 0.3f,
                      kOrder)
        ->text->maxWidth = 480;
    // The stars can only be taken once a run has produced figures.
    if (balance.figures)
        SmallButton(shown, "TakeStars", "Take stars", {318, -566, 0}, 84, false, [this] {
            if (auto problem = TakeSuggestedStars()) notice = *problem;
            ShowStatus();
        });
}

void LevelEditor::AskToReplace(const std::string& saveName) {
    MessagePanel::Content question;
    question.title = "Save";
    question.message = "lv" + saveName + ".txt exists.\nReplace it?";
    question.okText = "Replace";
    question.cancelText = "Keep";
    // The answer comes later, when this editor may be gone, so the handler goes through the shared
    // editor pointer and does nothing if it is null. The name is copied, so the file replaced is
    // the one the question named.
    question.onOk = [saveName] {
        if (!editor) return;
        if (auto problem = editor->Save(saveName, true)) editor->notice = *problem;
        editor->ShowStatus();
    };
    MessagePanel::Show(std::move(question));
}

// Sets up the whole scene: old UI out, backdrop and board panel in, then the editor component, its
// five panels and the first drawing.
void LevelEditor::Build() {
    UI::ClearUI();
    Audio::PlayMusic("music_map");
    GameObject* background = GameObject::Create("Background");
    background->sprite = SpriteVisual{};
    background->sprite->path = "Img/board/background";
    background->sortingOrder = -10;
    GameObject* canvas = UI::CanvasTransform();
    // 700 x 470 leaves a margin of 10 around the 680 x 450 board area; one sorting step lower
    // keeps it behind the cells.
    PanelFrame::Image(canvas, "BoardBack", "Img/editor/panel", {kBoardWidth + 20, 470},
                      {0, (kBoardTop + kBoardBottom) / 2, 0}, kOrder - 1);
    GameObject* screen = GameObject::Create(kName);
    screen->AddComponent<DeviceBackKey>();
    LevelEditor* self = screen->AddComponent<LevelEditor>();
    // The panels hang on the canvas, each a separate object, so that one can be emptied and
    // redrawn without touching the others.
    self->board_ = GameObject::Create("Board", canvas);
    self->palette_ = GameObject::Create("Palette", canvas);
    self->fields_ = GameObject::Create("Fields", canvas);
    self->status_ = GameObject::Create("Status", canvas);
    self->balance_ = GameObject::Create("Balance", canvas);
    self->ShowBoard();
    self->ShowPalette();
    self->ShowFields();
    self->ShowStatus();
}

// Has to run before the editor scene is loaded by name, both at the start and on the way back from
// a played level.
void LevelEditor::Register() {
    Scenes::Register(kName, Build);
}
