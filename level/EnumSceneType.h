#pragma once

// The game's scenes by id, as the scene registry and the scene changes name them.
enum class EnumSceneType {
    None = 0,
    StartGame = 1,
    MainScene = 2,
    LevelScene = 3,
    GameScene = 4,
    LevelEditor = 5,
};
