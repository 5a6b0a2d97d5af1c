#pragma once
// Where the parts of the till stand, in the till screen's own units (centre origin, y up,
// x -640..640, y -360..360). The counter runs across the middle: the customer stands behind
// it at the top, the belt runs along its front from the left to the till, the keypad stands
// on the right, the machines sit in the counter's front below the belt.
#include "engine/math.h"

namespace scene::till::layout {

using engine::Vec2;

// The shop and the customer.
inline constexpr Vec2 kDoor{-430, 175};
inline constexpr Vec2 kAtCounter{-150, 175};
inline constexpr Vec2 kFigureSize{250, 250};
inline constexpr Vec2 kWallet{-150, 60};
// A payment piece, from inside the wallet: up out of it, then over towards the till.
inline constexpr Vec2 kPieceOut{0, 120};
inline constexpr Vec2 kPieceOffered{150, 150};
inline constexpr float kPieceTurn = -18;

// The counter and the belt.
inline constexpr float kCounterTop = 60;
inline constexpr float kBeltTop = -15;
inline constexpr float kBeltBottom = -205;
inline constexpr float kBeltEndX = 85;
inline constexpr Vec2 kBeltStart{-720, -95};  // off the screen's left edge
inline constexpr Vec2 kBeltEnd{10, -95};      // at the till
inline constexpr Vec2 kItemSize{130, 130};
inline constexpr Vec2 kBagOut{-400, 115};
inline constexpr Vec2 kBagAway{-790, 115};

// The till: printer and receipt on top, the money display, the history roll, the drawer.
inline constexpr Vec2 kTill{160, 40};
inline constexpr Vec2 kTillSize{150, 330};
inline constexpr Vec2 kReceipt{160, 118};
inline constexpr Vec2 kReceiptSize{112, 150};
inline constexpr Vec2 kMoneyDisplay{160, 5};
inline constexpr Vec2 kHistory{160, -78};
inline constexpr Vec2 kDrawer{150, -268};

// The machines in the counter's front.
inline constexpr Vec2 kCardMachine{-230, -280};
inline constexpr Vec2 kScanner{-440, -280};

// The keypad: four columns of keys under the display.
inline constexpr Vec2 kCalculator{437, -10};
inline constexpr Vec2 kCalculatorSize{404, 540};
inline constexpr Vec2 kDisplay{437, 178};
inline constexpr float kKeySize = 90;
inline constexpr float kKeyPitch = 95;
inline constexpr float kKeyColumn0 = 295;
inline constexpr float kKeyRow0 = 62;

// The HUD along the top, the power-ups down the left.
inline constexpr float kHudY = 318;
inline constexpr Vec2 kTimer{95, kHudY};
// 12 px clear of the screen's left edge, as every control of the HUD stands from its edges.
inline constexpr Vec2 kCandy{-572, 185};
inline constexpr Vec2 kIcecream{-572, 60};

inline Vec2 Key(int column, int row) {
  return {kKeyColumn0 + column * kKeyPitch, kKeyRow0 - row * kKeyPitch};
}

}  // namespace scene::till::layout
