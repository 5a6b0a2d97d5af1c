#include "screens/rate_us_panel.h"

#include "core/object_switches.h"
#include "engine/scene.h"
#include "services/game_config.h"

namespace screens {

void RateUsPanel::Awake() {
  rateUsURL_ = services::Config().rateUsURL;
}

void RateUsPanel::YesBtnCallBack() {
  services::OpenConfiguredLink(scene(), "rateUsURL", rateUsURL_);
  managers.PopMenu();
}

void RateUsPanel::NoBtnCallBack() {
  managers.PopMenu();
}

}  // namespace screens
