# Cross build of the 32-bit Windows program with mingw-w64 (posix threads), run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ZELO_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# CTest starts every Windows test program through Wine, inside the private prefix of the build folder.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
