# The Windows package: a zip of the two programs, which need nothing beside them (they are linked
# statically), with the README, the licence and the user's documents the README links to
# (scripts/package windows). Unzipped anywhere, they run from there.

install (FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION .)
install (FILES ${CMAKE_SOURCE_DIR}/docs/CONVERTING.md ${CMAKE_SOURCE_DIR}/docs/WINDOWS.md
         ${CMAKE_SOURCE_DIR}/docs/window.png DESTINATION docs)

set (CPACK_GENERATOR ZIP)
set (CPACK_PACKAGE_NAME ThornePresetConverter)
set (CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set (CPACK_PACKAGE_VENDOR ${THORNE_VENDOR})
set (CPACK_PACKAGE_FILE_NAME ThornePresetConverter-${PROJECT_VERSION}-windows-x64)
set (CPACK_STRIP_FILES TRUE) # the debugging information stays in the build
include (CPack)
