# Content tools: small programs on the game's library that are not m3 subcommands.
add_executable(make_level tools/MakeLevel.cpp)
target_link_libraries(make_level PRIVATE m3lib)

# The level generator: its library (also linked by its tests) and the program.
add_library(levelgen STATIC
  tools/levelgen/BoardShape.cpp
  tools/levelgen/LevelGenerator.cpp
  tools/levelgen/LevelSchedule.cpp
  tools/levelgen/LevelTuner.cpp
  tools/levelgen/Mechanism.cpp
)
target_link_libraries(levelgen PUBLIC m3lib)
add_executable(level_gen tools/LevelGen.cpp app/LevelList.cpp app/OptionParser.cpp)
target_link_libraries(level_gen PRIVATE levelgen)
add_dependencies(level_gen m3)
