#pragma once
// A machine bought, or asked for while already owned: either way the player has it now.
#include "core/base_menu.h"

namespace screens {

class PurchaseSuccessful : public core::Menu<PurchaseSuccessful> {
 public:
  static constexpr const char* kTypeName = "PurchaseSuccessful";

  void CloseButtonCallBack();
};

}  // namespace screens
