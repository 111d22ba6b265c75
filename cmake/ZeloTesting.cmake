# Test helpers: GoogleTest from Debian's sources for both targets, native tests with per-case discovery,
# Windows tests run through Wine inside the wine_env fixture (Xvfb, PulseAudio null sink, one wineserver).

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

# The fixture that every test run under Wine requires: started once, stopped at the end of the run.
function(zelo_wine_fixture)
  # Once for the whole build: if(TEST) sees only the current folder's tests, and a second fixture in a
  # subfolder would start its own environment over the first one.
  get_property(defined GLOBAL PROPERTY ZELO_WINE_FIXTURE_DEFINED)
  if(defined)
    return()
  endif()
  set_property(GLOBAL PROPERTY ZELO_WINE_FIXTURE_DEFINED ON)
  add_test(NAME wine_env_start COMMAND ${ZELO_SCRIPTS}/wine-env.sh start ${CMAKE_BINARY_DIR})
  add_test(NAME wine_env_stop COMMAND ${ZELO_SCRIPTS}/wine-env.sh stop ${CMAKE_BINARY_DIR})
  set_tests_properties(wine_env_start PROPERTIES FIXTURES_SETUP wine_env TIMEOUT 180)
  set_tests_properties(wine_env_stop PROPERTIES FIXTURES_CLEANUP wine_env TIMEOUT 60)
endfunction()

# zelo_wine_properties(<test> [TIMEOUT s] [EXCLUSIVE]): makes <test> run inside the Wine environment.
# EXCLUSIVE tests drive the X server's keyboard and mouse and so never run beside each other.
function(zelo_wine_properties test)
  cmake_parse_arguments(T "EXCLUSIVE" "TIMEOUT" "" ${ARGN})
  zelo_wine_fixture()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine_env TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "ZELO_BUILD_DIR=${CMAKE_BINARY_DIR}" LABELS wine)
  if(T_EXCLUSIVE)
    set_tests_properties(${test} PROPERTIES RESOURCE_LOCK x_input)
  endif()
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
