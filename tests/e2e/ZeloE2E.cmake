# zelo_e2e_test(<name> <script.py> [TIMEOUT s]): a Python end-to-end case run by CTest in a Wine environment
# of its own for its whole run (it drives that environment's X keyboard and mouse, which the windows of any
# other test there would take from it, and a case that shuts the system down ends every program of the
# prefix), beside the cases of the other environments. The case imports zelo_e2e and finds the probe, the
# program and the virtual card's DLLs in the build folder.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(ZELO_E2E_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "Folder of the end-to-end harness")

function(zelo_e2e_test name script)
  cmake_parse_arguments(T "" "TIMEOUT" "" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} ${script})
  zelo_wine_properties(${name} EXCLUSIVE TIMEOUT ${T_TIMEOUT})
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    "PYTHONPATH=${ZELO_E2E_DIR}" "PYTHONDONTWRITEBYTECODE=1" "ZELO_PROBE=$<TARGET_FILE:ZeloProbe>")
  set_property(TEST ${name} APPEND PROPERTY LABELS e2e)
endfunction()
