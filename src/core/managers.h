#pragma once
// The three managers the game's components talk to, and where play asks for an ad. The scene
// builder hands them to every component that takes them (BindManagers), once, before the scene
// wakes, as a scene editor sets a reference; a screen's copies keep them, since they point
// outside the copied tree.
// Each reads as none once its manager is gone, so a component that outlives them (a second
// game in the same process, a test's half-built scene) finds nothing rather than a stale one.
#include <string>

#include "core/game_state.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace core {

class AdRequests;
class GameManager;
class MenuManager;
class SoundManager;

struct Managers {
  engine::Handle<GameManager> game;
  engine::Handle<MenuManager> menus;
  engine::Handle<SoundManager> sound;
  // The game's ad service as core sees it; it lives as long as the process (none in a test's
  // own scene: no ad is shown).
  AdRequests* ads = nullptr;

  // The menu manager's push and pop and a one-shot effect; nothing happens while the manager
  // is missing (a test scene built without it).
  void PushMenu(GameState state) const;
  void PopMenu() const;
  void PlayOneShot(const std::string SoundManager::*clip) const;
  void ShowInterstitialAd() const;
};

// Beside its engine base, what a component derives from to be handed the managers.
class UsesManagers {
 public:
  virtual ~UsesManagers() = default;
  Managers managers;
};

// Hands `managers` to every component that takes them under `root`, its own included, active
// or not (screen templates sleep until shown).
void BindManagers(engine::GameObject& root, const Managers& managers);
// The same for every object of the scene.
void BindManagers(engine::Scene& scene, const Managers& managers);

// The scene's managers, looked up once, for what stands outside the scene: the builder of a
// test's own scene, the state dump.
Managers FindManagers(const engine::Scene& scene);

}  // namespace core
