#pragma once
// The shop screen of a shopping level.
// UNFINISHED: only the accessor and the tutorial flag that the order controller reads are
// here so far; the screen itself is still to be written.
#include "core/base_menu.h"

namespace shopping {

class Shopping : public core::Menu<Shopping> {
 public:
  static constexpr const char* kTypeName = "Shopping";
  static Shopping* Instance();

  int tutorial = 0;  // 1 in a tutorial level, else 0
};

}  // namespace shopping
