option(MARSHFIRE_BUILD_TESTS "Build the test suite" ON)
option(MARSHFIRE_BUILD_BENCHMARKS "Build the benchmarks" ON)
option(MARSHFIRE_BUILD_BOARD "Build marshfire-board, the contest board server" ON)
option(MARSHFIRE_BUILD_FUZZERS "Build the libFuzzer targets (needs clang)" OFF)
option(MARSHFIRE_WERROR "Treat compiler warnings as errors" OFF)
option(MARSHFIRE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(MARSHFIRE_WEB_SERVER "www.marshfire-game.example" CACHE STRING
    "Host name of the web server that receives published results and greeting cards")

add_library(marshfire_warnings INTERFACE)
target_compile_options(marshfire_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(MARSHFIRE_WERROR)
  target_compile_options(marshfire_warnings INTERFACE -Werror)
endif()

if(MARSHFIRE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Optimised builds get the distribution's usual hardening: checked string and memory functions,
# a stack protector, and a read-only relocation table bound at start-up.
if(NOT MARSHFIRE_SANITIZE AND NOT EMSCRIPTEN)
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo>:-D_FORTIFY_SOURCE=2>"
                      "$<$<CONFIG:Release,RelWithDebInfo>:-fstack-protector-strong>")
  add_link_options("$<$<CONFIG:Release,RelWithDebInfo>:LINKER:-z,relro,-z,now>")
endif()

# Debug builds check every index into the standard containers, arrays and spans, so that a bad
# index stops there instead of reading or writing beside the data.
add_compile_options("$<$<CONFIG:Debug>:-D_GLIBCXX_ASSERTIONS>")
