#pragma once
// Lets the player drag a priced belt item into the bag and a printed receipt onto the
// customer's wallet. The contacts act at once, while the finger is still down. Taps do the
// same for a child who cannot drag: the first lifts the piece, a tap on the bag or the wallet
// sets it down there, through the same contact a drop makes.
#include "checkout/tap_carry.h"
#include "core/managers.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui/canvas.h"

namespace checkout {

class GamePlay;

class OrderDragable : public engine::Behaviour<OrderDragable>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "OrderDragable";

  // The till screen this item or receipt belongs to; set when the scene is built.
  engine::Handle<GamePlay> gamePlay;

  bool WantsDrag() const override { return true; }
  bool WantsTap() const override { return true; }
  void Start() override;
  void OnTap(const engine::PointerEvent& ev) override;
  bool OnHeldTap(const engine::PointerEvent& ev) override;
  void OnHoldCancelled() override;
  void OnDragBegin(const engine::PointerEvent& ev) override;
  void OnDragMove(const engine::PointerEvent& ev) override;
  void OnDragEnd(const engine::PointerEvent& ev) override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void OnTriggerExit(engine::GameObject& other) override;

 private:
  void IntoBag(engine::GameObject& bag);
  void OntoWallet(engine::GameObject& wallet);
  // Where this piece goes: the bag, or the wallet of the customer being served.
  engine::GameObject* DropTarget() const;
  // The finger is lifted (a drag's end, or the frame after a tap set the piece down): the
  // piece goes back to its place, and when nothing took it the child hears so.
  void LetGo();

  TapCarry carry;
  engine::Vec2 pos;
  engine::Handle<engine::Canvas> myCanvas;
  engine::Vec3 startPosition;
};

}  // namespace checkout
