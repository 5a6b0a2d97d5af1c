#pragma once
// Shows other objects whenever its own object comes on. The payment star burst uses it to put
// the paid money into the open drawer, which the till clears for the next customer.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace scene::till {

class ShowOnEnable : public engine::Behaviour<ShowOnEnable> {
 public:
  static constexpr const char* kTypeName = "ShowOnEnable";
  std::vector<engine::ObjectRef> targets;

  void OnEnable() override {
    for (const engine::ObjectRef& target : targets)
      if (engine::GameObject* o = target.get()) o->SetActive(true);
  }
};

}  // namespace scene::till
