# Run by CPack on the staged tree of the Debian package, before it is packed: Debian keeps games
# in /usr/games, so the program moves there from bin/. The game finds its data from either place
# (share/marshfire beside the directory holding the program).
set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${stage}/bin/marshfire")
  message(FATAL_ERROR "marshfire is not staged in ${stage}/bin")
endif()
file(MAKE_DIRECTORY "${stage}/games")
file(RENAME "${stage}/bin/marshfire" "${stage}/games/marshfire")
file(GLOB left "${stage}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${stage}/bin")
endif()
