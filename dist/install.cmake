# What `cmake --install` puts where, as Debian lays out a game: the binary in
# games/, the data archive in share/games/osterwyn/, the desktop entry, the
# icons, the AppStream metadata, the man page, and the copyright and changelog
# in share/doc/osterwyn/. Included by the top level.

set(OSTERWYN_GAMES_BINDIR games)
set(OSTERWYN_GAMES_DATADIR ${CMAKE_INSTALL_DATADIR}/games/osterwyn)

# The game finds its installed archive from where its binary is, so one build
# serves the package (/usr), any --prefix and a staging folder alike.
file(RELATIVE_PATH OSTERWYN_DATA_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${OSTERWYN_GAMES_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${OSTERWYN_GAMES_DATADIR})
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

# Debian wants the man page and the changelog compressed, without a time stamp.
function(osterwyn_compress target file)
  add_custom_command(
    OUTPUT ${file}.gz
    COMMAND gzip -9nkf ${file}
    DEPENDS ${file}
    COMMENT "Compressing ${file}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()

# The man page carries the version; the changelog is Debian's of a native package.
configure_file(${CMAKE_SOURCE_DIR}/dist/osterwyn.6.in ${CMAKE_BINARY_DIR}/man/osterwyn.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog ${CMAKE_BINARY_DIR}/doc/changelog COPYONLY)
osterwyn_compress(man_page ${CMAKE_BINARY_DIR}/man/osterwyn.6)
osterwyn_compress(changelog ${CMAKE_BINARY_DIR}/doc/changelog)

install(TARGETS osterwyn RUNTIME DESTINATION ${OSTERWYN_GAMES_BINDIR})
install(FILES ${OSTERWYN_DATA_FILE} DESTINATION ${OSTERWYN_GAMES_DATADIR} RENAME data.VUZOdE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/osterwyn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/io.github.osterwyn.osterwyn.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${OSTERWYN_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/man/osterwyn.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
