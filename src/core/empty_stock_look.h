#pragma once
// How a treat button looks when none is left: faded, its picture pale, so that it reads as an
// empty slot and not as one more treat to tap. Its count (on a badge of its own) stays clear.
#include <cstdint>

#include "engine/game_object.h"
#include "engine/handle.h"

namespace core {

inline constexpr std::uint8_t kEmptyStockAlpha = 90;

// Fades the button's face and its pictures when `empty`, and brings them back when not.
void ShowEmptyStock(const engine::ObjectRef& button, bool empty);

}  // namespace core
