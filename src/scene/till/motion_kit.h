#pragma once
// The till's recurring movements: the pulse that highlights what to touch, and the slides of
// items, customers, the bag and the payment pieces.
#include "engine/game_object.h"
#include "engine/math.h"
#include "motion/tween.h"

namespace scene::till {

// A highlight: grows and shrinks while switched on. Starts switched off unless `on`.
motion::ScaleTween& AddPulse(engine::GameObject& object, bool on = false, float grow = 1.12f,
                             float seconds = 0.45f);
// A slide between two local positions; starts by itself when `playOnStart` and switched on.
motion::MoveTween& AddMove(engine::GameObject& object, engine::Vec2 from, engine::Vec2 to,
                           float seconds, bool playOnStart = false,
                           motion::Ease ease = motion::Ease::QuadOut);

}  // namespace scene::till
