#pragma once
// The till broke down (levels 15, 35 and 51, rows 14, 34 and 50): play stands still until the
// player pays to repair it, or goes home. A repair holds for good.
#include "core/base_menu.h"
#include "engine/handle.h"
#include "engine/ui/text.h"
#include "screens/free_coins.h"

namespace screens {

class MachineRepair : public core::Menu<MachineRepair> {
 public:
  static constexpr const char* kTypeName = "MachineRepair";

  engine::Handle<engine::Text> coins;  // shows the price

  void Start() override;

  void RepairNowButtonCallBack();
  void HomeButtonCallBack();
  void BuyCoinsButtonCallBack();
  void FreeCoinsButtonCallBack();
  void RewardedVideoComplete();

  int Price() const { return price; }

 private:
  int price = 0;
};

}  // namespace screens
