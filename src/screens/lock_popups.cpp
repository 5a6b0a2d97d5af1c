#include "screens/lock_popups.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/play_screen.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "screens/level_exits.h"
#include "screens/play_screen_beneath.h"

namespace screens {

namespace {

void RefreshMachines(const core::Managers& managers) {
  if (core::PlayScreen* play = LiveTill(managers)) play->UpdateMachineStatus();
}

}  // namespace

void PlainLockPopup::Start() {
  SetLightbulb(managers, false);
  scene().SetTimeScale(0);
}

void PlainLockPopup::CloseClicked() {
  scene().SetTimeScale(1);
  RefreshMachines(managers);
  SetLightbulb(managers, true);
  managers.PopMenu();
}

void PlainLockPopup::OpenStore() {
  managers.PushMenu(core::GameState::Store);
}

void TimedLockPopup::Start() {
  scene().SetTimeScale(0);
}

void TimedLockPopup::CloseClicked() {
  scene().SetTimeScale(1);
  RefreshMachines(managers);
  managers.PopMenu();
}

void TimedLockPopup::OpenStore() {
  scene().SetTimeScale(1);
  Invoke("SetTimeScaleZero", kStoreOpeningSeconds, [this] { SetTimeScaleZero(); });
  managers.PushMenu(core::GameState::Store);
}

void TimedLockPopup::SetTimeScaleZero() {
  scene().SetTimeScale(0);
}

}  // namespace screens
