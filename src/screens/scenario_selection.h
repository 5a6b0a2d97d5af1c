#pragma once
// The choice of play mode: checkout (1) or shopping (2). Both are open from the first start.
#include <vector>

#include "core/base_menu.h"
#include "engine/handle.h"

namespace screens {

class ScenarioSelection : public core::Menu<ScenarioSelection> {
 public:
  static constexpr const char* kTypeName = "ScenarioSelection";

  std::vector<engine::ObjectRef> category;  // the two mode cards
  std::vector<engine::ObjectRef> locks;     // their lock pictures; never shown

  void CategoryButtonCallBack(int chosen);
  void BackButtonCallBack();
};

}  // namespace screens
