# Test helpers: GoogleTest built by this toolchain, Wine as the runner in the windows build,
# libFuzzer targets and Google Benchmark programs in their own builds.

set(TV_TEST_TIMEOUT 600 CACHE STRING "Seconds one test program may run")
set(TV_FUZZ_SECONDS 60 CACHE STRING "Seconds each fuzz target runs at most in the fuzz build")
set(TV_FUZZ_RUNS 300000 CACHE STRING "Inputs each fuzz target tries in the fuzz build")

if(TV_FLAVOUR STREQUAL "native" OR TV_FLAVOUR STREQUAL "windows")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  include(GoogleTest)
endif()

if(TV_FLAVOUR STREQUAL "windows")
  # One Wine prefix, one Xvfb and one wineserver per build tree, started and ended by ctest fixtures.
  set(TV_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(TV_WINE_STATE ${CMAKE_BINARY_DIR}/wine-state)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/wine/run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  add_test(NAME wine.start COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine/env start ${TV_WINEPREFIX} ${TV_WINE_STATE})
  add_test(NAME wine.stop COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine/env stop ${TV_WINEPREFIX} ${TV_WINE_STATE})
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
endif()

# tv_gtest(NAME [DIR dir | SOURCES ...] DEPS ... [RESOURCE_LOCK lock...] [FIXTURES fixture...]
#          [TIMEOUT seconds] [WINDOWS_ONLY] [NATIVE_ONLY])
# One test program; natively each test case is its own ctest test, under Wine the program is one test
# (a Wine start per case would cost more than the cases) that needs the wine fixture and any FIXTURES.
function(tv_gtest name)
  cmake_parse_arguments(T "WINDOWS_ONLY;NATIVE_ONLY" "DIR;TIMEOUT" "SOURCES;DEPS;RESOURCE_LOCK;FIXTURES" ${ARGN})
  if(NOT (TV_FLAVOUR STREQUAL "native" OR TV_FLAVOUR STREQUAL "windows"))
    return()
  endif()
  if(T_WINDOWS_ONLY AND NOT TV_WINDOWS)
    return()
  endif()
  if(T_NATIVE_ONLY AND TV_WINDOWS)
    return()
  endif()
  set(srcs ${T_SOURCES})
  if(T_DIR)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*_test.cpp)
    list(APPEND srcs ${found})
  endif()
  if(NOT srcs)
    message(FATAL_ERROR "tv_gtest(${name}): no test sources")
  endif()
  set(timeout ${TV_TEST_TIMEOUT})
  if(T_TIMEOUT)
    set(timeout ${T_TIMEOUT})
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TV_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(TV_WINDOWS)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set(fixtures wine ${T_FIXTURES})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}" TIMEOUT ${timeout})
    if(T_RESOURCE_LOCK)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
    endif()
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${timeout})
  endif()
endfunction()

# tv_fuzz(NAME SOURCES ... DEPS ... CORPUS dir): a libFuzzer target in the fuzz build, run by ctest for
# TV_FUZZ_SECONDS on a copy of its seed corpus; in the native build the same entry point runs every
# seed once under the sanitizers, so the seeds stay regression tests.
function(tv_fuzz name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS})
  if(TV_FLAVOUR STREQUAL "fuzz")
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${name}> -DSEEDS=${corpus}
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus -DSECONDS=${TV_FUZZ_SECONDS} -DRUNS=${TV_FUZZ_RUNS}
                     -P ${PROJECT_SOURCE_DIR}/cmake/RunFuzzer.cmake)
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
  elseif(TV_FLAVOUR STREQUAL "native")
    add_executable(${name} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/fuzz_seed_driver.cpp)
    target_link_libraries(${name} PRIVATE ${F_DEPS})
    add_test(NAME ${name}.seeds COMMAND ${name} ${corpus})
  endif()
endfunction()

# tv_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program in the bench build; ctest runs it
# briefly at its smallest size and prints its figures (the program's usage line says how to run the
# larger sizes by hand). Figures are reported, never judged.
function(tv_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TV_FLAVOUR STREQUAL "bench")
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/bench_main.cpp)
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.05)
  set_tests_properties(${name} PROPERTIES TIMEOUT 60)
endfunction()
