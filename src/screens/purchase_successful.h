#pragma once
// A machine bought, or asked for while already owned: either way the player has it now, and
// its picture says which.
#include "core/base_menu.h"
#include "engine/handle.h"

namespace screens {

class PurchaseSuccessful : public core::Menu<PurchaseSuccessful> {
 public:
  static constexpr const char* kTypeName = "PurchaseSuccessful";

  engine::ObjectRef cardReaderPicture;
  engine::ObjectRef barcodeReaderPicture;

  void CloseButtonCallBack();
  void Start() override;
};

}  // namespace screens
