# The browser build (included by CMakeLists.txt under emscripten): the browser front end in
# src/engine/backend/web/ and the page's entry points in src/app/web/, on the shared app core.
# Its link flags live here, in one place.

# Where the page is put together (scripts/web.sh serves this folder).
set(TINYTILL_WEB_SITE_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder of the built page")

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
  RUNTIME_OUTPUT_DIRECTORY "${TINYTILL_WEB_SITE_DIR}")
target_link_options(tinytill_web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  # Debian's emscripten crashes in its HTML minifier.
  -sMINIFY_HTML=0)
