#include "core/game_manager.h"

#include <algorithm>

#include "core/check.h"
#include "core/menu_manager.h"
#include "core/play_screen.h"
#include "core/saved_fields.h"
#include "core/sound_manager.h"
#include "engine/instance.h"
#include "engine/scene.h"
#include "engine/services/settings_store.h"
#include "progress/game_stats.h"
#include "progress/level_rules.h"

namespace core {

namespace {
engine::Handle<GameManager> gInstance;
}  // namespace

GameManager* GameManager::Instance() {
  return engine::FindInstance(gInstance);
}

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
  currentState_ = initialState;
}

void GameManager::Start() {
  progress::GameStats::InitilizeStars();
  gamestats = gameObject().GetComponent<progress::GameStats>();
  GetStats();
  scene().voice.SetOn(voice != 0);
  ApplyGrownUpSettings();
  progress::LoadLevelTable(scene(), levels_);
  if (SoundManager* sound = managers.sound.get()) sound->Play_BGM(sound->mainMenuBGM);
}

void GameManager::SetTimeSlowdown(int slowdown) {
  // The range the save keeps it in.
  constexpr const SavedField& row = SavedFieldOf(&GameManager::timeSlowdown);
  timeSlowdown = std::clamp(slowdown, row.low, row.high);
}

int GameManager::TimeFactor() const {
  return 1 << std::clamp(timeSlowdown, 0, 2);
}

void GameManager::ApplyGrownUpSettings() {
  scene().reducedMotionSetting = reducedMotion != 0;
  if (SoundManager* sound = managers.sound.get())
    sound->SetGains(static_cast<float>(effectsVolume) / 100, static_cast<float>(musicVolume) / 100);
  scene().voice.SetVolume(static_cast<float>(voiceVolume) / 100);
}

void GameManager::StartAgain() {
  for (const SavedField& f : kSavedFields)
    if (!f.grownUps) this->*f.field = f.fallback;
  progress::GameStats::levelStars.assign(progress::kLevelRows, 0);
  CalculateStars();
  SetStats();
  scene().log.Info("started again: progress cleared");
}

std::optional<std::vector<GameState>> GameManager::TakeNavigationStack(
    const std::string& sceneName) {
  auto& stacks = navigationManager.navigationStacks;
  auto it = stacks.find(sceneName);
  if (it == stacks.end()) return std::nullopt;
  std::vector<GameState> stack = std::move(it->second);
  stacks.erase(it);
  return stack;
}

const progress::Level& GameManager::LevelAt(int row) {
  return levels_.Row(row, scene().log);
}

int* GameManager::RepairedFlag(int breakdown) {
  switch (breakdown) {
    case 0:
      return &brokenMachine;
    case 1:
      return &brokenMachine2;
    case 2:
      return &brokenMachine3;
    default:
      return nullptr;
  }
}

bool GameManager::MachineBrokenOn(int row) {
  const int* repaired = RepairedFlag(LevelAt(row).breakdown);
  return repaired != nullptr && *repaired == 0;
}

void GameManager::GetStats() {
  if (gamestats == nullptr) gamestats = gameObject().GetComponent<progress::GameStats>();
  progress::GameStats& s = *gamestats;
  for (const SavedField& f : kSavedFields) {
    const int saved = s.ReadInt(f.key, f.fallback);
    const int value = std::clamp(saved, f.low, f.high);
    // A hand-edited or damaged save must not wrap the coins or open levels that do not exist.
    if (value != saved)
      scene().log.Error(std::string(f.key) + " " + std::to_string(saved) + " is outside " +
                        std::to_string(f.low) + ".." + std::to_string(f.high) + "; using " +
                        std::to_string(value));
    this->*f.field = value;
  }
  if (level > progress::rules::kLevelsPerCategory) {
    category = 2;
    s.WriteInt(SavedFieldOf(&GameManager::category).key, 2);
  }
}

void GameManager::SetStats() {
  if (gamestats == nullptr) gamestats = gameObject().GetComponent<progress::GameStats>();
  progress::GameStats& s = *gamestats;
  engine::Scene& scene = this->scene();
  // One save is one transaction: a crash keeps the whole previous save or the whole new one,
  // never coins from one and stars from the other.
  scene.settings->BeginBatch();
  for (const SavedField& f : kSavedFields) {
    s.WriteInt(f.key, this->*f.field);
  }
  s.LevelStars(progress::GameStats::levelStars);
  scene.settings->CommitBatch();
  // What the store holds now, read back.
  constexpr const SavedField& kLevelTwo = SavedFieldOf(&GameManager::levelTwo);
  constexpr const SavedField& kLevel = SavedFieldOf(&GameManager::level);
  scene.log.Info("level number 2: " + std::to_string(s.ReadInt(kLevelTwo.key, kLevelTwo.fallback)));
  scene.log.Info("level number 1: " + std::to_string(s.ReadInt(kLevel.key, kLevel.fallback)));
}

