#pragma once
// The till's display in pictures, for a child who cannot read yet: the keys pressed so far in
// big digits (as big as the price on the tag), a tick when the price was right and a cross,
// shaken with the display, when it was not. The calculator's words stay on the line below,
// smaller, for grown-ups.
#include <string>

#include "checkout/calculator.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/ui/text.h"

namespace scene::till {

class DisplayPictures : public engine::Behaviour<DisplayPictures> {
 public:
  static constexpr const char* kTypeName = "DisplayPictures";
  engine::Handle<checkout::Calculator> calculator;
  engine::Handle<engine::Text> keyed;  // the big digits
  engine::ObjectRef accepted;          // ✅
  engine::ObjectRef refused;           // ❌

  void OnEnable() override { Update(); }
  void Update() override;

 private:
  std::string incorrect_;  // the refusal's words in the game's language, looked up once
};

}  // namespace scene::till
