#pragma once
// A tap on a thing says it again: a belt item its price, a picture on the wanted list its
// name. It answers taps only, so a drag that starts on the thing is still the drag's.
#include <string>

#include "core/voice_lines.h"
#include "engine/component.h"

namespace core {

class SayOnTap : public engine::Behaviour<SayOnTap> {
 public:
  static constexpr const char* kTypeName = "SayOnTap";

  Line line = Line::Price;
  // WantedItem: said by the object's own name, which is the product's.

  // Price: the price on the tag, told when the item comes; nothing is said before.
  void PriceTagged(int price) { amount_ = price; }

  bool WantsTap() const override { return true; }
  void OnTap(const engine::PointerEvent& ev) override;

 private:
  int amount_ = -1;
};

}  // namespace core
