# How the layers are held in the build: each library's include root holds links to its own
# folders only, so a source reaches exactly the headers of the libraries it links; and the
# include checks of tests/layers/ run as a build step, with their self-tests, so a stray stops
# `cmake --build` and not only ctest.

# Include roots live here, one folder per target: build/<preset>/roots/<target>/.
set(TINYTILL_ROOTS ${CMAKE_BINARY_DIR}/roots)

# Links src/<folder> into the include root of `target` (PUBLIC, PRIVATE or INTERFACE), so that
# "<folder>/x.h" resolves there. A folder may be nested (engine/backend/sdl): its parents are
# made as plain folders, so that several roots can each hold a part of one tree.
function(tinytill_root target scope)
  set(root ${TINYTILL_ROOTS}/${target})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The engine's root: every file and folder of src/engine/ except the front ends' own folders
# under engine/backend/ (sdl/, web/), which only their front end's library puts in view.
function(tinytill_engine_root target)
  set(root ${TINYTILL_ROOTS}/${target})
  file(MAKE_DIRECTORY ${root}/engine/backend)
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src
       ${CMAKE_SOURCE_DIR}/src/engine/* ${CMAKE_SOURCE_DIR}/src/engine/backend/*)
  foreach(entry ${entries})
    if(entry STREQUAL "engine/backend")
      continue()
    endif()
    if(entry MATCHES "^engine/backend/" AND IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${entry})
      continue()
    endif()
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${entry} ${root}/${entry} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# A game layer: one library of the sources under its folders, its include root holding only
# them, linking (and so seeing) only the layers it names.
function(tinytill_game_layer target)
  cmake_parse_arguments(layer "" "" "FOLDERS;LINKS" ${ARGN})
  set(sources)
  foreach(folder ${layer_FOLDERS})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(${target} STATIC ${sources})
  tinytill_root(${target} PUBLIC ${layer_FOLDERS})
  target_link_libraries(${target} PUBLIC ${layer_LINKS})
endfunction()

# The include checks, run once whenever a source, test, benchmark or check changes. Every
# library builds on the engine, which waits for them, so a stray fails any build.
file(GLOB_RECURSE TINYTILL_CHECKED_FILES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
     ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.h
     ${CMAKE_SOURCE_DIR}/bench/*.cpp ${CMAKE_SOURCE_DIR}/bench/*.h)
file(GLOB TINYTILL_CHECKS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/layers/*.sh)
set(TINYTILL_CHECKS_STAMP ${CMAKE_BINARY_DIR}/checks/layers.stamp)
add_custom_command(OUTPUT ${TINYTILL_CHECKS_STAMP}
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/layers/check_all.sh ${CMAKE_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${TINYTILL_CHECKS_STAMP}
  DEPENDS ${TINYTILL_CHECKED_FILES} ${TINYTILL_CHECKS}
  COMMENT "Checking that includes point down the layers and platforms stay in their folders"
  VERBATIM)
add_custom_target(tt_layer_checks DEPENDS ${TINYTILL_CHECKS_STAMP})
function(tinytill_checked_in_build target)
  add_dependencies(${target} tt_layer_checks)
endfunction()

# One test program per folder of tests/: tests/<layer>/*.cpp is <layer>_tests, with no list
# to keep. A folder with no test yet makes no program.
function(tinytill_layer_tests layer)
  cmake_parse_arguments(suite "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${layer}/*.cpp)
  if(NOT sources)
    return()
  endif()
  tinytill_tests(${layer}_tests SOURCES ${sources} LINKS ${suite_LINKS})
endfunction()

# A test program of its own, from a list of sources: for a suite that is not one layer's
# folder (as the layers' programs once were all made).
function(tinytill_tests target)
  cmake_parse_arguments(suite "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${target} ${suite_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests
                                               ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${target} PRIVATE ${suite_LINKS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;TINYTILL_DATA=${TINYTILL_DATA_DIR}")
endfunction()

# A library's include root of whole folders under src/ (the older spelling of tinytill_root).
function(tinytill_layer target)
  tinytill_root(${target} PUBLIC ${ARGN})
endfunction()
