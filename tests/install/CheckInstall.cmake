# cmake -DBINARY_DIR=... -DPREFIX=... -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
  bin/marshfire
  share/marshfire/640x480/bmst.bin
  share/marshfire/wav/0.wav
  share/marshfire/Midi/0.mid
  share/marshfire/Midi/0.ogg
  share/marshfire/Data0.dat
  share/applications/marshfire.desktop
  share/metainfo/io.github.marshfire.Marshfire.metainfo.xml)
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/marshfire.png)
endforeach()
foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
if(EXISTS ${PREFIX}/share/marshfire/.generated OR EXISTS ${PREFIX}/share/icons/.generated)
  message(FATAL_ERROR "the build's stamp files were installed")
endif()

# The launcher runs the installed program by name and shows the installed icon.
file(READ ${PREFIX}/share/applications/marshfire.desktop desktop)
foreach(line IN ITEMS "Exec=marshfire" "Icon=marshfire" "Type=Application")
  string(FIND "${desktop}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "marshfire.desktop lacks ${line}")
  endif()
endforeach()
file(READ ${PREFIX}/share/metainfo/io.github.marshfire.Marshfire.metainfo.xml metainfo)
string(FIND "${metainfo}" "@PROJECT_VERSION@" unfilled)
if(NOT unfilled EQUAL -1)
  message(FATAL_ERROR "the metainfo's version was not filled in")
endif()
file(REMOVE_RECURSE ${PREFIX})
