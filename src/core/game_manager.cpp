#include "core/game_manager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/instance.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/scene.h"
#include "engine/services/settings_store.h"
#include "progress/game_stats.h"

namespace core {

namespace {
engine::Handle<GameManager> gInstance;

// For the tests that kill the game mid-session: with TINYTILL_SAVE_JOURNAL=FILE, every save
// that landed appends the values to FILE as one JSON line, in a single write(2), which a killed
// process either made or did not. The values are read back from the store after the commit, so
// a save that did not land (the store still holds the old values) appends nothing.
void JournalSave(engine::SettingsStore& store, const nlohmann::json& written) {
  const char* path = std::getenv("TINYTILL_SAVE_JOURNAL");
  if (path == nullptr || *path == '\0') return;
  // The store answers from memory: only its own word says whether the save reached the file.
  if (!store.ProgressKept()) return;
  nlohmann::json stored = nlohmann::json::object();
  for (const auto& [key, value] : written.items()) {
    if (value.is_string()) {
      if (auto text = store.FindString(key)) stored[key] = *text;
    } else if (auto number = store.FindInt(key)) {
      stored[key] = *number;
    }
  }
  if (stored != written) return;
  const std::string line = stored.dump() + "\n";
  int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  [[maybe_unused]] ssize_t n = ::write(fd, line.data(), line.size());
  ::close(fd);
}
}  // namespace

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
  JournalSave(
      *scene.settings,
      {{"LevelNumber", level},
       {"LevelNumberTwo", levelTwo},
       {"CategoryNumber", category},
       {"Candies", candies},
       {"Bags", bags},
       {"Icecreams", icecreams},
       {"Coins", coins},
       {"BarcodeReader", barcodeReader},
       {"CardReader", cardReader},
       {"BrokenMachine", brokenMachine},
       {"BrokenMachine2", brokenMachine2},
       {"BrokenMachine3", brokenMachine3},
       {"TotalStars", totalStars},
       {"LevelStars", progress::GameStats::EncodeIntArray(progress::GameStats::levelStars)}});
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
  // A question over everything (tagged "Modal", such as the grown-ups' gate) takes the back
  // key for itself: back closes it and nothing beneath.
  for (engine::GameObject* o : scene().FindAllWithTag("Modal"))
    if (o->activeInHierarchy()) return;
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
