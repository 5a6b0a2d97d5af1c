#pragma once
// The pop-up before a level starts: the level's goals and the player's stock, a small shop for
// bags and power-ups, the machine offer on the machine levels, and Play, which hands one bag
// per customer to the till and starts the level on the play screen beneath.
#include "core/base_menu.h"
#include "engine/handle.h"
#include "engine/ui/text.h"

namespace screens {

class Target : public core::Menu<Target> {
 public:
  static constexpr const char* kTypeName = "Target";

  engine::Handle<engine::Text> bagCount;
  engine::Handle<engine::Text> candyCount;
  engine::Handle<engine::Text> icecreamCount;
  engine::Handle<engine::Text> level;
  engine::Handle<engine::Text> customers;
  engine::Handle<engine::Text> totalCoins;
  engine::ObjectRef bags;  // the bag picture; its ScaleTween pulses while bags are too few
  engine::ObjectRef highlighter;
  engine::ObjectRef panelAd;

  void Start() override;
  void Update() override;

  void UpdateUI();
  void PlayButtonCallBack();
  void HomeButtonCallBack();
  void StoreButtonCallBack();
  void FreeCoinsButtonCallBack();
  void BuyPowerUpButtonCallBack(int powerUp);
  void RewardedVideoComplete();
};

}  // namespace screens
