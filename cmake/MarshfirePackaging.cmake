# Desktop integration and the Debian packages. The game itself and its data are installed by
# app/marshfire; this adds the launcher entry, the icons, the AppStream description, the manual
# page and the copyright and changelog files, and the contest board's package.
set(MARSHFIRE_APP_ID io.github.marshfire.Marshfire)
configure_file(${PROJECT_SOURCE_DIR}/dist/${MARSHFIRE_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/dist/${MARSHFIRE_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/marshfire.6 ${PROJECT_BINARY_DIR}/dist/marshfire.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog ${PROJECT_BINARY_DIR}/dist/changelog COPYONLY)

# The newest changelog entry names the version being packaged.
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/changelog MARSHFIRE_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT MARSHFIRE_CHANGELOG_TOP MATCHES "^marshfire \\(${PROJECT_VERSION}\\) ")
  message(WARNING "dist/changelog has no entry for ${PROJECT_VERSION} on top: ${MARSHFIRE_CHANGELOG_TOP}")
endif()

# Debian wants manual pages and changelogs compressed with gzip -9n (no name, no time stamp).
find_program(MARSHFIRE_GZIP gzip REQUIRED)
set(MARSHFIRE_COMPRESSED_DOCS ${PROJECT_BINARY_DIR}/dist/marshfire.6.gz ${PROJECT_BINARY_DIR}/dist/changelog.gz)
add_custom_command(
  OUTPUT ${MARSHFIRE_COMPRESSED_DOCS}
  COMMAND ${MARSHFIRE_GZIP} -9nkf marshfire.6 changelog
  DEPENDS ${PROJECT_BINARY_DIR}/dist/marshfire.6 ${PROJECT_BINARY_DIR}/dist/changelog
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/dist
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(marshfire_docs ALL DEPENDS ${MARSHFIRE_COMPRESSED_DOCS})

set(MARSHFIRE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/marshfire)
install(FILES ${PROJECT_BINARY_DIR}/dist/marshfire.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${MARSHFIRE_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/marshfire.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/dist/${MARSHFIRE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(DEFINED MARSHFIRE_ICON_DIR)
  install(DIRECTORY ${MARSHFIRE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
          PATTERN ".generated" EXCLUDE)
endif()

# The contest board: the program, its pictures, its service and its manual page, in a package of
# its own. The game's data directory holds the pictures too (the generator writes them there), but
# only the board's package installs them.
if(TARGET marshfire-board)
  configure_file(${PROJECT_SOURCE_DIR}/dist/marshfire-board.1 ${PROJECT_BINARY_DIR}/dist/marshfire-board.1 @ONLY)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/dist/marshfire-board.1.gz
    COMMAND ${MARSHFIRE_GZIP} -9nkf marshfire-board.1
    DEPENDS ${PROJECT_BINARY_DIR}/dist/marshfire-board.1
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/dist
    COMMENT "Compressing the board's manual page"
    VERBATIM)
  add_custom_target(marshfire_board_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/dist/marshfire-board.1.gz)

  set(MARSHFIRE_BOARD_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/marshfire-board)
  install(TARGETS marshfire-board RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT board)
  install(DIRECTORY ${MARSHFIRE_DATA_DIR}/board/ DESTINATION ${CMAKE_INSTALL_DATADIR}/marshfire-board/pictures
          COMPONENT board)
  # Under the prefix here; the package moves it to /lib/systemd/system, where Debian 12 keeps units.
  install(FILES ${PROJECT_SOURCE_DIR}/dist/marshfire-board.service DESTINATION lib/systemd/system COMPONENT board)
  install(FILES ${PROJECT_BINARY_DIR}/dist/marshfire-board.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT board)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz
          DESTINATION ${MARSHFIRE_BOARD_DOC_DIR} COMPONENT board)
endif()

set(CPACK_PACKAGE_NAME marshfire)
set(CPACK_PACKAGE_VENDOR "The Marshfire team")
set(CPACK_PACKAGE_CONTACT "The Marshfire team <team@marshfire-game.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade shooting game: lantern moths over a marsh at dusk")
# Lines of at most 80 characters: the package tools show them as they stand.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Twenty lantern moths fly, wander and carry glowing lanterns over a wide marsh"
  "at dusk. Turn the view, or in one game type move a free crosshair, fire a gun"
  "that holds two shells, reload and score."
  ""
  "Four game types, three levels, time or ammunition limits, a Top 10 for every"
  "type and level, a self-playing demo, help pages, sound effects and music.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY marshfire)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# Debian keeps games in /usr/games: moved there in the staged tree only, so that
# `cmake --install --prefix DIR` still gives DIR/bin/marshfire.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/MarshfireDebStage.cmake)
# The shared libraries are found by dpkg-shlibdeps; the soundfont is read at run time, so it is
# named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | fluid-soundfont-gm")

# One CPack run makes both packages: everything not marked otherwise is the game's.
if(TARGET marshfire-board)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL game board)
  set(CPACK_DEBIAN_GAME_PACKAGE_NAME marshfire)
  set(CPACK_DEBIAN_GAME_FILE_NAME DEB-DEFAULT)
  # The soundfont is the game's alone; the board reads nothing its shared libraries do not bring.
  set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
  unset(CPACK_DEBIAN_PACKAGE_DEPENDS)
  # Each package's description starts with its own summary line: CPack would put the shared
  # summary in front of both.
  set(CPACK_DEBIAN_GAME_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
  set(CPACK_DEBIAN_BOARD_PACKAGE_NAME marshfire-board)
  set(CPACK_DEBIAN_BOARD_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_BOARD_PACKAGE_SECTION web)
  string(JOIN "\n" CPACK_DEBIAN_BOARD_DESCRIPTION
    "Contest board for the Marshfire game's published results"
    "The server behind the game's Publish button: it checks the result codes the"
    "game sends, keeps the entries in SQLite or PostgreSQL and shows the twelve"
    "boards, one per game type and level, as web pages and as JSON. It also serves"
    "the greeting card of the game's card button."
    ""
    "A club, a school or a family runs one board on one machine; several boards"
    "behind one load balancer share a PostgreSQL database. A systemd service runs"
    "it under a user of its own.")
  set(CPACK_DEBIAN_BOARD_PACKAGE_CONTROL_EXTRA
      ${PROJECT_SOURCE_DIR}/dist/board/postinst ${PROJECT_SOURCE_DIR}/dist/board/prerm
      ${PROJECT_SOURCE_DIR}/dist/board/postrm)
  set(CPACK_DEBIAN_BOARD_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
endif()
include(CPack)
