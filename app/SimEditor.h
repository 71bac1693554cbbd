#pragma once

#include <optional>
#include <string>
#include <vector>

// The level editor's commands of an `m3 sim` script, on the open "LevelEditor" scene:
//   editor new W H | load N | paint LAYER R C CODE | fill LAYER R C CODE | set KEY VALUE
//   editor undo | redo | mirror | faults | dump [LAYER] | save NAME [replace] | play
//   editor balance [GAMES] | take-stars
namespace SimEditor {

struct Refusal {
    int status;
    std::string message;
};

// Runs the command whose words follow "editor"; `out` takes what it prints.
std::optional<Refusal> Run(const std::vector<std::string>& words, std::vector<std::string>& out);

}  // namespace SimEditor
