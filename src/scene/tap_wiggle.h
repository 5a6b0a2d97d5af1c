#pragma once
// A gentle "not this one": a touch on something that cannot be taken or opened (a locked
// level, a locked machine, a product nobody wants) makes it wiggle, so the touch is answered
// even where nothing else happens, with a soft bonk to hear.
#include "core/managers.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace scene {

class TapWiggle : public engine::Behaviour<TapWiggle>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "TapWiggle";
  engine::ObjectRef target;  // what wiggles; this object itself when unset
  // Only while this object's button cannot be pressed (switched off or not interactable);
  // otherwise at every touch.
  bool onlyWhenLocked = true;
  float degrees = 12;
  float seconds = 0.4f;

  bool WantsPointerDown() const override { return true; }
  void OnPointerDown(const engine::PointerEvent&) override;
  void Wiggle();
  bool wiggling() const { return elapsed_ >= 0; }
  void Update() override;
  void OnDisable() override;

 private:
  engine::GameObject* Target() const;
  void Finish();
  double elapsed_ = -1;  // below 0: at rest
  float restAngle_ = 0;
};

}  // namespace scene
