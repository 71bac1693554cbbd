# Every played sound has a clip and a volume; the baked clips meet their levels.
m3_test_program(audio_tests LIBRARY m3lib SOURCES
  tests/audio/SoundNamesTest.cpp
)
target_compile_definitions(audio_tests PRIVATE M3_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(audio_tests audio)

add_test(NAME audio.levels
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/audio/check_levels.py
                 ${CMAKE_BINARY_DIR}/audio)
add_test(NAME audio.tools
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/audio/test_audio_tools.py
                 ${M3_SOUNDFONT})
