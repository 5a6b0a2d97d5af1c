#pragma once
// The twenty products on the shelves, by item number: the same products, in the same order,
// as the till's belt items, because the till rings up the item numbers picked here.
#include "progress/level_limits.h"

namespace scene::shop {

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

}  // namespace scene::shop
