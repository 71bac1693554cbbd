# Runs `m3 validate --data DATA` and passes when it exits 1 and its output matches every
# regular expression of EXPECT (a ;-list). With BASE (a data folder) and WORK (a scratch folder),
# the files of DATA are laid over a copy of BASE, so a fixture holds only what it breaks.
if(BASE)
  file(REMOVE_RECURSE ${WORK})
  file(COPY ${BASE}/Data ${BASE}/UIPanelType.json DESTINATION ${WORK})
  # Copied file by file: file(COPY) skips a file whose time stamp matches, and a fresh checkout
  # gives the fixture and the data it replaces the same one.
  file(GLOB_RECURSE overlay RELATIVE ${DATA} ${DATA}/Data/*)
  foreach(file IN LISTS overlay)
    get_filename_component(folder ${WORK}/${file} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${DATA}/${file} ${WORK}/${file})
  endforeach()
  set(DATA ${WORK})
endif()
execute_process(COMMAND ${M3} validate --data ${DATA} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "m3 validate exited ${status}, expected 1\n${out}${err}")
endif()
foreach(pattern IN LISTS EXPECT)
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "output lacks \"${pattern}\":\n${out}${err}")
  endif()
endforeach()
