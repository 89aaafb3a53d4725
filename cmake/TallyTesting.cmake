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

# tv_gtest_suites(OUT SOURCES...): the test suites the sources define for this build, in their order:
# a suite under #ifdef _WIN32, #ifndef _WIN32, #if (!)defined(_WIN32) or their #else counts only in the
# build that compiles it; any other condition counts as compiled. The sources are configure
# dependencies, so a new suite is registered on the next build.
function(tv_gtest_suites out)
  set(suites)
  foreach(src ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
    file(STRINGS ${src} lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(|^# *(if|else|elif|endif)")
    # One entry per open #if: compiled or skipped in this build, or other (a condition not read here).
    set(stack)
    foreach(line ${lines})
      list(LENGTH stack depth)
      if(line MATCHES "^# *(ifdef +_WIN32|if +defined\\(_WIN32\\)) *$")
        if(TV_WINDOWS)
          list(APPEND stack compiled)
        else()
          list(APPEND stack skipped)
        endif()
      elseif(line MATCHES "^# *(ifndef +_WIN32|if +!defined\\(_WIN32\\)) *$")
        if(TV_WINDOWS)
          list(APPEND stack skipped)
        else()
          list(APPEND stack compiled)
        endif()
      elseif(line MATCHES "^# *if")
        list(APPEND stack other)
      elseif(line MATCHES "^# *else" AND depth GREATER 0)
        list(POP_BACK stack top)
        if(top STREQUAL "compiled")
          list(APPEND stack skipped)
        elseif(top STREQUAL "skipped")
          list(APPEND stack compiled)
        else()
          list(APPEND stack other)
        endif()
      elseif(line MATCHES "^# *elif" AND depth GREATER 0)
        list(POP_BACK stack)
        list(APPEND stack other)
      elseif(line MATCHES "^# *endif" AND depth GREATER 0)
        list(POP_BACK stack)
      elseif(NOT "skipped" IN_LIST stack)
        string(REGEX REPLACE "^[A-Z_]+\\( *([A-Za-z0-9_]+).*" "\\1" suite "${line}")
        list(APPEND suites ${suite})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${out} ${suites} PARENT_SCOPE)
endfunction()

# tv_gtest(NAME [DIR dir | SOURCES ...] DEPS ... [RESOURCE_LOCK lock...] [FIXTURES fixture...]
#          [TIMEOUT seconds] [SUITE_TIMEOUTS suite seconds ...] [WINE_ENVIRONMENT var=value ...]
#          [WINDOWS_ONLY] [NATIVE_ONLY])
# One test program; natively each test case is its own ctest test. Under Wine each test suite is one
# ctest test, <NAME>.<suite> (a Wine start per case would cost more than the cases), so a slow or hung
# case costs its suite's time and the time-out names the suite; TIMEOUT is each suite's limit (120 s
# unless given), SUITE_TIMEOUTS gives single suites their own. The suites need the wine fixture and any
# FIXTURES, and run with WINE_ENVIRONMENT.
function(tv_gtest name)
  cmake_parse_arguments(T "WINDOWS_ONLY;NATIVE_ONLY" "DIR;TIMEOUT" "SOURCES;DEPS;RESOURCE_LOCK;FIXTURES;SUITE_TIMEOUTS;WINE_ENVIRONMENT" ${ARGN})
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
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TV_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(TV_WINDOWS)
    set(timeout 120)
    if(T_TIMEOUT)
      set(timeout ${T_TIMEOUT})
    endif()
    tv_gtest_suites(suites ${srcs})
    if(NOT suites)
      message(FATAL_ERROR "tv_gtest(${name}): no test suite found in its sources")
    endif()
    set(fixtures wine ${T_FIXTURES})
    foreach(suite ${suites})
      set(limit ${timeout})
      list(FIND T_SUITE_TIMEOUTS ${suite} at)
      if(at GREATER -1)
        math(EXPR at "${at} + 1")
        list(GET T_SUITE_TIMEOUTS ${at} limit)
      endif()
      # The runner ends the suite a little before ctest would, so the log shows what it printed.
      math(EXPR own_limit "${limit} - 10")
      set(env "TV_RUN_TIMEOUT=${own_limit}" "TV_GTEST=1" ${T_WINE_ENVIRONMENT})
      if("host" IN_LIST T_RESOURCE_LOCK)
        list(APPEND env "TV_CLEAN_HOST=1")
      endif()
      add_test(NAME ${name}.${suite}
               COMMAND ${name} --gtest_color=no "--gtest_filter=${suite}.*:*/${suite}.*:${suite}/*")
      set_tests_properties(${name}.${suite} PROPERTIES FIXTURES_REQUIRED "${fixtures}" TIMEOUT ${limit}
                           ENVIRONMENT "${env}")
      if(T_RESOURCE_LOCK)
        set_tests_properties(${name}.${suite} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
      endif()
    endforeach()
  else()
    set(timeout ${TV_TEST_TIMEOUT})
    if(T_TIMEOUT)
      set(timeout ${T_TIMEOUT})
    endif()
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

# tv_wine_limits(TEST SECONDS [CLEAN_HOST]): the limit of a test run through the Wine runner; the
# runner ends the program ten seconds before ctest would, so the log keeps what it printed.
# CLEAN_HOST ends what an earlier test left of the program and the stand-ins first.
function(tv_wine_limits test seconds)
  cmake_parse_arguments(W "CLEAN_HOST" "" "" ${ARGN})
  math(EXPR own_limit "${seconds} - 10")
  set(env "TV_RUN_TIMEOUT=${own_limit}")
  if(W_CLEAN_HOST)
    list(APPEND env "TV_CLEAN_HOST=1")
  endif()
  set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds} ENVIRONMENT "${env}")
endfunction()