void GameManager::CalculateStars() {
  // Stars are 0..3 once loaded; the sum is taken wide anyway so no entry can wrap it.
  long long sum = 0;
  for (int stars : progress::GameStats::levelStars) sum += stars;
  constexpr const SavedField& f = SavedFieldOf(&GameManager::totalStars);
  totalStars = static_cast<int>(std::clamp<long long>(sum, f.low, f.high));
}

void GameManager::AddCoins(int amount) {
  coins = SaturatingAdd(coins, amount, 0, kMaxCount);
}

void GameManager::SpendCoins(int price) {
  coins = SaturatingAdd(coins, -price, 0, kMaxCount);
}

void GameManager::CloseLevel(int row, int stars, int takings) {
  AddCoins(takings);
  // A replay replaces the level's stars, also with fewer.
  std::vector<int>& levelStars = progress::GameStats::levelStars;
  if (row >= 0 && row < static_cast<int>(levelStars.size())) {
    levelStars[row] = stars;
  } else {
    scene().log.Error("LevelComplete: no star entry for row " + std::to_string(row));
  }
  CalculateStars();
  // Only the newest open level of its own category opens the next one.
  if (currentCategory_ == 1) {
    if (currentLevel_ + 1 >= level) level += 1;
  } else if (currentLevel_ + 1 >= levelTwo) {
    levelTwo += 1;
  }
  SetStats();
}

int SaturatingAdd(int value, int amount, int low, int high) {
  const long long sum = static_cast<long long>(value) + amount;
  return static_cast<int>(std::clamp<long long>(sum, low, high));
}

void GameManager::Reward() {
  AddCoins(progress::rules::kRewardCoins);
  SetStats();
  // Listeners gone with their screens are dropped; the rest hear in the order they asked.
  std::erase_if(rewardPaid_, [](const auto& entry) { return entry.first.get() == nullptr; });
  auto listeners = rewardPaid_;
  for (auto& [listener, then] : listeners)
    if (listener.get() != nullptr) then();
}

void GameManager::OnRewardPaid(engine::Component& listener, std::function<void()> then) {
  rewardPaid_.emplace_back(engine::Handle<engine::Component>(&listener), std::move(then));
}

void GameManager::SpendBags(int count) {
  bags = SaturatingAdd(bags, -count, 0, kMaxCount);
}

void GameManager::ActOnLifecycle() {
  using Type = engine::backend::InputEvent::Type;
  engine::Scene& scene = this->scene();
  const bool leaving = scene.LifecycleNews(Type::WillEnterBackground) ||
                       scene.LifecycleNews(Type::DidEnterBackground) ||
                       scene.LifecycleNews(Type::Terminating);
  if (!leaving && !scene.LifecycleNews(Type::LowMemory)) return;
  if (leaving) {
    // A level in play stops where it is, on its own pause screen, as its pause button would
    // stop it; the child carries on from there on coming back.
    MenuManager* menus = managers.menus.get();
    const GameState top = menus && !menus->Stack().empty() ? menus->Stack().back() : currentState_;
    if ((top == GameState::GamePlay || top == GameState::Shopping) && scene.timeScale() > 0)
      if (engine::GameObject* screen = menus->LiveScreen(top))
        if (auto* play = screen->GetComponent<PlayScreen>()) play->PauseForBackground();
  }
  // At once: a system ends a backgrounded app, or one short of memory, without a word.
  SetStats();
  scene.log.Info(leaving ? "into the background: progress saved"
                         : "memory is short: progress saved");
  if (scene.LifecycleNews(Type::Terminating)) scene.platform.Quit();
}

void GameManager::Update() {
  ActOnLifecycle();
  if (!scene().BackKeyDown()) return;
  // A question over everything (tagged "Modal", such as the grown-ups' gate) takes the back
  // key for itself: back closes it and nothing beneath.
  for (engine::GameObject* o : scene().FindAllWithTag("Modal"))
    if (o->activeInHierarchy()) return;
  MenuManager* menus = managers.menus.get();
  if (!TT_CHECK(menus != nullptr)) return;
  switch (currentState_) {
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
