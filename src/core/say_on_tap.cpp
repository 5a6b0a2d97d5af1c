#include "core/say_on_tap.h"

#include "engine/game_object.h"
#include "engine/scene.h"

namespace core {

void SayOnTap::OnTap(const engine::PointerEvent&) {
  if (line == Line::WantedItem) {
    SayItem(scene().voice, gameObject().name);
  } else if (amount_ >= 0) {
    SayLine(scene().voice, line, amount_);
  }
}

}  // namespace core
