#pragma once
// The shop's hints, as the till's: one hand at a time, on the first wanted product still on
// the shelf. In a tutorial level each product's own hand comes as it always has; on every
// level a hand comes after a few seconds without a product taken. No hand shows while a pop-up
// covers the shop, and the treat hands only while the clock is low.
#include <vector>

#include "core/managers.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace shopping {

class Shopping;
class SpawnMove;

class ShopHintCoach : public engine::Behaviour<ShopHintCoach>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "ShopHintCoach";
  static constexpr double kIdleSeconds = 5;

  engine::Handle<Shopping> shop;
  std::vector<engine::Handle<SpawnMove>> shelf;

  // The first product the customer still wants; none while nobody waits to shop.
  SpawnMove* NextWanted() const;
  void Update() override;

 private:
  double idle_ = 0;
  int customer_ = -1;
  int left_ = -1;
};

}  // namespace shopping
