#include "scene/managers_builder.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "progress/game_stats.h"
#include "scene/service_ads.h"
#include "services/language_manager.h"

namespace scene {

Managers BuildManagers(engine::Scene& scene) {
  Managers m;
  engine::GameObject& gm = scene.CreateObject("GameManager");
  gm.dontDestroyOnLoad = true;
  auto& stats = gm.AddComponent<progress::GameStats>();
  stats.SoundSwitched(true);
  stats.MusicSwitched(true);
  auto& manager = gm.AddComponent<core::GameManager>();
  manager.initialState = core::GameState::MainMenu;
  gm.AddComponent<services::LanguageManager>();
  m.gameManager = &gm;

  engine::GameObject& sm = scene.CreateObject("SoundManager");
  auto& sound = sm.AddComponent<core::SoundManager>();
  auto makeSource = [&](const char* name, float volume, bool loop) {
    engine::GameObject& o = scene.CreateObject(name, &sm);
    auto& src = o.AddComponent<engine::AudioSource>();
    src.SetVolume(volume);
    src.loop = loop;
    return engine::Handle<engine::AudioSource>(&src);
  };
  sound.BGM = makeSource("BGM", 0.3f, true);
  sound.oneshot = makeSource("oneshot", 0.5f, false);
  sound.loop = makeSource("loop", 0.5f, true);
  m.soundManager = &sm;

  engine::GameObject& mm = scene.CreateObject("MenuManager");
  mm.tag = "MenuManager";
  mm.AddComponent<core::MenuManager>();
  m.menuManager = &mm;

  m.components.game = &manager;
  m.components.sound = &sound;
  m.components.menus = mm.GetComponent<core::MenuManager>();
  m.components.ads = &ServiceAds();
  for (engine::GameObject* o : {m.gameManager, m.soundManager, m.menuManager})
    core::BindManagers(*o, m.components);
  return m;
}

}  // namespace scene
