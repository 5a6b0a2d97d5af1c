#include "scene/till/motion_kit.h"

namespace scene::till {

motion::ScaleTween& AddPulse(engine::GameObject& object, bool on, float grow, float seconds) {
  auto& pulse = object.AddComponent<motion::ScaleTween>();
  pulse.from = {1, 1, 1};
  pulse.to = {grow, grow, 1};
  pulse.duration = seconds;
  pulse.ease = motion::Ease::QuadOut;
  pulse.repeat = motion::Repeat::PingPong;
  pulse.playOnStart = true;
  pulse.SetEnabled(on);
  return pulse;
}

motion::MoveTween& AddMove(engine::GameObject& object, engine::Vec2 from, engine::Vec2 to,
                           float seconds, bool playOnStart, motion::Ease ease) {
  auto& move = object.AddComponent<motion::MoveTween>();
  move.from = from;
  move.to = to;
  move.duration = seconds;
  move.ease = ease;
  move.repeat = motion::Repeat::Once;
  move.playOnStart = playOnStart;
  return move;
}

}  // namespace scene::till
