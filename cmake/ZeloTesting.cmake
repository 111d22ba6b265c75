# Test helpers: GoogleTest from Debian's sources for both targets, native tests with per-case discovery,
# Windows tests run through Wine inside the wine_env fixture (private Wine environments: prefix, Xvfb,
# PulseAudio null sink and wineserver each).

set(ZELO_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources (Debian package googletest)")
set(ZELO_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/../scripts)

macro(zelo_use_googletest)
  if(NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(${ZELO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
endmacro()

# zelo_native_test(<name> SOURCES ... LIBS ...): a GoogleTest program whose cases CTest lists one by one.
function(zelo_native_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  zelo_use_googletest()
  include(GoogleTest)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  zelo_apply_build_flags(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS native)
endfunction()

# The Windows tests run in several private Wine environments side by side (scripts/wine-env.sh: each its own
# prefix, Xvfb display, PulseAudio null sink and wineserver). CTest hands them out as the resource "wine":
# each environment has ZELO_WINE_SLOTS slots; a component test takes one, so two share an environment as
# they shared the single one before; an EXCLUSIVE test (one that drives the X keyboard and mouse, or shuts
# its prefix down) takes all of them and so has its environment alone. The win32 test preset passes the
# file of resources written here; scripts/wine-run.sh and the end-to-end harness read CTest's allocation.
#
# How many: one on two cores, where the cases run one after another as before; from four cores on, one
# for every two cores, up to ZELO_WINE_ENVIRONMENTS_CAP: with eight, the run is as long as its longest case
# (the scheduled recordings wait for the clock's minutes), so more would only load the machine. The win32
# test preset's jobs (16) are the cap's slots. ZELO_WINE_ENVIRONMENTS=<n> (a cache variable, or the
# environment variable of that name at configure time) chooses another count.
set(ZELO_WINE_SLOTS 2)
set(ZELO_WINE_ENVIRONMENTS_CAP 8)
set(ZELO_WINE_ENVIRONMENTS "auto" CACHE STRING "Private Wine environments for the Windows tests (auto: from the cores)")

function(zelo_wine_environment_count out)
  if(DEFINED ENV{ZELO_WINE_ENVIRONMENTS} AND NOT "$ENV{ZELO_WINE_ENVIRONMENTS}" STREQUAL "")
    set(count "$ENV{ZELO_WINE_ENVIRONMENTS}")
  elseif(NOT ZELO_WINE_ENVIRONMENTS STREQUAL "auto")
    set(count "${ZELO_WINE_ENVIRONMENTS}")
  else()
    # nproc counts the cores this process may use (taskset, cgroups), not those the machine has.
    execute_process(COMMAND nproc OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed OR NOT cores MATCHES "^[0-9]+$")
      cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
    endif()
    math(EXPR count "${cores} / 2")
    if(cores LESS 4)
      set(count 1)
    elseif(count GREATER ZELO_WINE_ENVIRONMENTS_CAP)
      set(count ${ZELO_WINE_ENVIRONMENTS_CAP})
    endif()
  endif()
  if(NOT count MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "ZELO_WINE_ENVIRONMENTS must be a positive number or auto, not \"${count}\"")
  endif()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# The fixture that every test run under Wine requires: the environments started once, before the first of
# those tests, and stopped after the last; and the file of resources that lists them for CTest.
function(zelo_wine_fixture)
  # Once for the whole build: if(TEST) sees only the tests of the current folder.
  get_property(defined GLOBAL PROPERTY ZELO_WINE_FIXTURE_DEFINED)
  if(defined)
    return()
  endif()
  set_property(GLOBAL PROPERTY ZELO_WINE_FIXTURE_DEFINED ON)
  zelo_wine_environment_count(count)
  message(STATUS "Windows tests: ${count} private Wine environment(s)")
  set(environments)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(APPEND environments "{ \"id\": \"${i}\", \"slots\": ${ZELO_WINE_SLOTS} }")
  endforeach()
  list(JOIN environments ",\n      " environments)
  file(WRITE ${CMAKE_BINARY_DIR}/wine-environments.json
    "{\n  \"version\": { \"major\": 1, \"minor\": 0 },\n  \"local\": [ {\n    \"wine\": [\n      ${environments}\n    ]\n  } ]\n}\n")
  add_test(NAME wine_env_start COMMAND ${ZELO_SCRIPTS}/wine-env.sh start ${CMAKE_BINARY_DIR} ${count})
  add_test(NAME wine_env_stop COMMAND ${ZELO_SCRIPTS}/wine-env.sh stop ${CMAKE_BINARY_DIR})
  set_tests_properties(wine_env_start PROPERTIES FIXTURES_SETUP wine_env TIMEOUT 180)
  set_tests_properties(wine_env_stop PROPERTIES FIXTURES_CLEANUP wine_env TIMEOUT 60)
endfunction()

# zelo_wine_properties(<test> [TIMEOUT s] [EXCLUSIVE]): makes <test> run inside a Wine environment.
# EXCLUSIVE tests drive the X server's keyboard and mouse (or shut the prefix down) and so have an
# environment to themselves.
function(zelo_wine_properties test)
  cmake_parse_arguments(T "EXCLUSIVE" "TIMEOUT" "" ${ARGN})
  zelo_wine_fixture()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(slots 1)
  if(T_EXCLUSIVE)
    set(slots ${ZELO_WINE_SLOTS})
  endif()
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine_env TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "ZELO_BUILD_DIR=${CMAKE_BINARY_DIR}" LABELS wine RESOURCE_GROUPS "wine:${slots}")
endfunction()

# zelo_wine_test(<name> SOURCES ... LIBS ... [GTEST] [TIMEOUT s]): a Windows test program run through Wine.
function(zelo_wine_test name)
  cmake_parse_arguments(T "GTEST;EXCLUSIVE" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  if(T_GTEST)
    zelo_use_googletest()
    target_link_libraries(${name} PRIVATE gtest gtest_main)
  endif()
  zelo_apply_build_flags(${name})
  add_test(NAME ${name} COMMAND ${name})
  set(extra)
  if(T_EXCLUSIVE)
    set(extra EXCLUSIVE)
  endif()
  if(T_TIMEOUT)
    zelo_wine_properties(${name} TIMEOUT ${T_TIMEOUT} ${extra})
  else()
    zelo_wine_properties(${name} ${extra})
  endif()
endfunction()
