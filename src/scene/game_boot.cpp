#include "scene/game_boot.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/saved_fields.h"
#include "core/sound_manager.h"
#include "core/wanted_list.h"
#include "engine/ui/canvas.h"
#include "progress/game_stats.h"
#include "scene/ad_overlay_builder.h"
#include "scene/gate_builder.h"
#include "scene/managers_builder.h"
#include "scene/popup_shade.h"
#include "scene/save_warning_builder.h"
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "services/consent.h"
#include "services/language_manager.h"

namespace scene {

namespace {
engine::GameObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  engine::GameObject& canvas = scene.CreateObject(name);
  canvas.localPosition = {640, 360, 0};
  canvas.size = {1280, 720};
  canvas.AddComponent<engine::Canvas>().sortOrder = sortOrder;
  return canvas;
}
}  // namespace

void BuildGame(engine::Scene& scene) {
  // Built inactive and switched on at the end, so every component wakes fully set up.
  Managers managers = BuildManagers(scene);
  for (engine::GameObject* m : {managers.gameManager, managers.soundManager, managers.menuManager})
    m->SetActive(false);

  engine::GameObject& canvas = MakeCanvas(scene, "Canvas", 0);
  canvas.tag = "Canvas";
  ui::Panel(canvas, "Background", {0, 0}, {1280, 720}, ui::palette::kSky, 0);

  engine::GameObject& overlay = MakeCanvas(scene, "Overlay", 5);
  // In the top right corner, 12 px in: the one place that no screen uses for a word, a picture
  // or a control.
  engine::GameObject& lightbulb = ui::Glyph(overlay, "lightbulb", "💡", {602, 304}, {52, 52});
  lightbulb.AddComponent<FadeUnderPopups>();

  engine::GameObject& templates = scene.CreateObject("Templates");
  auto* menuManager = managers.menuManager->GetComponent<core::MenuManager>();
  // Every screen template, one builder each. The first picture shows only the main menu, so
  // only its template is built now; the others wait for the frame after, or for their first
  // use if that comes sooner, and are built in this order either way.
  menuManager->menus.emplace_back(&screens::BuildMainMenu(templates));
  using Builder = core::BaseMenu& (*)(engine::GameObject&);
  const std::pair<core::GameState, Builder> later[] = {
      {core::GameState::QuitPopup, &screens::BuildQuit},
      {core::GameState::RateUsPanel, &screens::BuildRateUsPanel},
      {core::GameState::Settings, &screens::BuildSettings},
      {core::GameState::ScenarioSelection, &screens::BuildScenarioSelection},
      {core::GameState::LevelSelection, &screens::BuildLevelSelection},
      {core::GameState::TargetScreen, &screens::BuildTarget},
      {core::GameState::LevelComplete, &screens::BuildLevelComplete},
      {core::GameState::LevelFailed, &screens::BuildLevelFailed},
      {core::GameState::Pause, &screens::BuildPause},
      {core::GameState::SaveMePopup, &screens::BuildSaveMe},
      {core::GameState::GamePlay, &screens::BuildGamePlay},
      {core::GameState::Store, &screens::BuildStore},
      {core::GameState::InsufficientCoinsPopup, &screens::BuildInsufficientCoins},
      {core::GameState::InsufficientBagsPopup, &screens::BuildInsufficientBags},
      {core::GameState::InsufficientPowerupsPopup, &screens::BuildInsufficientPowerups},
      {core::GameState::PurchaseSuccessfulPopup, &screens::BuildPurchaseSuccessful},
      {core::GameState::MachineUnlockPopup, &screens::BuildMachineUnlock},
      {core::GameState::MachineRepairPopup, &screens::BuildMachineRepair},
      {core::GameState::CardLock,
       [](engine::GameObject& t) -> core::BaseMenu& { return screens::BuildCardLock(t); }},
      {core::GameState::ScannerLock,
       [](engine::GameObject& t) -> core::BaseMenu& { return screens::BuildScannerLock(t); }},
      {core::GameState::Shopping, &screens::BuildShopping},
      // (new screens: add their builder here)
  };
  const engine::ObjectRef templatesRef = &templates;
  for (const auto& entry : later) {
    const Builder build = entry.second;
    menuManager->pendingMenus.emplace_back(entry.first, [templatesRef, build]() -> core::BaseMenu* {
      engine::GameObject* root = templatesRef.get();
      return root != nullptr ? &build(*root) : nullptr;
    });
  }

  engine::GameObject& consentCanvas = MakeCanvas(scene, "ConsentCanvas", 10);
  screens::BuildConsent(consentCanvas);
  BuildAdOverlay(scene);
  BuildSaveWarning(scene);
  services::GrownUpGate* gate = BuildGrownUpGate(scene);
  // Consent is a grown-up's answer: its Accept goes through the same gate as the links.
  if (engine::GameObject* card = consentCanvas.Find("Consent"))
    if (auto* consent = card->GetComponent<services::Consent>()) consent->gate = gate;

  auto* gm = managers.gameManager->GetComponent<core::GameManager>();
  gm->lightbulb = &lightbulb;
  // Over a full-screen card the lightbulb goes, so it never sits on the card's controls.
  // Under them nothing pulses either, so a still card costs no more than a still menu.
  std::vector<engine::ObjectRef> covers{consentCanvas.Find("Consent")};
  if (engine::GameObject* ads = scene.FindPath("AdCanvas")) {
    covers.emplace_back(ads->Find("HouseInterstitial"));
    covers.emplace_back(ads->Find("HouseRewarded"));
  }
  if (engine::GameObject* gateCanvas = scene.FindPath("GateCanvas"))
    covers.emplace_back(gateCanvas->Find("GrownUpGate"));
  for (const engine::ObjectRef& cover : covers) scene.AddCover(cover);
  if (auto* fade = lightbulb.GetComponent<FadeUnderPopups>()) fade->covers = covers;

  // Every component that talks to the managers is handed them now, before anything wakes;
  // the screens' copies keep them.
  core::BindManagers(scene, managers.components);

  if (auto* language = managers.gameManager->GetComponent<services::LanguageManager>()) {
    engine::Scene* where = &scene;
    language->remakeGame = [where] { RemakeGame(*where); };
  }

  for (engine::GameObject* m : {managers.gameManager, managers.soundManager, managers.menuManager})
    m->SetActive(true);
}

