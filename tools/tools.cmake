# Content tools: small programs on the game's library that are not m3 subcommands.
add_executable(make_level tools/MakeLevel.cpp)
target_link_libraries(make_level PRIVATE m3lib)
