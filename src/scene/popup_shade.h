#pragma once
// The shade a pop-up lays over the screen beneath it. Over a plain screen it dims it and lets it
// show through, so the child still sees where the pop-up came from; over another pop-up it is
// opaque, so that no edge of the card beneath peeks out around the new one and there is
// only one card to look at.
#include <cstdint>
#include <vector>

#include "core/managers.h"
#include "engine/component.h"

namespace scene {

class PopupShade : public engine::Behaviour<PopupShade>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "PopupShade";
  static constexpr std::uint8_t kOverScreen = 150;
  static constexpr std::uint8_t kOverPopup = 255;

  // Set for a question that stands before everything (the grown-ups' question): the screen
  // beneath is always hidden.
  bool hideBeneath = false;

  void OnEnable() override;
};

// On an object drawn above every screen (the lightbulb): faded with the screen beneath while a
// pop-up is up, so that it does not shine through the shade.
class FadeUnderPopups : public engine::Behaviour<FadeUnderPopups>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "FadeUnderPopups";
  static constexpr std::uint8_t kFaded = 70;
  // The full-screen cards over the whole game (the consent card, the house ads, the grown-ups'
  // gate): while one shows, the faded picture goes altogether, so nothing sits on its controls.
  std::vector<engine::ObjectRef> covers;

  void Update() override;
};

}  // namespace scene
