#include "robot/finger.h"

namespace robot {

using Type = engine::backend::InputEvent::Type;

void Finger::Tap(engine::Vec2 at) {
  steps_.push_back({Type::PointerDown, at});
  steps_.push_back({Type::PointerUp, at});
  steps_.push_back({Type::PointerMove, at, true});
}

void Finger::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  steps_.push_back({Type::PointerDown, from});
  for (int i = 1; i <= steps; ++i)
    steps_.push_back({Type::PointerMove, from + (to - from) * (static_cast<float>(i) / steps)});
  steps_.push_back({Type::PointerMove, to, true});
  steps_.push_back({Type::PointerUp, to});
  steps_.push_back({Type::PointerMove, to, true});
}

void Finger::WaitFrames(int frames) {
  for (int i = 0; i < frames; ++i) steps_.push_back({Type::PointerMove, {}, true});
}

std::vector<engine::backend::InputEvent> Finger::Next(const engine::Scene& scene) {
  std::vector<engine::backend::InputEvent> out;
  // A tap's press and release land in the same frame, as a quick finger's do.
  while (!steps_.empty()) {
    Step s = steps_.front();
    steps_.pop_front();
    if (!s.none) {
      engine::Vec2 p = scene.WorldToScreen(s.at);
      out.push_back({s.type, p.x, p.y});
    }
    bool pairedRelease =
        s.type == Type::PointerDown && !steps_.empty() && steps_.front().type == Type::PointerUp;
    if (!pairedRelease) break;
  }
  return out;
}

}  // namespace robot
