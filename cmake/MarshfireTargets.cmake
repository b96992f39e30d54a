# Adds every .cpp below the given folders (not recursing into sub-folders) to TARGET (the web
# build's libraries are made this way).
function(marshfire_glob_sources target)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    target_sources(${target} PRIVATE ${found})
  endforeach()
endfunction()

# One GoogleTest executable per test folder: marshfire_add_test_folder(NAME DIR [LIBS...]).
# It links the core library and the headless backend when that exists.
function(marshfire_add_test_folder name dir)
  file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE marshfire_core GTest::gtest GTest::gtest_main GTest::gmock marshfire_warnings ${ARGN})
  if(TARGET marshfire_platform_headless)
    target_link_libraries(${name} PRIVATE marshfire_platform_headless)
  endif()
  target_compile_definitions(${name} PRIVATE
    MARSHFIRE_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MARSHFIRE_TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()