void RemakeGame(engine::Scene& scene) {
  const core::Managers old = core::FindManagers(scene);
  bool soundOn = true, musicOn = true;
  if (core::SoundManager* sound = old.sound.get()) {
    soundOn = sound->sound;
    musicOn = sound->music;
  }
  scene.voice.Stop();
  core::WantedList::ClearList();
  scene.SetTimeScale(1);
  std::vector<engine::GameObject*> roots;
  for (const auto& root : scene.roots())
    if (!root->destroyed()) roots.push_back(root.get());
  for (engine::GameObject* root : roots) scene.Destroy(*root);
  scene.log.Info("the game is made again");
  BuildGame(scene);
  const core::Managers now = core::FindManagers(scene);
  if (core::GameManager* gm = now.game.get())
    if (auto* stats = gm->gameObject().GetComponent<progress::GameStats>()) {
      stats->SoundSwitched(soundOn);
      stats->MusicSwitched(musicOn);
    }
  if (core::SoundManager* sound = now.sound.get()) {
    if (!soundOn) sound->SetVolumes(0, musicOn ? 0.3f : 0, 0);
    if (!musicOn && sound->BGM) sound->BGM->SetVolume(0);
  }
}

nlohmann::json DumpGameState(engine::Scene& scene) {
  nlohmann::json out;
  const core::Managers managers = core::FindManagers(scene);
  core::GameManager* gm = managers.game.get();
  if (gm != nullptr) {
    auto name = [](core::GameState s) { return std::string(core::GameStateName(s)); };
    out["state"] = {
        {"initialState", name(gm->initialState)},
        {"previousState", name(gm->PreviousState())},
        {"currentState", name(gm->CurrentState())},
        {"upgrades", gm->Upgrades()},
        {"currentCategory", gm->CurrentCategory()},
        {"currentLevel", gm->CurrentLevel()},
        {"lightbulb", gm->lightbulb ? gm->lightbulb->activeInHierarchy() : false},
    };
    for (const core::SavedField& f : core::kSavedFields) out["state"][f.name] = gm->*f.field;
  }
  // What the save holds now, under the same names: beside "state" it shows what is not saved yet.
  if (scene.settings) {
    out["saved"] = nlohmann::json::object();
    for (const core::SavedField& f : core::kSavedFields) {
      auto value = scene.settings->FindInt(f.key);
      out["saved"][f.name] = value ? nlohmann::json(*value) : nlohmann::json();
    }
  }
  out["stars"] = progress::GameStats::levelStars;
  nlohmann::json stack = nlohmann::json::array();
  if (core::MenuManager* mm = managers.menus.get())
    for (core::GameState s : mm->Stack()) stack.push_back(std::string(core::GameStateName(s)));
  out["stack"] = stack;
  if (const auto* language = services::LanguageManager::Instance()) {
    out["language"] = language->Current().code;
  }
  return out;
}

}  // namespace scene
