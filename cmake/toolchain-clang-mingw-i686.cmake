# The same 32-bit Windows program built with clang instead of g++: clang's code generation against the
# mingw-w64 headers and libraries and the C++ library of the mingw-w64 g++ installation beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ZELO_MINGW_PREFIX i686-w64-mingw32)
set(ZELO_MINGW_SYSROOT /usr/${ZELO_MINGW_PREFIX})
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${ZELO_MINGW_PREFIX})
set(CMAKE_CXX_COMPILER_TARGET ${ZELO_MINGW_PREFIX})
set(CMAKE_RC_COMPILER ${ZELO_MINGW_PREFIX}-windres)

# Debian names g++'s folder "12-posix", which clang does not take for a version, so it finds neither the
# C++ headers nor g++'s start files: name them.
file(GLOB ZELO_GCC_DIRS LIST_DIRECTORIES true /usr/lib/gcc/${ZELO_MINGW_PREFIX}/*-posix)
list(GET ZELO_GCC_DIRS 0 ZELO_GCC_DIR)
set(ZELO_CXX_HEADERS ${ZELO_GCC_DIR}/include/c++)
set(CMAKE_CXX_FLAGS_INIT
  "-isystem ${ZELO_CXX_HEADERS} -isystem ${ZELO_CXX_HEADERS}/${ZELO_MINGW_PREFIX} -isystem ${ZELO_CXX_HEADERS}/backward")

# The link rules, in a file CMake reads after its own platform rules, which would otherwise replace them.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/clang-mingw-link-rules.cmake)

set(CMAKE_FIND_ROOT_PATH ${ZELO_MINGW_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
