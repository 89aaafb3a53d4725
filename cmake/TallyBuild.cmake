# Compiler flags per build flavour.
add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(TV_FLAVOUR STREQUAL "native")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g -O1)
  add_link_options(-fsanitize=address,undefined)
elseif(TV_FLAVOUR STREQUAL "fuzz")
  # Libraries get coverage instrumentation; only fuzz targets link the fuzzer main.
  add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer -g -O1)
  add_link_options(-fsanitize=address)
elseif(TV_FLAVOUR STREQUAL "bench")
  add_compile_options(-O2 -DNDEBUG)
elseif(TV_FLAVOUR STREQUAL "windows")
  # ANSI program (no UNICODE), C99 printf semantics so %lld and friends behave as natively.
  add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 __USE_MINGW_ANSI_STDIO=1)
  # Optimised as the program ships, so the tests and the benchmarks run what a person runs.
  add_compile_options(-O2)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# Include paths are from the project root: #include "foundation/plist.h".
include_directories(${PROJECT_SOURCE_DIR})

# Which build a file is in is told by its folder: a file under a folder named win32/ builds in the
# windows build only, one under posix/ in the native builds only, and every other file in every
# build. An area's portable part is the area folder itself and its Windows-only part is <area>/win32/
# (with sub-folders such as <area>/win32/ui/ where that is a library of its own); tests sit in tests/
# beside what they test.
#
# tv_library(NAME DIR [DIR ...] [NO_WIN32_BODY] [DEPS ...]): a static library from each DIR/*.cpp,
# plus the system body of the build's system, DIR/win32/*.cpp or DIR/posix/*.cpp (as platform/os has).
# NO_WIN32_BODY: DIR/win32 is a library of its own (the area's Windows-only part), not a body of this
# one. Globbed so parallel work needs no CMakeLists edits.
function(tv_library name)
  cmake_parse_arguments(L "NO_WIN32_BODY" "" "DEPS" ${ARGN})
  set(srcs "")
  foreach(dir ${L_UNPARSED_ARGUMENTS})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(TV_WINDOWS)
      set(sys "")
      if(NOT L_NO_WIN32_BODY)
        file(GLOB sys CONFIGURE_DEPENDS ${dir}/win32/*.cpp)
      endif()
    else()
      file(GLOB sys CONFIGURE_DEPENDS ${dir}/posix/*.cpp)
    endif()
    list(APPEND srcs ${found} ${sys})
  endforeach()
  if(NOT srcs)
    message(FATAL_ERROR "tv_library(${name}): no sources in ${L_UNPARSED_ARGUMENTS}")
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
  # For the include layering check (TallyLayering.cmake): which folders are this library's, its
  # system bodies of both systems included, so the check reads the same folders in every build.
  set(rel "")
  foreach(dir ${L_UNPARSED_ARGUMENTS})
    file(RELATIVE_PATH r ${PROJECT_SOURCE_DIR} ${dir})
    list(APPEND rel ${r} ${r}/posix)
    if(NOT L_NO_WIN32_BODY)
      list(APPEND rel ${r}/win32)
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES TV_FOLDERS "${rel}")
  set_property(GLOBAL APPEND PROPERTY TV_LIBRARIES ${name})
endfunction()
