# Link rules of the clang build of the Windows program (cmake/toolchain-clang-mingw-i686.cmake).
# The link is spelled out: g++'s crtbegin.o registers the DWARF unwind tables (the mingw-w64 one that clang
# would take does not, and every throw would end the program), and winpthreads, which libgcc_eh needs,
# has to sit inside the group of the runtime libraries.
set(ZELO_RUNTIME_LIBRARIES
  "-lstdc++ -Wl,--start-group -lmingw32 -lgcc -lgcc_eh -lwinpthread -lmoldname -lmingwex -lmsvcrt -ladvapi32 -lshell32 -luser32 -lkernel32 -Wl,--end-group")
set(ZELO_LINK_START "-fuse-ld=bfd -nodefaultlibs -nostartfiles -L${ZELO_GCC_DIR}")
foreach(language C CXX)
  set(CMAKE_${language}_LINK_EXECUTABLE
    "<CMAKE_${language}_COMPILER> <FLAGS> <CMAKE_${language}_LINK_FLAGS> <LINK_FLAGS> ${ZELO_LINK_START} ${ZELO_MINGW_SYSROOT}/lib/crt2.o ${ZELO_GCC_DIR}/crtbegin.o <OBJECTS> -o <TARGET> -Wl,--out-implib,<TARGET_IMPLIB> <LINK_LIBRARIES> ${ZELO_RUNTIME_LIBRARIES} ${ZELO_GCC_DIR}/crtend.o")
  set(CMAKE_${language}_CREATE_SHARED_LIBRARY
    "<CMAKE_${language}_COMPILER> <CMAKE_SHARED_LIBRARY_${language}_FLAGS> <LANGUAGE_COMPILE_FLAGS> <LINK_FLAGS> <CMAKE_SHARED_LIBRARY_CREATE_${language}_FLAGS> ${ZELO_LINK_START} ${ZELO_MINGW_SYSROOT}/lib/dllcrt2.o ${ZELO_GCC_DIR}/crtbegin.o <OBJECTS> -o <TARGET> -Wl,--out-implib,<TARGET_IMPLIB> <LINK_LIBRARIES> ${ZELO_RUNTIME_LIBRARIES} ${ZELO_GCC_DIR}/crtend.o")
endforeach()
