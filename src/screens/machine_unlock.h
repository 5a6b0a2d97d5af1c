#pragma once
// The machine offer before a machine level: the card reader from level 20 on, the barcode
// reader from level 40 on. It sells the machine for coins or lets the player buy later.
#include "core/base_menu.h"
#include "engine/handle.h"
#include "screens/free_coins.h"

namespace screens {

class MachineUnlock : public core::Menu<MachineUnlock> {
 public:
  static constexpr const char* kTypeName = "MachineUnlock";

  // The two offer panels; both start hidden and at most one is shown.
  engine::ObjectRef cardReader;
  engine::ObjectRef barcodeReader;

  void Start() override;

  void BuyNowButtonCallBack();
  void BuyLaterButtonCallBack();
  void BuyCoinsButtonCallBack();
  void FreeCoinButtonCallBack();
  void RewardedVideoComplete();
};

}  // namespace screens
