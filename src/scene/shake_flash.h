#pragma once
// "That was not right", without words: the object shakes side to side for a moment while its
// colour flashes red and fades back.
#include "engine/component.h"
#include "engine/math.h"

namespace scene {

class ShakeFlash : public engine::Behaviour<ShakeFlash> {
 public:
  static constexpr const char* kTypeName = "ShakeFlash";
  float seconds = 0.45f;
  float distance = 14;                      // canvas units each way
  engine::Color flash{255, 160, 160, 255};  // light enough for the dark text on it

  void Play();
  bool playing() const { return elapsed_ >= 0; }
  void Update() override;
  void OnDisable() override;

 private:
  void Finish();
  double elapsed_ = -1;  // below 0: at rest
  float restX_ = 0;
  engine::Color restColor_;
};

}  // namespace scene
