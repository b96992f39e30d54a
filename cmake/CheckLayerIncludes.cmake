cmake_minimum_required(VERSION 3.25)
# Fails when a source of FOLDER includes a header of a layer outside ALLOWED (comma-separated):
# cmake -DSOURCE_DIR=... -DFOLDER=... -DALLOWED=... [-DKNOWN=source:header,...] -DSTAMP=...
#       -P CheckLayerIncludes.cmake
# KNOWN lists upward includes that are on their way out (marshfire_layer's UNTIL_MOVED).
# Only headers in a layer's folder count; system, library and other project headers pass.
string(REPLACE "," ";" allowed "${ALLOWED}")
string(REPLACE "," ";" known "${KNOWN}")
get_filename_component(layer_list ${STAMP} DIRECTORY)
file(STRINGS ${layer_list}/folders.txt layers)
file(GLOB files ${SOURCE_DIR}/${FOLDER}/*.h ${SOURCE_DIR}/${FOLDER}/*.cpp)
set(errors "")
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    get_filename_component(header_folder "${header}" DIRECTORY)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    if(header_folder IN_LIST layers AND NOT header_folder IN_LIST allowed AND NOT "${name}:${header}" IN_LIST known)
      string(APPEND errors "  ${name} includes \"${header}\": ${header_folder} is not below ${FOLDER}\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Upward include (docs/architecture.md shows the layers):\n${errors}")
endif()
file(TOUCH ${STAMP})
