#pragma once
// The pop-up over a running level while play is frozen: quiet sound, and Resume, Replay, Home,
// a link to rate the game and free coins.
#include <string>

#include "core/base_menu.h"
#include "engine/handle.h"

namespace screens {

class Pause : public core::Menu<Pause> {
 public:
  static constexpr const char* kTypeName = "Pause";

  engine::ObjectRef panelAd;

  void Awake() override;
  void Start() override;

  void ResumeButtonCallBack();
  void ReplayButtonCallBack();
  void HomeButtonCallBack();
  void RateUsButtonCallBack();
  void FreeCoinsButtonCallBack();
  void RewardedVideoComplete();

 private:
  // The volumes of a running game, whatever the sound and music switches say.
  void RestoreSound();
  // Replay and Home alike: the lightbulb back, the order forgotten, play unfrozen at its
  // usual volumes, and the loop and any one-shot still sounding stopped.
  void LeaveLevel();

  std::string rateUsURL;
};

}  // namespace screens
