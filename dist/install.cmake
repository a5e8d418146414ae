# What `cmake --install` puts where, as the file system hierarchy has it: the
# binary in bin/, the data archive in share/osterwyn/, the desktop entry, the
# icons, the AppStream metadata and the man page. Included by the top level.

# The game finds its installed archive from where its binary is, so one build
# serves the package (/usr), any --prefix and a staging folder alike.
file(RELATIVE_PATH OSTERWYN_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/osterwyn)
set_property(SOURCE src/platform/file_locations.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS OSTERWYN_DATA_FROM_BIN="${OSTERWYN_DATA_FROM_BIN}")

# The desktop icons: the emblem of the window icon at the theme's sizes, and as SVG.
set(OSTERWYN_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${OSTERWYN_ICON_DIR}/hicolor/scalable/apps/osterwyn.svg
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${OSTERWYN_ICON_DIR}/hicolor
  COMMAND osterwyn-assetgen --icons ${OSTERWYN_ICON_DIR}
  DEPENDS osterwyn-assetgen
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${OSTERWYN_ICON_DIR}/hicolor/scalable/apps/osterwyn.svg)

# The man page carries the version; Debian wants it compressed, without a time stamp.
configure_file(${CMAKE_SOURCE_DIR}/dist/osterwyn.6.in ${CMAKE_BINARY_DIR}/man/osterwyn.6 @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/man/osterwyn.6.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/man/osterwyn.6
  DEPENDS ${CMAKE_BINARY_DIR}/man/osterwyn.6
  COMMENT "Compressing the man page"
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/man/osterwyn.6.gz)

install(TARGETS osterwyn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${OSTERWYN_DATA_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/osterwyn RENAME data.VUZOdE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/osterwyn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/example.osterwyn.osterwyn.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${OSTERWYN_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/man/osterwyn.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
