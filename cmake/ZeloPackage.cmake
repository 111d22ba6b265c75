# The download: cmake --build --preset win32 --target package makes Zelo-<version>-win32.zip with Zelo.exe,
# the README as text and the first-start note. Nothing of the virtual card goes in: its HWIODRV.DLL and
# avicap32.dll would take the place of a real installation's.

install(TARGETS Zelo RUNTIME DESTINATION .)

# Text files as Notepad shows them: CRLF line ends.
function(zelo_package_text source name)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/package/${name} "${text}")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${CMAKE_BINARY_DIR}/package/${name} DESTINATION .)
endfunction()
zelo_package_text(${PROJECT_SOURCE_DIR}/README.md README.txt)
zelo_package_text(${PROJECT_SOURCE_DIR}/package/FIRST-START.txt FIRST-START.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Zelo)
set(CPACK_PACKAGE_VENDOR "The Zelo authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME "Zelo-${PROJECT_VERSION}-win32")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "TV viewer and video recorder for Bt848/849/878/879 capture cards")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
