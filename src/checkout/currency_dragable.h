#pragma once
// A payment piece from the customer's wallet: follows the finger, goes back when let go, and
// counts as paid when it touches its target; when the customer has handed over everything,
// the receipt prints. Taps do the same for a child who cannot drag: the first lifts the piece,
// a tap on the drawer or the card machine sets it down there, through the same contact.
#include "checkout/tap_carry.h"
#include "core/managers.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"

namespace checkout {

class GamePlay;

class CurrencyDragable : public engine::Behaviour<CurrencyDragable>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "CurrencyDragable";

  // The till screen this payment piece is handed over at; set when the scene is built.
  engine::Handle<GamePlay> gamePlay;

  // The cash drawer or the card machine; a contact counts when the other object bears its name.
  engine::ObjectRef itemToCollide;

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
  bool IsTarget(const engine::GameObject& other) const;
  bool Paid() const;
  // The finger is lifted: the piece goes back, and when it was not paid the child hears so.
  void LetGo();

  TapCarry carry;
  engine::Routine Reset();
  engine::Routine Print();

  engine::Vec2 pos;
  engine::Handle<engine::Canvas> myCanvas;
  engine::Vec3 startPosition;
};

}  // namespace checkout
