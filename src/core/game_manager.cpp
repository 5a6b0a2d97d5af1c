#include "core/game_manager.h"

#include "core/instance.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/scene.h"
#include "progress/game_stats.h"

namespace core {

namespace {
engine::Handle<GameManager> gInstance;
}

GameManager* GameManager::Instance() { return FindInstance(gInstance); }

int GameManager::SubscribeGameStateChanged(OnGameStateChange handler) {
  gameStateChanged_.emplace_back(nextSubscription_, std::move(handler));
  return nextSubscription_++;
}

void GameManager::UnsubscribeGameStateChanged(int id) {
  std::erase_if(gameStateChanged_, [id](const auto& p) { return p.first == id; });
}

void GameManager::RaiseGameStateChanged(GameState state) {
  auto handlers = gameStateChanged_;
  for (auto& [id, handler] : handlers) handler(state);
}

void GameManager::Awake() {
  gInstance = this;
  currentState = initialState;
}

void GameManager::Start() {
  progress::GameStats::InitilizeStars();
  gamestats = gameObject().GetComponent<progress::GameStats>();
  GetStats();
  progress::GameStats::LoadLevelTable();
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_BGM(sound->mainMenuBGM);
}

void GameManager::GetStats() {
  if (gamestats == nullptr) gamestats = gameObject().GetComponent<progress::GameStats>();
  progress::GameStats& s = *gamestats;
  level = s.LevelNumber();
  levelTwo = s.LevelNumberTwo();
  category = s.CategoryNumber();
  candies = s.Candies();
  bags = s.Bags();
  icecreams = s.Icecreams();
  coins = s.Coins();
  barcodeReader = s.BarcodeReader();
  cardReader = s.CardReader();
  brokenMachine = s.BrokenMachine();
  brokenMachine2 = s.BrokenMachine2();
  brokenMachine3 = s.BrokenMachine3();
  totalStars = s.TotalStars();
  if (level > 60) {
    category = 2;
    s.CategoryNumber(2);
  }
}

void GameManager::SetStats() {
  if (gamestats == nullptr) gamestats = gameObject().GetComponent<progress::GameStats>();
  progress::GameStats& s = *gamestats;
  engine::Scene& scene = this->scene();
  // One save is one transaction: a crash keeps the whole previous save or the whole new one,
  // never coins from one and stars from the other.
  scene.settings->BeginBatch();
  s.LevelNumber(level);
  s.LevelNumberTwo(levelTwo);
  s.CategoryNumber(category);
  s.Candies(candies);
  s.Bags(bags);
  s.Icecreams(icecreams);
  s.Coins(coins);
  s.BarcodeReader(barcodeReader);
  s.CardReader(cardReader);
  s.BrokenMachine(brokenMachine);
  s.BrokenMachine2(brokenMachine2);
  s.BrokenMachine3(brokenMachine3);
  s.TotalStars(totalStars);
  s.LevelStars(progress::GameStats::levelStars);
  scene.settings->CommitBatch();
  scene.log.Info("level number 2: " + std::to_string(s.LevelNumberTwo()));
  scene.log.Info("level number 1: " + std::to_string(s.LevelNumber()));
}

void GameManager::CalculateStars() {
  totalStars = 0;
  for (int stars : progress::GameStats::levelStars) totalStars += stars;
}

void GameManager::Reward() {
  coins += 15;
  SetStats();
  // Hide the free-coins offers of a shown Target or Pause screen: the reward has been paid.
  for (const char* screen : {"Target", "Pause"}) {
    engine::Scene& scene = this->scene();
    for (engine::GameObject* o : scene.FindAllWithTag("Screen")) {
      if (o->name != screen) continue;
      if (engine::GameObject* ad = o->Find("panelAd")) ad->SetActive(false);
    }
  }
}

void GameManager::Update() {
  if (!scene().BackKeyDown()) return;
  MenuManager* menus = MenuManager::Instance();
  if (menus == nullptr) return;
  switch (currentState) {
    case GameState::LevelSelection:
      menus->PushMenu(GameState::MainMenu);
      break;
    case GameState::MainMenu:
      menus->PushMenu(GameState::QuitPopup);
      break;
    default:
      break;
  }
}

}  // namespace core
