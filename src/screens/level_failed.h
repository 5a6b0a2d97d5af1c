#pragma once
// The pop-up over the till when the player let a customer's time run out and chose not to
// spend a power-up: a trumpet, then Replay and Home.
#include "core/base_menu.h"
#include "engine/routine.h"

namespace screens {

class LevelFailed : public core::Menu<LevelFailed> {
 public:
  static constexpr const char* kTypeName = "LevelFailed";

  void Start() override;

  void ReplayButtonCallBack();
  void HomeButtonCallBack();
  // Skips on: one more checkout level open and a shopping level started. The screen shows no
  // control for it: a child should try the level again rather than skip it.
  void NextLevelButtonCallBack();
  void FreeCoinsButtonCallBack();
  void RewardedVideoComplete();

 private:
  engine::Routine PlayTrumpetSound();
};

}  // namespace screens
