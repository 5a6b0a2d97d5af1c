#pragma once
// A shelf item in the shop: tapped while wanted, it is ticked and a copy of it flies into the
// customer's cart.
// UNFINISHED: only what the order controller calls is declared so far; the tap, the flight
// and the tutorial hand are still to be written.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace shopping {

class SpawnMove : public engine::Behaviour<SpawnMove> {
 public:
  static constexpr const char* kTypeName = "SpawnMove";

  engine::Vec3 moveVector;          // where the copy flies to, in the shop screen's space
  engine::ObjectRef clone;          // the last copy made by a tap
  engine::ObjectRef checkMark;      // the tick on the shelf item once taken
  engine::ObjectRef clickTutorial;  // the tutorial's pointing hand
  bool clicked = false;
  int childNumber = 0;  // the item number, as the order controller counts them

  // In a tutorial level: show the hand if the item is still untapped a while later.
  void Tutorial();
  // The customer has left: the tick goes.
  void Reset();
};

}  // namespace shopping
