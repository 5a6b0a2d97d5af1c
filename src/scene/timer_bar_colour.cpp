#include "scene/timer_bar_colour.h"

#include "core/play_screen.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"

namespace scene {

engine::Color TimerBarColour(float fill) {
  if (fill < core::PlayScreen::kAlarmFill) return kTimerRed;
  if (fill < 0.5f) return kTimerAmber;
  return kTimerGreen;
}

void TimerBarTint::Update() {
  if (auto* bar = gameObject().GetComponent<engine::Image>())
    bar->color = TimerBarColour(bar->fillAmount());
}

}  // namespace scene
