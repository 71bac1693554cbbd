/*
 * Turns the words of an `editor` command into calls on the open level editor, reached through
 * LevelEditor::editor. Run picks a branch by the second word and checks the word count and number
 * form before calling anything that changes the editor, so a usage refusal leaves the board as it
 * was. An empty result means nothing was refused; otherwise the Refusal carries a code and a
 * message. Text output is appended to `out`, which is not cleared first.
 */
#include "app/SimEditor.h"

#include "app/LevelEditor.h"
#include "level/CellCode.h"
#include "level/Decimal.h"
#include "platform/runtime/Engine.h"

namespace {

// Code for a malformed command; kNotNow marks a well-formed one that can't be carried out.
constexpr int kUsage = 2;
constexpr int kNotNow = 5;

using Refusal = SimEditor::Refusal;

std::optional<Refusal> Usage(const std::string& form) {
    return Refusal{kUsage, "usage: editor " + form};
}

// Passes an absent problem through as no refusal, so an editor call's result can be returned
// directly.
std::optional<Refusal> NotNow(const std::optional<std::string>& problem) {
    if (!problem) return std::nullopt;
    return Refusal{kNotNow, "editor: " + *problem};
}

std::optional<int> Number(const std::string& word) {
    return Decimal::Parse(word);
}

// Each cell's key, top row first, as `dump` prints the board.
std::vector<std::string> Dump(LevelEditor& editor, size_t layer) {
    const LevelManager::GridSize size = editor.doc.record.GribVisibleSize;
    std::vector<std::string> lines;
    // Row 0 is the bottom of the board: with height 3 the rows visited are 2, 1, 0. The index must
    // stay signed for the loop to end.
    for (int row = size.height - 1; row >= 0; --row) {
        std::string line;
        for (int col = 0; col < size.width; ++col) {
            const std::string& code = editor.doc.Cell(layer, row, col);
            // A cell holding the layer's default code shows as a dot, any other as field 0 of its
            // code. The separator goes before every column but the first, so lines have no
            // trailing space.
            line += (col ? " " : "") + (code == LevelEditorDocument::DefaultCode(layer)
                                            ? std::string(".")
                                            : CellCode::Field(code, 0));
        }
        lines.push_back(line);
    }
    return lines;
}

// Expects six words, counting the leading one: w[1] is the verb, w[2] the layer, w[3] and w[4] the
// row and column, w[5] the code.
std::optional<Refusal> Cells(LevelEditor& editor, const std::vector<std::string>& w, bool fill) {
    if (w.size() != 6) return Usage(w[1] + " LAYER R C CODE");
    const std::optional<int> row = Number(w[3]), col = Number(w[4]);
    if (!row || !col) return Usage(w[1] + " LAYER R C CODE (R and C whole numbers)");
    if (!fill) return NotNow(editor.Paint(w[2], *row, *col, w[5]));
    const std::optional<size_t> layer = LevelEditorDocument::LayerIndex(w[2]);
    if (!layer) return NotNow("no layer \"" + w[2] + "\"");
    // ApplyTool receives only a row and column, so tool and brush must be set before it. The
    // previous ones are not put back here.
    editor.tool = LevelEditor::Tool::Fill;
    editor.brush = {w[5], *layer, LevelEditorDocument::CodeFor(*layer, w[5]), {}};
    editor.ApplyTool(*row, *col);
    return std::nullopt;
}

}  // namespace

std::optional<Refusal> SimEditor::Run(const std::vector<std::string>& w,
                                      std::vector<std::string>& out) {
    if (w.size() < 2)
        return Usage(
            "new|resize|load|paint|fill|set|undo|redo|mirror|faults|dump|save|balance|take-stars|"
            "play");
    LevelEditor* editor = LevelEditor::editor;
    if (!editor) return NotNow("the level editor is not open (m3 sim --scene LevelEditor)");
    const std::string& verb = w[1];
    if (verb == "new") {
        if (w.size() != 4) return Usage("new W H");
        const std::optional<int> width = Number(w[2]), height = Number(w[3]);
        if (!width || !height) return Usage("new W H (whole numbers)");
        return NotNow(editor->New(*width, *height));
    }
    if (verb == "resize") {
        if (w.size() != 4) return Usage("resize W H");
        const std::optional<int> width = Number(w[2]), height = Number(w[3]);
        if (!width || !height) return Usage("resize W H (whole numbers)");
        return NotNow(editor->Resize(*width, *height));
    }
    if (verb == "load") {
        // A wrong word count becomes nullopt, so it shares the refusal for a bad number.
        const std::optional<int> level = w.size() == 3 ? Number(w[2]) : std::nullopt;
        if (!level) return Usage("load N");
        return NotNow(editor->Load(*level));
    }
    if (verb == "paint" || verb == "fill") return Cells(*editor, w, verb == "fill");
    if (verb == "set") {
        if (w.size() != 4) return Usage("set KEY VALUE");
        return NotNow(editor->Set(w[2], w[3]));
    }
    if (verb == "undo" || verb == "redo" || verb == "mirror") {
        if (w.size() != 2) return Usage(verb);
        editor->Command(verb);
        return std::nullopt;
    }
    if (verb == "faults") {
        const std::vector<std::string> faults = editor->Check();
        if (faults.empty()) out.push_back("no faults");
        out.insert(out.end(), faults.begin(), faults.end());
        return std::nullopt;
    }
    if (verb == "dump") {
        // Without a layer word the dump shows `obj`.
        const std::optional<size_t> layer =
            LevelEditorDocument::LayerIndex(w.size() == 3 ? w[2] : "obj");
        if (w.size() > 3 || !layer) return Usage("dump [sub|top|obj|ice|transfer|barrier]");
        for (const std::string& line : Dump(*editor, *layer)) out.push_back(line);
        return std::nullopt;
    }
    if (verb == "save") {
        if (w.size() < 3 || w.size() > 4 || (w.size() == 4 && w[3] != "replace"))
            return Usage("save NAME [replace]");
        return NotNow(editor->Save(w[2], w.size() == 4));
    }
    if (verb == "balance") {
        // A bare `balance` plays kBalanceGames games; a given count must be at least 1.
        const std::optional<int> games =
            w.size() == 3 ? Number(w[2]) : std::optional<int>(LevelEditor::kBalanceGames);
        if (w.size() > 3 || !games || *games < 1) return Usage("balance [GAMES]");
        // A problem returned here means there is no run to wait for. One found during the run is
        // read from balance.problem, only after Wait.
        if (auto problem = editor->Balance(*games)) return NotNow(problem);
        editor->balance.Wait();
        if (!editor->balance.problem.empty()) return NotNow(editor->balance.problem);
        out.push_back(editor->BalanceLine());
        return std::nullopt;
    }
    if (verb == "take-stars") {
        if (w.size() != 2) return Usage("take-stars");
        return NotNow(editor->TakeSuggestedStars());
    }
    if (verb == "play") {
        if (w.size() != 2) return Usage("play");
        editor->Play();
        Engine::Step(1);
        return std::nullopt;
    }
    return Usage(
        "new|resize|load|paint|fill|set|undo|redo|mirror|faults|dump|save|balance|take-stars|play, "
        "not '" +
        verb + "'");
}
