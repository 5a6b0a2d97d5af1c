#include "screens/lock_popups.h"

#include "checkout/game_play.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace screens {

namespace {

void ShowLightbulb(bool shown) {
  if (core::GameManager* gm = core::GameManager::Instance())
    if (engine::GameObject* bulb = gm->lightbulb.get()) bulb->SetActive(shown);
}

void RefreshMachines() {
  if (checkout::GamePlay* play = checkout::GamePlay::Instance()) play->UpdateMachineStatus();
}

void Push(core::GameState state) {
  if (core::MenuManager* menus = core::MenuManager::Instance()) menus->PushMenu(state);
}

void Pop() {
  if (core::MenuManager* menus = core::MenuManager::Instance()) menus->PopMenu();
}

}  // namespace

void PlainLockPopup::Start() {
  ShowLightbulb(false);
  scene().SetTimeScale(0);
}

void PlainLockPopup::CloseClicked() {
  scene().SetTimeScale(1);
  RefreshMachines();
  ShowLightbulb(true);
  Pop();
}

void PlainLockPopup::OpenStore() {
  Push(core::GameState::Store);
}

void TimedLockPopup::Start() {
  scene().SetTimeScale(0);
}

void TimedLockPopup::CloseClicked() {
  scene().SetTimeScale(1);
  RefreshMachines();
  Pop();
}

void TimedLockPopup::OpenStore() {
  scene().SetTimeScale(1);
  Invoke("SetTimeScaleZero", kStoreOpeningSeconds, [this] { SetTimeScaleZero(); });
  Push(core::GameState::Store);
}

void TimedLockPopup::SetTimeScaleZero() {
  scene().SetTimeScale(0);
}

}  // namespace screens
