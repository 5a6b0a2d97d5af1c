#pragma once
// The people who come to shop, one picture per customer number: the same person walks the
// aisles with a cart and then pays at the till.
#include "progress/level_limits.h"

namespace scene {

inline constexpr const char* kPeople[progress::kCustomerFigures] = {
    "👧", "👨‍🦱", "👵", "👦", "👩", "👴", "🧑", "👩‍🦰"};

}  // namespace scene
