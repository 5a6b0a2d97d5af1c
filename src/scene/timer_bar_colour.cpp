#include "scene/timer_bar_colour.h"

#include <cmath>
#include <numbers>

#include "core/play_screen.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/image.h"

namespace scene {

engine::Color TimerBarColour(float fill) {
  if (fill < core::PlayScreen::kAlarmFill) return kTimerRed;
  if (fill < 0.5f) return kTimerAmber;
  return kTimerGreen;
}

void TimerBarTint::Update() {
  auto* bar = gameObject().GetComponent<engine::Image>();
  if (bar == nullptr) return;
  bar->color = TimerBarColour(bar->fillAmount());
  engine::GameObject* face = clock.get();
  auto* picture = face != nullptr ? face->GetComponent<engine::Image>() : nullptr;
  if (picture == nullptr) return;
  const bool alarm = bar->fillAmount() < core::PlayScreen::kAlarmFill;
  const char* glyph = alarm ? "⏰" : "⏱️";
  if (picture->glyph != glyph) picture->glyph = glyph;
  // Paused play, or a full-screen card over it: the clock stands still with the bar.
  if (!alarm || scene().ReducedMotion() || scene().timeScale() <= 0 || scene().UnderCover(*face)) {
    alarmSeconds_ = 0;
    face->localEuler.z = 0;
    return;
  }
  scene().RegisterBusy();
  alarmSeconds_ += scene().time().unscaledDeltaTime;
  face->localEuler.z =
      kShakeDegrees *
      static_cast<float>(std::sin(2 * std::numbers::pi * kShakesPerSecond * alarmSeconds_));
}

}  // namespace scene
