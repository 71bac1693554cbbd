# Bakes the sounds: every recipe audio/sfx/NAME.sfx becomes <build>/audio/NAME.wav (sox, and
# espeak-ng for spoken layers) and every score audio/music/NAME.score becomes <build>/audio/NAME.ogg
# (our MIDI writer, then fluidsynth with a General MIDI sound font, then sox). Each clip is its
# own build step, so the clips render in parallel and again only when their source changes.
find_program(SOX sox REQUIRED)
find_program(ESPEAK_NG espeak-ng REQUIRED)
find_program(FLUIDSYNTH fluidsynth REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_file(M3_SOUNDFONT NAMES TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 REQUIRED NO_DEFAULT_PATH)

set(M3_AUDIO_OUT ${CMAKE_BINARY_DIR}/audio)
set(M3_AUDIO_TOOLS ${CMAKE_SOURCE_DIR}/tools/audio)
file(MAKE_DIRECTORY ${M3_AUDIO_OUT})
file(GLOB M3_SFX_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/audio/sfx/*.sfx)
file(GLOB M3_MUSIC_SCORES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/audio/music/*.score)
set(M3_CLIPS)
foreach(recipe ${M3_SFX_RECIPES})
  get_filename_component(name ${recipe} NAME_WE)
  set(out ${M3_AUDIO_OUT}/${name}.wav)
  add_custom_command(OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} ${M3_AUDIO_TOOLS}/render_sfx.py ${recipe} ${out}
    DEPENDS ${recipe} ${M3_AUDIO_TOOLS}/render_sfx.py ${M3_AUDIO_TOOLS}/levels.py VERBATIM)
  list(APPEND M3_CLIPS ${out})
endforeach()
foreach(score ${M3_MUSIC_SCORES})
  get_filename_component(name ${score} NAME_WE)
  set(out ${M3_AUDIO_OUT}/${name}.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} ${M3_AUDIO_TOOLS}/render_music.py ${score} ${M3_SOUNDFONT} ${out}
    DEPENDS ${score} ${M3_AUDIO_TOOLS}/render_music.py ${M3_AUDIO_TOOLS}/score.py
            ${M3_AUDIO_TOOLS}/levels.py VERBATIM)
  list(APPEND M3_CLIPS ${out})
endforeach()
add_custom_target(audio ALL DEPENDS ${M3_CLIPS})

