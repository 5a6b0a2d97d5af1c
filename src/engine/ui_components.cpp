#include <algorithm>

#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  // Held within 0..1 exactly: a step below 0 lands on 0, which the timers test for.
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Button::OnTap(const PointerEvent&) {
  Click();
}

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  Run(onClick);
}

void Animation::Play(const std::string& clip) {
  current_ = clips.count(clip) ? clip : std::string();
  t_ = 0;
  if (!current_.empty()) clips[current_].pose(gameObject(), 0);
}

void Animation::Stop() {
  current_.clear();
}

void Animation::Update() {
  if (current_.empty()) return;
  Clip& clip = clips[current_];
  t_ += scene().time().deltaTime;
  float t = t_;
  if (clip.loop && clip.length > 0) {
    while (t > clip.length) t -= clip.length;
  } else {
    t = std::min(t, clip.length);
  }
  if (clip.pose) clip.pose(gameObject(), t);
  if (!clip.loop && t_ >= clip.length)
    current_.clear();
  else if (scene().timeScale() > 0)
    scene().RegisterBusy();  // paused play: the pose stands still and asks for no frames
}

}  // namespace engine
