# Fails when a source file includes a header of a folder above its own. The folders depend one
# way, lowest first (see the layout section of README.md): a folder may include its own headers
# and those of the folders below it; tests/, bench/ and tools/ may include any folder's.
#   cmake -DSOURCE_DIR=<repository> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
set(order platform/runtime platform/canvas platform/sdl platform/headless level profile ui play board app)
list(LENGTH order top)

# The rank of the folder a path lies in: its place in `order`, `top` for tests/, bench/ and tools/, -1
# for anything else.
function(rank_of path out)
  set(rank -1)
  set(i 0)
  foreach(folder IN LISTS order)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0)
      set(rank ${i})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  if(path MATCHES "^(tests|bench|tools)/")
    set(rank ${top})
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(folders ${order} tests bench tools)
set(sources)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h
       ${SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND sources ${found})
endforeach()
list(REMOVE_DUPLICATES sources)

set(faults 0)
foreach(source IN LISTS sources)
  rank_of(${source} own)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    rank_of(${header} target)
    if(target GREATER own)
      message("${source}: includes \"${header}\" of a folder above its own")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "include order: ${faults} includes run against the folders' order")
endif()
message("include order: no fault")
