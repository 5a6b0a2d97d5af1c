#pragma once
// The settings pop-up over a play screen: the sound, music and voice switches, rate-us, and
// close, which lets play run on. While it shows, effects are silent and the music is quiet.
// The voice switch is the one of the three that is saved: a parent who turned the voice off
// does not want it back at the next start.
#include <string>

#include "core/base_menu.h"
#include "engine/handle.h"

namespace screens {

class Settings : public core::Menu<Settings> {
 public:
  static constexpr const char* kTypeName = "Settings";

  engine::ObjectRef musicOn;
  engine::ObjectRef musicOff;
  engine::ObjectRef soundOn;
  engine::ObjectRef soundOff;
  engine::ObjectRef voiceOn;
  engine::ObjectRef voiceOff;

  void ToggleSoundButtonCallBack();
  void ToggleMusicButtonCallBack();
  void ToggleVoiceButtonCallBack();
  void CloseButtonCallBack();
  void RateUsButtonCallBack();

  void Awake() override;
  void Start() override;

 private:
  std::string rateUsURL_;
};

}  // namespace screens
