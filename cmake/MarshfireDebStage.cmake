# Run by CPack on the staged trees of the Debian packages, before they are packed: Debian keeps games
# in /usr/games, so the program moves there from bin/ (the game finds its data from either place:
# share/marshfire beside the directory holding the program), and Debian 12 keeps systemd units in
# /lib/systemd/system, so the board's unit moves there from the prefix. With the contest board,
# each package is staged in a directory of its own, named after its component.
set(top "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")
if(EXISTS "${top}/game")
  set(game "${top}/game")
  set(board "${top}/board")
else()
  set(game "${top}")
  set(board "")
endif()

set(stage "${game}${prefix}")
if(NOT EXISTS "${stage}/bin/marshfire")
  message(FATAL_ERROR "marshfire is not staged in ${stage}/bin")
endif()
file(MAKE_DIRECTORY "${stage}/games")
file(RENAME "${stage}/bin/marshfire" "${stage}/games/marshfire")
file(GLOB left "${stage}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${stage}/bin")
endif()

if(board)
  if(NOT EXISTS "${board}${prefix}/lib/systemd/system/marshfire-board.service")
    message(FATAL_ERROR "the board's unit is not staged in ${board}${prefix}/lib/systemd/system")
  endif()
  file(MAKE_DIRECTORY "${board}/lib")
  file(RENAME "${board}${prefix}/lib/systemd" "${board}/lib/systemd")
  file(GLOB left "${board}${prefix}/lib/*")
  if(NOT left)
    file(REMOVE_RECURSE "${board}${prefix}/lib")
  endif()
endif()
