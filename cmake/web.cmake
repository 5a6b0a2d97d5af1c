# The browser build (included by CMakeLists.txt under emscripten): the browser front end in
# src/engine/backend/web/ and the page's entry points in src/app/web/, on the shared app core.
# Its link flags live here, in one place.

# Where the page is put together (scripts/web.sh serves this folder), from what the build
# makes in web-stage/ (the game, the fonts, the voice bank), whose files the page gets under
# names that carry their content's hash.
set(TINYTILL_WEB_SITE_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder of the built page")
set(web_stage ${CMAKE_BINARY_DIR}/web-stage)
# The linker's own output (the whole game, and a copy that counts the functions it calls), from
# which the game of web-stage is split (below).
set(web_link ${CMAKE_BINARY_DIR}/web-link)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/engine/backend/web/*.cpp src/app/web/*.cpp)
if(NOT WEB_SOURCES)
  message(STATUS "No browser front end sources yet: building the libraries only")
  return()
endif()

add_executable(tinytill_web ${WEB_SOURCES})
target_link_libraries(tinytill_web PRIVATE tt_app)
set_target_properties(tinytill_web PROPERTIES
  OUTPUT_NAME tinytill
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${web_link}")
target_link_options(tinytill_web PRIVATE
  # The code is compiled at link time (link-time optimisation); for size, as the first picture
  # waits for every byte of it (-Oz: some 6 KB less than -Os, at no cost to the start).
  -Oz
  # Two modules: what the first picture runs, and the rest, fetched after it (below).
  -sSPLIT_MODULE=1
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  # Debian's emscripten crashes in its HTML minifier.
  -sMINIFY_HTML=0)

# The JavaScript halves of the front end.
set(web_dir ${CMAKE_SOURCE_DIR}/src/engine/backend/web)
file(GLOB WEB_JS_LIBRARIES CONFIGURE_DEPENDS ${web_dir}/js/*.js)
foreach(library ${WEB_JS_LIBRARIES})
  target_link_options(tinytill_web PRIVATE "SHELL:--js-library ${library}")
endforeach()
set_property(TARGET tinytill_web APPEND PROPERTY LINK_DEPENDS ${WEB_JS_LIBRARIES})
# The draw commands' table on the JavaScript side, made from the one the C++ side compiles
# with (src/engine/backend/web/draw_commands.def), so that the two cannot be out of step.
set(web_draw_commands ${CMAKE_BINARY_DIR}/generated/web/draw_commands.js)
add_custom_command(OUTPUT ${web_draw_commands}
  COMMAND ${CMAKE_COMMAND} -DDEF=${web_dir}/draw_commands.def -DOUT=${web_draw_commands}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_draw_commands.cmake
  DEPENDS ${web_dir}/draw_commands.def ${CMAKE_SOURCE_DIR}/cmake/web_draw_commands.cmake
  COMMENT "Making the page's table of draw commands"
  VERBATIM)
add_custom_target(tinytill_draw_commands DEPENDS ${web_draw_commands})
add_dependencies(tinytill_web tinytill_draw_commands)
target_link_options(tinytill_web PRIVATE "SHELL:--js-library ${web_draw_commands}")
set_property(TARGET tinytill_web APPEND PROPERTY LINK_DEPENDS ${web_draw_commands})
# The first lines of tinytill.js: the browser compiles the whole file as it arrives.
target_link_options(tinytill_web PRIVATE "SHELL:--extern-pre-js ${web_dir}/page/compile_hint.js")
set_property(TARGET tinytill_web APPEND PROPERTY LINK_DEPENDS ${web_dir}/page/compile_hint.js)

# The shipped data in the page's file system at /data (the page points its policy text link
# at its own origin when it starts: src/app/web/web_main.cpp).
set(web_data ${CMAKE_BINARY_DIR}/web-data)
# The table of languages comes too (2.5 KB): the page starts in English, and another language's
# catalogue, numbers and font are fetched after the first picture once one is chosen.
foreach(file config.json progression.json lang/languages.json)
  configure_file(${TINYTILL_DATA_DIR}/${file} ${web_data}/${file} COPYONLY)
  set_property(TARGET tinytill_web APPEND PROPERTY LINK_DEPENDS ${web_data}/${file})
endforeach()

target_link_options(tinytill_web PRIVATE
  "SHELL:--embed-file ${web_data}@/data"
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sINITIAL_MEMORY=16777216
  -sMALLOC=emmalloc)

# The text font, DejaVu Sans as on the desktop, cut down to the scripts the game and its policy
# text can use and packed as WOFF2. Each face comes in two files: the text the game itself
# writes (ASCII and its few signs), which the first picture waits for, and the rest of Latin,
# punctuation, arrows, shapes, symbols and dingbats (about 50 KB a face), which the page fetches
# only after its first picture, as a fetched policy text might use them. The TrueType hinting
# instructions go (half of each file): browsers draw web fonts with their own light hinting
# and do not run them. Debian's own Python has fontTools; a Python of the user's before it on
# PATH may not.
find_program(TINYTILL_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(TINYTILL_DEJAVU_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of DejaVuSans.ttf")
# Keep these two lists and the unicode-range of the faces in page/index.html the same.
set(web_font_text_ranges
    "U+0020-007E,U+00B1,U+2026,U+21A9,U+21B7,U+25B6,U+25C0,U+2600,U+2606,U+2699,U+2705,U+2728,U+274C,U+2753,U+2757,U+FFFD")
set(web_font_more_ranges
    "U+00A0-00B0,U+00B2-017F,U+2010-2025,U+2027,U+2030-203A,U+20AC,U+2122,U+2190-21A8,U+21AA-21B6,U+21B8-21FF,U+25A0-25B5,U+25B7-25BF,U+25C1-25FF,U+2601-2605,U+2607-2698,U+269A-2704,U+2706-2727,U+2729-274B,U+274D-2752,U+2754-2756,U+2758-27BF")
set(web_fonts)
foreach(face DejaVuSans DejaVuSans-Bold)
  foreach(part text more)
    if(part STREQUAL "text")
      set(font ${web_stage}/fonts/${face}.woff2)
    else()
      set(font ${web_stage}/fonts/${face}-More.woff2)
    endif()
    add_custom_command(OUTPUT ${font}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${web_stage}/fonts
      COMMAND ${TINYTILL_FONT_PYTHON} -m fontTools.subset ${TINYTILL_DEJAVU_DIR}/${face}.ttf
              --unicodes=${web_font_${part}_ranges} --layout-features=* --no-hinting
              --flavor=woff2
              --output-file=${font}
      DEPENDS ${TINYTILL_DEJAVU_DIR}/${face}.ttf ${CMAKE_CURRENT_LIST_FILE}
      COMMENT "Packing ${face} (${part}) for the page")
    list(APPEND web_fonts ${font})
  endforeach()
endforeach()
add_custom_target(tinytill_web_fonts DEPENDS ${web_fonts})

# The other languages' files, fetched by the page when it plays in one of them.
include(${CMAKE_CURRENT_LIST_DIR}/web_languages.cmake)

# The voice bank, fetched by the page after its first picture. It is made by the voice's own
# build rules when they are there; without them the page plays without a voice.
set(web_page_depends tinytill_web tinytill_web_fonts tinytill_web_languages)
set(web_voice_option)
if(TARGET voice_bank_en)
  # Made for the whole build already, in the generated data folder.
  list(APPEND web_page_depends voice_bank_en)
  set(web_voice_option --voice ${CMAKE_BINARY_DIR}/data/voice --voice
                       ${CMAKE_BINARY_DIR}/generated/voice)
elseif(COMMAND tinytill_voice_bank)
  tinytill_voice_bank(en ${web_stage}/voice)
  list(APPEND web_page_depends voice_bank_en)
endif()

# The game in two modules. The first picture waits for every byte of the code it is sent
# with, but it runs well under half of it: the other screens, the script driver, the robot,
# the state dump and the voice come after it. The linker's counting copy of the game is played
# to its first frame in headless Chromium (split_first_picture.js), and Binaryen's wasm-split
# keeps in tinytill.wasm the functions that ran and moves the others to tinytill.deferred.wasm,
# which the page fetches once its first picture is up. The profile is made afresh from each
# build, so it always names this build's functions. Without Chromium or the test's browser
# driver the whole game goes into tinytill.wasm, with one line saying so.
find_program(TINYTILL_NODE node REQUIRED)
find_program(TINYTILL_WASM_SPLIT wasm-split REQUIRED)
set(web_game ${web_stage}/tinytill.js ${web_stage}/tinytill.wasm)
add_custom_command(OUTPUT ${web_game}
  COMMAND ${TINYTILL_NODE} ${web_dir}/page/split_first_picture.js ${web_link} ${web_stage}
          ${TINYTILL_WASM_SPLIT}
  DEPENDS tinytill_web ${web_dir}/page/split_first_picture.js ${web_dir}/page/make_page.js
          ${web_dir}/page/index.html tinytill_web_fonts tinytill_web_languages
  COMMENT "Splitting the game at its first picture")
add_custom_target(tinytill_web_split DEPENDS ${web_game})
list(APPEND web_page_depends tinytill_web_split)

# The page around the game: HTML, manifest, icons, policy text and the service worker with
# this build's hashes (src/engine/backend/web/page/make_page.js).
add_custom_target(tinytill_page ALL
  COMMAND ${TINYTILL_NODE} ${web_dir}/page/make_page.js ${web_stage} ${TINYTILL_WEB_SITE_DIR}
          ${web_voice_option}
  DEPENDS ${web_page_depends}
  COMMENT "Putting the page together in ${TINYTILL_WEB_SITE_DIR}")
