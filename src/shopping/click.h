#pragma once
// A tap answer that does nothing, for scene objects that must swallow a tap without acting
// on it.
#include "engine/component.h"

namespace shopping {

class click : public engine::Behaviour<click> {
 public:
  static constexpr const char* kTypeName = "click";
  void bloop();
};

}  // namespace shopping
