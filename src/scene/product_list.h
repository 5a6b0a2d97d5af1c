#pragma once
// The twenty products, by item number. The till's belt items and the shop's shelves and
// wanted list are built from this one list, because the till rings up the item numbers picked
// in the shop.
#include "progress/level_limits.h"

namespace scene {

struct Product {
  const char* name;
  const char* glyph;
};

inline constexpr Product kProducts[progress::kProducts] = {
    {"Apple", "🍎"},       {"Banana", "🍌"},   {"Carrot", "🥕"},  {"Cheese", "🧀"},
    {"Milk", "🥛"},     {"Bread", "🍞"},    {"Egg", "🥚"},     {"Cookie", "🍪"},
    {"Juice", "🧃"},    {"Grapes", "🍇"},   {"Melon", "🍉"},      {"Strawberry", "🍓"},
    {"Broccoli", "🥦"}, {"Tomato", "🍅"},   {"Cupcake", "🧁"}, {"Lollipop", "🍭"},
    {"Soup", "🥫"},     {"Paper", "🧻"}, {"Teddy", "🧸"},   {"IceCream", "🍦"}};

}  // namespace scene
