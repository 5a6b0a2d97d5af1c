#include "screens/rate_us_panel.h"

#include "core/menu_manager.h"
#include "engine/scene.h"
#include "services/game_config.h"

namespace screens {

namespace {
void Pop() {
  if (core::MenuManager* menus = core::MenuManager::Instance()) menus->PopMenu();
}
}  // namespace

void RateUsPanel::Awake() {
  rateUsURL_ = services::Config().rateUsURL;
}

void RateUsPanel::YesBtnCallBack() {
  services::OpenConfiguredLink(scene(), "rateUsURL", rateUsURL_);
  Pop();
}

void RateUsPanel::NoBtnCallBack() {
  Pop();
}

}  // namespace screens
