#pragma once
// A shelf item in the shop. Tapped while wanted, it is ticked on the wanted list and on the
// shelf, and a copy of it flies off towards the cart; the copy drops into the customer's next
// cart slot with a puff when it touches the cart. After the customer's last wanted item the
// customer leaves a moment later. In the tutorial levels a hand points at a wanted item that
// is still untapped after a while.
#include "core/managers.h"
#include "core/wanted_list.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace shopping {

class Shopping;

class SpawnMove : public engine::Behaviour<SpawnMove, core::ShelfItem>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "SpawnMove";
  // Where the copies fly, in the shop screen's own space: the cart at the counter.
  static constexpr engine::Vec3 kCartPlace{-200, -160, 0};
  // How long the customer waits after the last tap, and the tutorial hand after wanting.
  static constexpr double kLeaveDelay = 1.5;
  static constexpr float kHandDelay = 6;

  engine::ObjectRef clone;          // the last copy made by a tap
  engine::ObjectRef checkMark;      // the tick on the shelf item once taken
  engine::ObjectRef clickTutorial;  // the tutorial's pointing hand
  engine::Handle<Shopping> shop;    // the shop screen the shelf stands in
  int childNumber = 0;              // the item number, as the order controller counts them

  // The item's button: a tap takes the item.
  void Clone();
  // In a tutorial level: show the hand if the item is still untapped a while later.
  void Tutorial() override;
  void Hand();
  // The customer has left: the ticks go, on the shelf and on the wanted list.
  void Reset() override;

  // A wanted item can also be slid off the shelf, the way the tutorial's hand shows it: the
  // drag takes it as a tap would.
  bool WantsDrag() const override { return true; }
  void OnDragBegin(const engine::PointerEvent&) override;

  void Start() override;
  void OnTriggerEnter(engine::GameObject& other) override;

 private:
  engine::Routine Move();
  // The wanted list of the shop this shelf stands in.
  core::WantedList* List() const;

  engine::Vec3 moveVector;  // where the copy flies to, in the shop screen's space
  bool clicked = false;
};

}  // namespace shopping
