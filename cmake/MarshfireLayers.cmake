# The game's code in layers, one library a layer (docs/architecture.md draws them). A layer links
# only the layers it names as BELOW, and every quoted include of a layer's sources is checked
# before the library compiles: a header of a layer that is not below (directly or through
# another) fails the build, naming the file and the include.
#
#   marshfire_layer(TARGET FOLDER [BELOW layer-target...] [LINKS other-libraries...]
#                   [UNTIL_MOVED source:header...])
#
# UNTIL_MOVED names an upward include that is known and on its way out, so the check can be on
# for everything else meanwhile.
#
# A folder without sources of its own (headers only) becomes an interface library.

# Every layer library, lowest first, and every layer's folder.
set_property(GLOBAL PROPERTY MARSHFIRE_LAYER_LIBRARIES "")
set_property(GLOBAL PROPERTY MARSHFIRE_LAYER_FOLDERS "")

function(marshfire_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "" "BELOW;LINKS;UNTIL_MOVED")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)

  # What this layer may include: its own folder and everything below the layers it names.
  set(allowed ${folder})
  foreach(lower IN LISTS LAYER_BELOW)
    get_property(lower_allowed GLOBAL PROPERTY MARSHFIRE_LAYER_ALLOWED_${lower})
    if(NOT lower_allowed)
      message(FATAL_ERROR "layer ${target}: ${lower} is not a layer defined before it")
    endif()
    list(APPEND allowed ${lower_allowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY MARSHFIRE_LAYER_ALLOWED_${target} ${allowed})

  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC marshfire_base ${LAYER_BELOW} ${LAYER_LINKS})
    target_link_libraries(${target} PRIVATE marshfire_warnings)
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE marshfire_base ${LAYER_BELOW} ${LAYER_LINKS})
  endif()

  set_property(GLOBAL APPEND PROPERTY MARSHFIRE_LAYER_FOLDERS ${folder})
  set_property(GLOBAL APPEND PROPERTY MARSHFIRE_LAYER_LIBRARIES ${target})

  set(stamp ${PROJECT_BINARY_DIR}/layers/${target}.checked)
  string(REPLACE ";" "," allowed_arg "${allowed}")
  string(REPLACE ";" "," known_arg "${LAYER_UNTIL_MOVED}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DFOLDER=${folder}
            -DALLOWED=${allowed_arg} -DKNOWN=${known_arg} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    DEPENDS ${sources} ${headers} ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
            ${PROJECT_BINARY_DIR}/layers/folders.txt
    COMMENT "Checking that ${folder} includes only the layers below it"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

# The layers' folders are known only once every layer is defined; the checks read them from a
# file, so a later layer's folder counts as "above" for the earlier ones too.
function(marshfire_write_layer_folders)
  get_property(folders GLOBAL PROPERTY MARSHFIRE_LAYER_FOLDERS)
  string(REPLACE ";" "\n" text "${folders}")
  # Rewritten only when the layers change, so the checks do not all run again on every configure.
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers/folders.txt CONTENT "${text}\n")
endfunction()
