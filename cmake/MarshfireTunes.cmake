# The tunes' renderings: marshfire_render_tunes(TARGET name DATA_DIR dir COUNT n [SOUNDFONT sf2]
# [DEPENDS targets...]) renders DIR/Midi/0.mid .. DIR/Midi/(n-1).mid into DIR/Midi/N.ogg beside
# each with marshfire-render-tune, in the target NAME (built by default). The game plays each
# rendering in place of its tune; a tune without one is played live.
set(MARSHFIRE_TUNE_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH
    "The soundfont the tunes are rendered with at build time (they are mixed on TimGM6mb)")

function(marshfire_render_tunes)
  cmake_parse_arguments(ARG "" "TARGET;DATA_DIR;COUNT;SOUNDFONT" "DEPENDS" ${ARGN})
  if(NOT ARG_SOUNDFONT)
    set(ARG_SOUNDFONT ${MARSHFIRE_TUNE_SOUNDFONT})
  endif()
  if(NOT EXISTS ${ARG_SOUNDFONT})
    message(WARNING "No soundfont at ${ARG_SOUNDFONT}: the tunes are not rendered and the game plays them live")
    add_custom_target(${ARG_TARGET})
    return()
  endif()
  math(EXPR last "${ARG_COUNT} - 1")
  set(outputs)
  foreach(n RANGE ${last})
    set(midi ${ARG_DATA_DIR}/Midi/${n}.mid)
    set(ogg ${ARG_DATA_DIR}/Midi/${n}.ogg)
    # One OpenMP thread: the soundfont loads in a few milliseconds either way, and spinning
    # workers on every core would only slow down the rest of a parallel build.
    add_custom_command(
      OUTPUT ${ogg}
      COMMAND ${CMAKE_COMMAND} -E env OMP_NUM_THREADS=1
              $<TARGET_FILE:marshfire-render-tune> ${ARG_SOUNDFONT} ${midi} ${ogg}
      DEPENDS marshfire-render-tune ${ARG_DATA_DIR}/.generated ${ARG_SOUNDFONT}
      COMMENT "Rendering tune ${n}"
      VERBATIM)
    list(APPEND outputs ${ogg})
  endforeach()
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs})
  if(ARG_DEPENDS)
    add_dependencies(${ARG_TARGET} ${ARG_DEPENDS})
  endif()
endfunction()
