#pragma once
// The pictures of the two power-ups, the same on every screen that shows them. The ice cream
// that buys time is a bowl, so that it is never taken for the ice-cream cone sold in the shop.
namespace scene {

inline constexpr const char* kCandyPicture = "🍬";
inline constexpr const char* kIcecreamPicture = "🍨";

}  // namespace scene
