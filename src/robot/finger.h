#pragma once
// A robot's finger: taps and drags turned into the pointer events a real finger would make,
// one frame at a time, so everything goes through the game's own hit-testing and drag code.
#include <deque>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/math.h"
#include "engine/scene.h"

namespace robot {

class Finger {
 public:
  // Points are in world space (canvas units, origin bottom-left).
  void Tap(engine::Vec2 at);
  // Press at `from`, slide to `to` over `steps` frames, hold one frame there (contacts are
  // reported while the finger is down), then lift.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
  void WaitFrames(int frames);
  bool Idle() const { return steps_.empty(); }
  std::size_t Pending() const { return steps_.size(); }
  void Clear() { steps_.clear(); }

  // The events of this frame.
  std::vector<engine::backend::InputEvent> Next(const engine::Scene& scene);

 private:
  struct Step {
    engine::backend::InputEvent::Type type;
    engine::Vec2 at;
    bool none = false;  // a frame with no event
  };
  std::deque<Step> steps_;
};

}  // namespace robot
