# Makes the JavaScript side of the page's draw commands from src/engine/backend/web/
# draw_commands.def, the table frame_painter.cpp compiles with: one library object, TTDraw,
# with each command's code (`op`), its length in floats with the code (`size`) and the place
# of each field after the code by its name. Run by the browser build before the game is linked:
#   cmake -DDEF=<draw_commands.def> -DOUT=<draw_commands.js> -P web_draw_commands.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT DEF OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DDEF=<draw_commands.def> -DOUT=<draw_commands.js> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
file(STRINGS ${DEF} rows REGEX "^TT_DRAW_COMMAND\\(")
if(NOT rows)
  message(FATAL_ERROR "${DEF}: no TT_DRAW_COMMAND rows")
endif()
set(commands "")
set(codes "")
foreach(row ${rows})
  if(NOT row MATCHES "^TT_DRAW_COMMAND\\(([A-Za-z][A-Za-z0-9]*), *([1-9][0-9]*), *\"([A-Za-z0-9 ]*)\"\\)$")
    message(FATAL_ERROR "${DEF}: a row not read as TT_DRAW_COMMAND(Name, code, \"fields\"): ${row}")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(code ${CMAKE_MATCH_2})
  string(STRIP "${CMAKE_MATCH_3}" names)
  string(REGEX REPLACE " +" ";" names "${names}")
  if(code IN_LIST codes)
    message(FATAL_ERROR "${DEF}: ${name} has the code ${code} of another command")
  endif()
  list(APPEND codes ${code})
  set(entry "    ${name}: {op: ${code}")
  set(index 1)
  set(seen "")
  foreach(field ${names})
    if(field STREQUAL "op" OR field STREQUAL "size" OR field IN_LIST seen)
      message(FATAL_ERROR "${DEF}: ${name} names the field ${field} twice or with a reserved name")
    endif()
    list(APPEND seen ${field})
    string(APPEND entry ", ${field}: ${index}")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND entry ", size: ${index}},\n")
  string(APPEND commands "${entry}")
endforeach()
set(text "// Made by the build from src/engine/backend/web/draw_commands.def; edit that, not this.
mergeInto(LibraryManager.library, {
  $TTDraw: {
${commands}  },
});
")
# Written only when it changes, so that an unchanged table links nothing again.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUT} "${text}")
