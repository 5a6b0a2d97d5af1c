#pragma once
// The quit question over the main menu: yes leaves the game, no goes back to the menu.
#include "core/base_menu.h"

namespace screens {

class Quit : public core::Menu<Quit> {
 public:
  static constexpr const char* kTypeName = "Quit";

  void YesBtnCallBack();
  void NoBtnCallBack();
};

}  // namespace screens
