#pragma once
// The rate-us question: yes opens the game's page in the app store, no just closes.
#include <string>

#include "core/base_menu.h"

namespace screens {

class RateUsPanel : public core::Menu<RateUsPanel> {
 public:
  static constexpr const char* kTypeName = "RateUsPanel";

  void YesBtnCallBack();
  void NoBtnCallBack();

  void Awake() override;

 private:
  std::string rateUsURL_;
};

}  // namespace screens
