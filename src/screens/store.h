#pragma once
// The store: three pages (free coins, power-ups, machines) in a box that slides in when opened
// from the main menu. Everything is bought through the shared purchase rule; every purchase,
// bought or refused, is saved at once.
#include <array>

#include "core/base_menu.h"
#include "engine/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/free_coins.h"

namespace screens {

class Store : public core::Menu<Store> {
 public:
  static constexpr const char* kTypeName = "Store";
  static constexpr int kPowerUpsPage = 1;
  static constexpr int kMachinesPage = 2;

  std::array<engine::ObjectRef, 3> storeTabs;  // coins, power-ups, machines
  engine::ObjectRef dialogueBox;               // carries the MoveTween that slides it in
  // Covers over the machine offers; while shown they take the taps meant for the buy buttons.
  engine::ObjectRef cardReaderLock;
  engine::ObjectRef barcodeReaderLock;
  engine::Handle<engine::Button> cardReaderBuy;
  engine::Handle<engine::Button> barcodeReaderBuy;
  engine::Handle<engine::Text> uiCandyCountText;
  engine::Handle<engine::Text> uiBagCountText;
  engine::Handle<engine::Text> uiIcecreamCountText;
  // For the eye only: the coin balance, and the "Owned" badges of the machines.
  engine::Handle<engine::Text> uiCoinsText;
  engine::ObjectRef cardReaderOwned;
  engine::ObjectRef barcodeReaderOwned;

  void Start() override;
  void Update() override;

  void TabSwitch(int number);
  void UpdateStore();
  void BuyPowerUpButtonCallBack(int powerUp);
  void UpdateStuff();
  void CloseStore();
  void FreeCoinsButtonCallBack();
  void RewardedVideoComplete();

 private:
  bool PageShown(int number) const;
};

}  // namespace screens
