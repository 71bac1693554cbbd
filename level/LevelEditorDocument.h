#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelReader.h"

// The level a designer is drawing in the level editor: a level record whose six layers are
// painted cell by cell, every change undoable, saved as a level file the game reads back.
class LevelEditorDocument {
  public:
    // How many changes undo can take back.
    static constexpr size_t kUndoDepth = 200;

    enum class SaveResult { Saved, BadName, Exists, WriteFailed };

    LevelRecord record;

    // A common level of width x height plain cells with random candies of five colours.
    // Throws DataError for a size the game cannot play.
    void New(int width, int height);
    // A board of another size: the cells both sizes share keep their codes, new cells are
    // empty. Throws DataError for a size the game cannot play.
    void Resize(int width, int height);
    // Throws DataError (naming `source`) when the text is no level file; the document is kept.
    void Load(const std::string& text, const std::string& source);

    // Layer by name ("sub", "top", "obj", "ice", "transfer", "barrier"), or nullopt.
    static std::optional<size_t> LayerIndex(const std::string& layer);
    // The code of an empty cell of the layer, as the game's files write it.
    static const std::string& DefaultCode(size_t layer);
    // A palette key made a cell code of the layer ("A" -> "A#@#0#@#"); a full code is kept.
    static std::string CodeFor(size_t layer, const std::string& keyOrCode);

    // Each returns false, changing nothing, for a cell off the board, a code with the wrong
    // number of fields for its layer, or a change that changes nothing.
    bool Paint(size_t layer, int row, int col, const std::string& code);
    bool Erase(size_t layer, int row, int col);
    // Paints the cell and every cell joined to it by sides that holds the same code.
    bool Fill(size_t layer, int row, int col, const std::string& code);
    // Reflects the board left to right, with what faces left or right turned to match;
    // `iceWidth` gives the columns an ice-cream item of that key covers.
    void MirrorLeftRight(const std::function<int(const std::string& iceKey)>& iceWidth);
    // A field of the level record ("imove", "levelTpye", "target.A", ...); the reason when the
    // key or the value is not one the editor takes.
    std::optional<std::string> Set(const std::string& key, const std::string& value);

    // The code of a cell of the layer; the cell must be on the board.
    const std::string& Cell(size_t layer, int row, int col) { return Grid(layer).at(row).at(col); }

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // The level file's text.
    std::string Text() const;

    // A level's name is its number from 1, with "_1" for the variant: nothing else can name a
    // file of the level folder.
    static bool ValidName(const std::string& name);
    // Writes dataDir/Data/level/lv<name>.txt through a temporary file renamed into place, so
    // a crash never leaves half a level; an existing file is only replaced when `overwrite`.
    SaveResult Save(const std::string& dataDir, const std::string& name, bool overwrite);

  private:
    std::vector<LevelRecord> undo_;
    std::vector<LevelRecord> redo_;

    LevelManager::LayerGrid& Grid(size_t layer);
    bool OnBoard(int row, int col) const;
    void Remember();
    std::optional<std::string> SetPairs(std::vector<LevelManager::LevelObject>& pairs,
                                        const std::string& key, const std::string& value);
};
