# The game in a web browser: the game's libraries compiled to WebAssembly, on the page's platform
# (platform/web), with the data packed for the page and the page itself, all in the build
# directory. The data is drawn by the native generator: from MARSHFIRE_WEB_DATA_DIR when that names
# a generated data directory, else by a native build of the generator made here (host/).
include(cmake/MarshfireTargets.cmake)

set(MARSHFIRE_WEB_DATA_DIR "" CACHE PATH "A data directory the native build generated (empty: generate one here)")

# nlohmann-json is header-only: its directory alone, since the rest of the system's headers would
# take the place of Emscripten's C library.
find_path(MARSHFIRE_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
set(web_include ${PROJECT_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${web_include})
file(CREATE_LINK ${MARSHFIRE_JSON_INCLUDE}/nlohmann ${web_include}/nlohmann SYMBOLIC)
add_library(marshfire_json INTERFACE)
target_include_directories(marshfire_json SYSTEM INTERFACE ${web_include})

# WebAssembly's 128-bit SIMD everywhere; Emscripten's SSE headers put the row blitters' SSE4.1 set
# on it.
add_compile_options(-msimd128)

add_library(marshfire_contest STATIC)
marshfire_glob_sources(marshfire_contest contest)
target_include_directories(marshfire_contest PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(marshfire_contest PRIVATE marshfire_warnings)

# The same libraries as the desktop's, without the synthesizer: the browser plays the tunes'
# recordings (platform/web/WebMusicMci).
add_library(marshfire_core STATIC)
marshfire_glob_sources(marshfire_core render files text audio ui/widgets ui/help ui/screens game app platform)
get_target_property(core_sources marshfire_core SOURCES)
list(FILTER core_sources EXCLUDE REGEX "/audio/(SequencerMci|Synthesizer|LiveTune|RenderedTune)\\.cpp$")
set_property(TARGET marshfire_core PROPERTY SOURCES ${core_sources})
set_source_files_properties(${PROJECT_SOURCE_DIR}/render/BlitRowsSse41.cpp PROPERTIES COMPILE_OPTIONS -msse4.1)
target_include_directories(marshfire_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(marshfire_core PUBLIC marshfire_contest marshfire_warnings marshfire_json)
target_compile_definitions(marshfire_core PUBLIC
  MARSHFIRE_VERSION="${PROJECT_VERSION}"
  MARSHFIRE_WEB_SERVER="${MARSHFIRE_WEB_SERVER}")

# The generated data: pictures, sounds, tunes and pages, and the tunes' recordings.
if(MARSHFIRE_WEB_DATA_DIR)
  set(web_data ${MARSHFIRE_WEB_DATA_DIR})
  add_custom_target(marshfire_web_data)
else()
  include(ExternalProject)
  set(web_host ${PROJECT_BINARY_DIR}/host)
  set(web_data ${web_host}/data)
  # A plain native configuration: the toolchain of this build must not reach it.
  ExternalProject_Add(marshfire_web_data
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${web_host}
    CMAKE_COMMAND env -u EMSDK -u EM_CONFIG ${CMAKE_COMMAND}
    CMAKE_ARGS -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARSHFIRE_BUILD_TESTS=OFF
               -DMARSHFIRE_BUILD_BENCHMARKS=OFF -DMARSHFIRE_BUILD_BOARD=OFF
    # marshfire_tunes: the data with the tunes' renderings (Midi/N.ogg), which the page plays.
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${web_host} --target marshfire_tunes
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
endif()

add_subdirectory(platform/web)
# The game's tick and scene costs in the browser, beside the page (bench.html).
add_subdirectory(bench/browser)
