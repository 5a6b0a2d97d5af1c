#pragma once
// The customer's timer bar says how much time is left by its colour too: green while more than
// half is left, amber below half, red once the low-time alarm has gone off. Colour is never
// the only cue: marks on the track stand at the two changes, and once the alarm is on the
// clock becomes an alarm clock that shakes (that stands still, with less motion asked for).
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace scene {

inline constexpr engine::Color kTimerGreen{92, 200, 110, 255};
inline constexpr engine::Color kTimerAmber{255, 176, 40, 255};
inline constexpr engine::Color kTimerRed{232, 72, 64, 255};

engine::Color TimerBarColour(float fill);

// On the bar's image: keeps its colour in step with its fill.
class TimerBarTint : public engine::Behaviour<TimerBarTint> {
 public:
  static constexpr const char* kTypeName = "TimerBarTint";
  static constexpr float kShakeDegrees = 14;
  static constexpr float kShakesPerSecond = 3;
  engine::ObjectRef clock;  // the clock's picture beside the bar
  void Update() override;

 private:
  double alarmSeconds_ = 0;
};

}  // namespace scene
