#pragma once
// A till tool that the player drags or taps. The barcode reader is one: dragged over the item
// on the belt it keys the price and presses add in one go.
#include "core/managers.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui/canvas.h"

namespace checkout {

enum class ActionOnItem {
  DragDrop = 0,           // draggable; touching a belt item scans its price
  DragRubExit = 1,        // draggable; contacts do nothing
  DragSubMenuAppear = 2,  // not draggable; a tap slides its sub-menu in
  RemoveAddItems = 3,     // draggable; contacts do nothing
};

class GamePlay;

// Put this component before the tool's Button on the object: the first component that wants
// taps receives them.
class InteractableItem : public engine::Behaviour<InteractableItem>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "InteractableItem";

  ActionOnItem actionOnItem = ActionOnItem::DragDrop;
  engine::ObjectRef itemToSpawn;      // shown while the tool is dragged
  engine::ObjectRef subItemHolder;    // DragDrop: holds the Calculator; sub-menu: has a MoveTween
  engine::ObjectRef barFiller;        // the rub bar; child 0 is an Image with a fill amount
  engine::Handle<GamePlay> gamePlay;  // the till the tool lies on

  // The rub bar, run by name as timed callbacks where the scene wants it.
  void StartFillingBar();
  void ResetBarFiller();

  bool WantsTap() const override { return actionOnItem == ActionOnItem::DragSubMenuAppear; }
  bool WantsDrag() const override { return true; }
  void Start() override;
  void OnTap(const engine::PointerEvent& ev) override;
  void OnDragBegin(const engine::PointerEvent& ev) override;
  void OnDragMove(const engine::PointerEvent& ev) override;
  void OnDragEnd(const engine::PointerEvent& ev) override;
  void OnTriggerEnter(engine::GameObject& other) override;

 private:
  bool Draggable() const { return actionOnItem != ActionOnItem::DragSubMenuAppear; }

  engine::Vec3 startPosition;
  engine::Vec2 pos;
  engine::Handle<engine::Canvas> myCanvas;
};

}  // namespace checkout
