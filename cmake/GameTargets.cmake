# Helpers shared by every folder's CMakeLists.

# Warnings are errors in our own code only.
function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(GAME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Cold builds compile each library and test program in batches of its sources (unity
# builds): the headers a batch shares are read and their inline code compiled once per
# batch instead of once per file. A file that cannot share a batch (a name clash that
# renaming cannot settle) sets SKIP_UNITY_BUILD_INCLUSION on itself.
option(GAME_UNITY_BUILD "Compile libraries and test programs in batches of sources" ON)
set(GAME_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a unity build")

# game_batch(<target>): the batching of the libraries and test programs.
function(game_batch target)
  if(GAME_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${GAME_UNITY_BATCH_SIZE})
    # g++ takes every source of a batch for a header and warns when a class with linkage
    # (a coroutine's frame) holds a type of the file's anonymous namespace; in a source
    # file that is as intended.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  set_property(TARGET ${target} PROPERTY GAME_BATCHED ON)
endfunction()

# game_batch_remaining(<dir>): batches every static library under <dir> declared by hand
# rather than through game_library.
function(game_batch_remaining dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(batched ${target} GAME_BATCHED)
    if(type STREQUAL "STATIC_LIBRARY" AND NOT batched)
      game_batch(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    game_batch_remaining(${subdir})
  endforeach()
endfunction()

# game_library(NAME <target> DEPS <libs...>): one static library per src/ folder,
# built from the sources beside its CMakeLists.
function(game_library)
  cmake_parse_arguments(GL "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)  # a folder whose first sources have not arrived yet
    add_library(${GL_NAME} INTERFACE)
    target_link_libraries(${GL_NAME} INTERFACE ${GL_DEPS})
    return()
  endif()
  add_library(${GL_NAME} STATIC ${sources})
  target_include_directories(${GL_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${GL_NAME} PUBLIC ${GL_DEPS})
  game_warnings(${GL_NAME})
  game_batch(${GL_NAME})
endfunction()

# Every test executable and the programs the tests run: what a build for the tests alone
# (the sanitizer presets) needs.
add_custom_target(test_programs)

# game_tests(NAME <target> DEPS <libs...>): one test executable per tests/ folder.
function(game_tests)
  cmake_parse_arguments(GT "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${GT_NAME} ${sources})
  target_include_directories(${GT_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${GT_NAME} PRIVATE ${GT_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${GT_NAME} PRIVATE GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  game_warnings(${GT_NAME})
  game_batch(${GT_NAME})
  # Line tables are debug information enough for a test's backtraces and sanitizer
  # reports, and the test programs compile in two thirds of the time with them.
  target_compile_options(${GT_NAME} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
  # The tests' own sources are built for a short compile, whatever the build does with
  # the code they test (-O2 in dev, -O3 from the profile in release, -O1 in asan): they
  # run little code of their own, and their large batches of test bodies, full of
  # GoogleTest's templates, take most of a build. -Og compiles them in 40 % less time
  # than -O2 or -O3, and a Debug build leaves them at -O0 (clang's -Og is its
  # -O1). The libraries, and the programs the tests start, keep the build's optimisation.
  target_compile_options(${GT_NAME} PRIVATE $<IF:$<CONFIG:Debug>,-O0,-Og>)
  # At -O3, g++ 12 reports a false -Wrestrict inside std::string's operator+ when a literal
  # is prepended to a temporary ("T" + std::to_string(i), GCC bug 105329); test code builds
  # its names and lines that way throughout. Its -Wmaybe-uninitialized is as false on
  # tables of cases whose aggregates hold strings built with operator+ (the clean-up path
  # of a partly built initializer list). With several test files in one batch it also
  # reports a false -Wnonnull inside std::vector<unsigned char>'s fill insert, inlined from
  # byte buffers the tests grow. The libraries keep all three warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${GT_NAME} PRIVATE -Wno-restrict -Wno-maybe-uninitialized -Wno-nonnull)
  endif()
  include(GoogleTest)
  # Tests that draw off-screen (and the clients they start) keep Mesa's software
  # rasterizer on the drawing thread: see render::DrawOffscreenOnTheCallingThread.
  gtest_discover_tests(${GT_NAME} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "LP_NUM_THREADS=0")
  add_dependencies(test_programs ${GT_NAME})
endfunction()
