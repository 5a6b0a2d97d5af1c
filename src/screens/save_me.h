#pragma once
// The pop-up when a customer's time has run out: a candy or an ice cream gives the customer
// more time and the level goes on; closing it loses the level.
#include "core/base_menu.h"
#include "engine/handle.h"
#include "engine/ui/text.h"

namespace screens {

class SaveMe : public core::Menu<SaveMe> {
 public:
  static constexpr const char* kTypeName = "SaveMe";

  // What the two buttons would spend, so a child sees whether there is any left.
  engine::Handle<engine::Text> candyCount;
  engine::Handle<engine::Text> icecreamCount;

  void Update() override;

  void CandyButtonCallBack();
  void IceCreamButtonCallBack();
  void CloseButtonCallBack();

 private:
  // Spends one candy (false: one ice cream) on the customer whose time ran out.
  void Continue(bool candy);
};

}  // namespace screens
