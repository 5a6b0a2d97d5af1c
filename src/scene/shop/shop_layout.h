#pragma once
// Where the parts of the shop stand, in the shop screen's own units (centre origin, y up,
// x -640..640, y -360..360). The shelves fill the right; on the left the wanted list hangs
// under the HUD and the customer stops below it with the cart, where the picked items fly.
#include "engine/math.h"
#include "shopping/spawn_move.h"

namespace scene::shop::layout {

using engine::Vec2;

// The HUD along the top, the power-ups down the left, as at the till.
inline constexpr float kHudY = 318;
inline constexpr Vec2 kTimer{95, kHudY};
// 12 px clear of the screen's left edge, as every control of the HUD stands from its edges.
inline constexpr Vec2 kCandy{-572, 185};
inline constexpr Vec2 kIcecream{-572, 60};

// The shelves: four rows of five products.
inline constexpr int kColumns = 5;
inline constexpr int kRows = 4;
inline constexpr float kColumn0 = 40;
inline constexpr float kColumnPitch = 120;
inline constexpr float kRow0 = 200;
inline constexpr float kRowPitch = 120;
inline constexpr Vec2 kItemSize{104, 104};
inline constexpr Vec2 kShelfUnit{280, 17};
inline constexpr Vec2 kShelfUnitSize{620, 506};

inline Vec2 Shelf(int item) {
  return {kColumn0 + (item % kColumns) * kColumnPitch, kRow0 - (item / kColumns) * kRowPitch};
}

// The wanted list: a sheet of paper with two rows of three places.
inline constexpr Vec2 kPaper{-270, 170};
inline constexpr Vec2 kPaperSize{400, 196};
inline constexpr Vec2 kWantedSize{86, 86};
inline Vec2 WantedSlot(int k) {
  return {-390.0f + (k % 3) * 120, 215.0f - (k / 3) * 92};
}
// Entries not wanted wait here, off the screen's left edge (world units).
inline constexpr engine::Vec3 kParked{-200, 0, 0};

// The customer: walks in from the left, stops with the cart where the items fly, and pushes
// it off to the right, past the shelves, towards the till.
inline constexpr Vec2 kCartStop{shopping::SpawnMove::kCartPlace.x,
                                shopping::SpawnMove::kCartPlace.y};
inline constexpr Vec2 kComeFrom{-960, kCartStop.y};
inline constexpr Vec2 kGoTo{960, kCartStop.y};
inline constexpr Vec2 kCartSize{200, 200};
inline constexpr Vec2 kBody{-172, 48};  // beside the cart, from the customer's origin
inline constexpr Vec2 kBodySize{230, 230};

// The floor under the customers.
inline constexpr float kFloorTop = -232;

}  // namespace scene::shop::layout
