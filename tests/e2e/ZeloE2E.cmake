# zelo_e2e_test(<name> <script.py> [TIMEOUT s] [SHUTS_DOWN]): a Python end-to-end case run by CTest inside
# the Wine environment, alone (it drives the one X server's keyboard and mouse). The case imports zelo_e2e
# and finds the probe, the program and the virtual card's DLLs in the build folder. A SHUTS_DOWN case lets
# the program shut the system down, which under Wine ends every program of the prefix: it runs with no
# other test beside it.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(ZELO_E2E_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "Folder of the end-to-end harness")

function(zelo_e2e_test name script)
  cmake_parse_arguments(T "SHUTS_DOWN" "TIMEOUT" "" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} ${script})
  zelo_wine_properties(${name} EXCLUSIVE TIMEOUT ${T_TIMEOUT})
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    "PYTHONPATH=${ZELO_E2E_DIR}" "PYTHONDONTWRITEBYTECODE=1" "ZELO_PROBE=$<TARGET_FILE:ZeloProbe>")
  set_property(TEST ${name} APPEND PROPERTY LABELS e2e)
  if(T_SHUTS_DOWN)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
