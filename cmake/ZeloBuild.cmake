# Compiler flags shared by every target, guarded so that MSVC, MinGW and native g++/clang all configure.

option(ZELO_WERROR "Treat the compiler's warnings as errors" OFF)
if(MSVC)
  set(ZELO_WARNINGS /W4 /permissive-)
  if(ZELO_WERROR)
    list(APPEND ZELO_WARNINGS /WX)
  endif()
else()
  set(ZELO_WARNINGS -Wall -Wextra)
  if(ZELO_WERROR)
    list(APPEND ZELO_WARNINGS -Werror)
  endif()
endif()

if(ZELO_SANITIZE AND NOT WIN32)
  set(ZELO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
elseif(ZELO_FUZZ)
  # The code under test carries the fuzzer's coverage; only the fuzz targets link the fuzzer's main.
  set(ZELO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link
                      -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/tests/fuzz/coverage-ignore.txt)
  # Optimised as fuzzers are meant to run: unoptimised code under the sanitizers and the coverage runs a
  # few times slower, and a fuzzer's worth is the inputs it gets through in its fixed time.
  add_compile_options(-O2)
elseif(ZELO_TSAN AND NOT WIN32)
  set(ZELO_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()

if(ZELO_SANITIZER_FLAGS)
  add_compile_options(${ZELO_SANITIZER_FLAGS})
  add_link_options(${ZELO_SANITIZER_FLAGS})
endif()

# One self-contained executable: the C and C++ runtimes and winpthreads are linked in statically.
if(MINGW)
  add_link_options(-static)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options(-static-libgcc -static-libstdc++)
  endif()
  # Doubles computed as doubles, as with MSVC's x86 default: kept at the x87 unit's 80 bits, 4/3 x 330
  # comes out below 440 and the window's sizes and the on-screen font lose a pixel.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_compile_options(-msse2 -mfpmath=sse)
  endif()
  add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0600)
elseif(MSVC)
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0600 _CRT_SECURE_NO_WARNINGS)
endif()

function(zelo_apply_build_flags target)
  target_compile_options(${target} PRIVATE ${ZELO_WARNINGS})
endfunction()
