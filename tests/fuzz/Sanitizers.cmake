# Sanitizer builds. M3_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on everything
# (make test-asan). M3_FUZZ: the same with libFuzzer's coverage, built with clang (make fuzz).
# float-cast-overflow is named because GCC's -fsanitize=undefined leaves it out.
include_guard(GLOBAL)
option(M3_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(M3_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

set(M3_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow
                       -fno-sanitize-recover=all -fno-omit-frame-pointer)
if(M3_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "M3_FUZZ needs clang: configure with CXX=clang++")
  endif()
  # clang 14 cannot emit the function sanitizer's data together with coverage counters
  # ("Cannot represent a difference across sections"); that check only guards calls through
  # mistyped function pointers.
  list(APPEND M3_SANITIZER_FLAGS -fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
if(M3_SANITIZE OR M3_FUZZ)
  add_compile_options(${M3_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
