#pragma once
// The page's draw commands as the C++ side writes them: one constant per row of
// draw_commands.def, with its code and how many fields follow it.
#include <string_view>

namespace engine::backend::web {

struct DrawCommand {
  float code;
  int fields;  // how many floats follow the code
};

// The words of a space-separated list.
constexpr int CountFields(std::string_view names) {
  int count = 0;
  bool inWord = false;
  for (char c : names) {
    const bool space = c == ' ';
    if (!space && !inWord) ++count;
    inWord = !space;
  }
  return count;
}

#define TT_DRAW_COMMAND(name, code, fields) \
  inline constexpr DrawCommand kDraw##name{code, CountFields(fields)};
#include "engine/backend/web/draw_commands.def"
#undef TT_DRAW_COMMAND

}  // namespace engine::backend::web
