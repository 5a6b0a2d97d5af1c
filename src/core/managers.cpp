#include "core/managers.h"

#include "core/ad_requests.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace core {

void Managers::PushMenu(GameState state) const {
  if (MenuManager* m = menus.get()) m->PushMenu(state);
}

void Managers::PopMenu() const {
  if (MenuManager* m = menus.get()) m->PopMenu();
}

void Managers::PlayOneShot(const std::string SoundManager::*clip) const {
  if (SoundManager* s = sound.get()) s->Play_OneShot(s->*clip);
}

void Managers::ShowInterstitialAd() const {
  if (ads != nullptr) ads->ShowInterstitialAd();
}

void BindManagers(engine::GameObject& root, const Managers& managers) {
  for (const auto& component : root.components())
    if (auto* user = dynamic_cast<UsesManagers*>(component.get())) user->managers = managers;
  for (const auto& child : root.children()) BindManagers(*child, managers);
}

void BindManagers(engine::Scene& scene, const Managers& managers) {
  for (const auto& root : scene.roots()) BindManagers(*root, managers);
}

Managers FindManagers(const engine::Scene& scene) {
  Managers found;
  for (const auto& root : scene.roots()) {
    if (root->destroyed()) continue;  // a game being made again
    if (!found.game) found.game = root->GetComponent<GameManager>();
    if (!found.menus) found.menus = root->GetComponent<MenuManager>();
    if (!found.sound) found.sound = root->GetComponent<SoundManager>();
  }
  return found;
}

}  // namespace core
