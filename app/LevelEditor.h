#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/LevelEditorBalance.h"
#include "app/LevelEditorPalette.h"
#include "level/LevelEditorDocument.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StaticInstance.h"

// The level editor, scene "LevelEditor": the board of a level drawn layer by layer with the
// game's own pictures, a palette of every key of the tables, the level's fields, the faults
// validation finds as the designer paints, and saving as a level file. The window and the
// scenario runner drive it through the same calls.
class LevelEditor final : public Behaviour {
  public:
    static inline const std::string kName = "LevelEditor";
    static inline LevelEditor* editor = nullptr;
    // The level the next editor scene opens: 0 a new board, else that level's file.
    static inline int openLevel = 0;
    // The board being played from the editor, which the editor takes back when it returns.
    struct Kept {
        LevelEditorDocument doc;
        std::string name;
    };
    static inline std::optional<Kept> kept;

    enum class Tool { Paint, Erase, Fill };

    LevelEditorDocument doc;
    // The level's name as saved: its number, with "_1" for the variant.
    std::string name = "1";
    size_t layer = 2;
    // The layer shown alone, or every layer.
    bool onlyLayer = false;
    Tool tool = Tool::Paint;
    LevelEditorPalette::Entry brush;
    std::vector<std::string> faults;
    std::string notice;

    LevelEditor();
    void Awake() override;
    void Update() override;

    // Each says why it cannot be done, or nullopt when it was.
    std::optional<std::string> Load(int level);
    std::optional<std::string> New(int width, int height);
    std::optional<std::string> Resize(int width, int height);
    std::optional<std::string> Paint(const std::string& layerName, int row, int col,
                                     const std::string& code);
    std::optional<std::string> Set(const std::string& key, const std::string& value);
    // Saving over an existing file asks first: without `overwrite` an existing file is kept
    // and the answer says so.
    std::optional<std::string> Save(const std::string& saveName, bool overwrite);
    // Plays the board in the game scene; the game comes back here when the attempt ends.
    void Play();
    // Games each bot plays when the designer asks for a balance run.
    static constexpr int kBalanceGames = 100;
    LevelEditorBalance balance;
    // Starts both bots on the board in the background; the reason when they cannot start.
    std::optional<std::string> Balance(int games);
    // Takes the star scores the last balance run suggested; the reason when there are none.
    std::optional<std::string> TakeSuggestedStars();
    // The last balance run's figures as a line, or where the run stands.
    std::string BalanceLine() const;

    // "undo", "redo" or "mirror", as their buttons do.
    void Command(const std::string& name);
    // A tap on cell (row, col) with the tool and brush in hand.
    void ApplyTool(int row, int col);

    // The faults validation finds in the board as it stands.
    std::vector<std::string> Check() const;
    // Creates the scene's objects.
    static void Build();
    // Registers the scene under kName.
    static void Register();

  private:
    StaticInstance<LevelEditor> instance_{editor, this, "LevelEditor"};
    std::vector<LevelEditorPalette::Group> groups_;
    size_t group_ = 0;
    size_t page_ = 0;
    bool dirty_ = true;
    double checkedAt_ = -1;
    Ref<GameObject> board_;
    Ref<GameObject> palette_;
    Ref<GameObject> fields_;
    Ref<GameObject> status_;
    Ref<GameObject> balance_;
    int balanceShownAt_ = -1;

    void Changed();
    void ShowBoard();
    void ShowPalette();
    void ShowFields();
    void ShowStatus();
    void ShowBalance();
    void AskToReplace(const std::string& saveName);
};
