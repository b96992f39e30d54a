# Desktop integration and the Debian package. The game itself and its data are installed by
# app/marshfire; this adds the launcher entry, the icons and the AppStream description.
set(MARSHFIRE_APP_ID io.github.marshfire.Marshfire)
configure_file(${PROJECT_SOURCE_DIR}/dist/${MARSHFIRE_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/dist/${MARSHFIRE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/dist/marshfire.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/dist/${MARSHFIRE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(DEFINED MARSHFIRE_ICON_DIR)
  install(DIRECTORY ${MARSHFIRE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
          PATTERN ".generated" EXCLUDE)
endif()

set(CPACK_PACKAGE_NAME marshfire)
set(CPACK_PACKAGE_VENDOR "The Marshfire team")
set(CPACK_PACKAGE_CONTACT "The Marshfire team <team@marshfire-game.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade shooting game: lantern moths over a marsh at dusk")
set(CPACK_PACKAGE_INSTALL_DIRECTORY marshfire)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries are found by dpkg-shlibdeps; the soundfont is read at run time, so it is
# named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | fluid-soundfont-gm")
include(CPack)
