#pragma once
// The centre of the game: the game state, the working copy of the player's progress, the
// level being played, the reward for a watched advertisement, the back key on the two home
// screens and what the app does when the device sends it to the background.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/managers.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "progress/level_table.h"

namespace progress {
class GameStats;
}

namespace core {

using OnGameStateChange = std::function<void(GameState)>;

// Saved navigation stacks by scene name; the game has one scene and never saves one.
struct NavigationManager {
  std::map<std::string, std::vector<GameState>> navigationStacks;
};

class GameManager : public engine::Behaviour<GameManager>, public UsesManagers {
 public:
  static constexpr const char* kTypeName = "GameManager";
  static GameManager* Instance();

  GameState initialState = GameState::MainMenu;
  progress::GameStats* gamestats = nullptr;
  engine::ObjectRef lightbulb;

  // The screen showing now and the one before it, as the menu manager moves between them.
  GameState CurrentState() const { return currentState_; }
  GameState PreviousState() const { return previousState_; }
  // The screen showing now becomes the previous one (a screen is about to show).
  void LeaveState() { previousState_ = currentState_; }
  // `state` shows now; the one before it becomes the previous one.
  void EnterState(GameState state) {
    previousState_ = currentState_;
    currentState_ = state;
  }

  // The mode and the level-table row being played or about to be: the level choice sets them,
  // a won level moves on to the next row.
  int CurrentCategory() const { return currentCategory_; }
  int CurrentLevel() const { return currentLevel_; }
  void ChooseCategory(int category) { currentCategory_ = category; }
  void ChooseLevel(int row) { currentLevel_ = row; }

  // The machine the last purchase was of (the store's numbers: 3 card reader, 4 barcode
  // reader), for the pop-up that shows it; not saved.
  int LastPurchase() const { return lastPurchase_; }
  void Purchased(int machine) { lastPurchase_ = machine; }
  // Whether the store was asked for through the upgrades button (it opens on its machines).
  bool Upgrades() const { return upgrades_; }
  void StoreAskedFor(bool upgrades) { upgrades_ = upgrades; }

  // The settings the screens change, each kept in its range; the caller saves when it should.
  void SetVoice(bool speaking) { voice = speaking ? 1 : 0; }
  void SetTimeSlowdown(int slowdown);
  void ToggleReducedMotion() { reducedMotion = reducedMotion ? 0 : 1; }
  // The next level opens (the failed screen's next button).
  void OpenNextLevel() { level += 1; }

  int category = 0;
  int level = 0;
  int levelTwo = 0;
  int candies = 0;
  int bags = 0;
  int icecreams = 0;
  int barcodeReader = 0;
  int cardReader = 0;
  int coins = 0;
  int brokenMachine = 0;
  int brokenMachine2 = 0;
  int brokenMachine3 = 0;
  int totalStars = 0;
  int voice = 0;  // 1 while the game speaks; the voice switch in Settings
  // The grown-ups' corner: how much slower the customers' time runs (0 normal, 1 twice, 2 four
  // times as slow), less motion on screen, and the effects, music and voice volumes in percent.
  int timeSlowdown = 0;
  int reducedMotion = 0;
  int effectsVolume = 100;
  int musicVolume = 100;
  int voiceVolume = 100;

  // Every level's rules, loaded once at start; the play screens and the Target screen read their
  // row through LevelAt.
  const progress::LevelTable& Levels() const { return levels_; }
  // The rules of a level-table row; an empty level and an error line for a row the table lacks.
  const progress::Level& LevelAt(int row);
  // The navigation stack kept for a scene of this name, handed over once; none when there is
  // none.
  std::optional<std::vector<GameState>> TakeNavigationStack(const std::string& sceneName);

  // The state-change event.
  int SubscribeGameStateChanged(OnGameStateChange handler);
  void UnsubscribeGameStateChanged(int id);
  void RaiseGameStateChanged(GameState state);

  // The repaired flag of one of the three machines that break down (0, 1 or 2); none for
  // another number.
  int* RepairedFlag(int breakdown);
  // The machine of a level-table row breaks down there and has not been repaired yet.
  bool MachineBrokenOn(int row);

  // Loads every saved field into the working copy, each brought into its range (saved_fields.h).
  void GetStats();
  // Saves the working copy and the stars in one transaction.
  void SetStats();
  void CalculateStars();
  // The coins, the one way in and out: a sum stops at kMaxCount instead of wrapping. Spending
  // takes what the seller has checked the player has.
  void AddCoins(int amount);
  void SpendCoins(int price);
  // The end of a won level: its takings paid into the coins, its stars recorded at its row, the
  // next level opened when this was the newest, and all of it saved.
  void CloseLevel(int row, int stars, int takings);
  void Reward();
  // How many seconds of waiting the time setting makes of one: 1, 2 or 4.
  int TimeFactor() const;
  // The grown-ups' settings take effect: motion, the sources' gains, the voice.
  void ApplyGrownUpSettings();
  // Back to a first start's progress (levels, stars, coins, stock, machines), saved at once;
  // the grown-ups' settings stay as they are.
  void StartAgain();
  // Calls `then` after every reward paid while `listener` lives (a screen hides its free-coins
  // offer): the game manager needs to know no screen by name.
  void OnRewardPaid(engine::Component& listener, std::function<void()> then);
  // One bag per customer, taken when a level starts; saved with the next save.
  void SpendBags(int count);
  // A power-up used in play; saved with the next save.
  void UseCandy() { candies -= 1; }
  void UseIcecream() { icecreams -= 1; }
  // The app's lifecycle news of this frame: going into the background (or being ended) saves
  // at once and pauses a running level on its pause screen; short of memory, it saves.
  void ActOnLifecycle();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  NavigationManager navigationManager;
  progress::LevelTable levels_;
  GameState currentState_ = GameState::MainMenu;
  GameState previousState_ = GameState::MainMenu;
  int currentCategory_ = 0;
  int currentLevel_ = 0;
  int lastPurchase_ = 0;
  bool upgrades_ = false;
  std::vector<std::pair<int, OnGameStateChange>> gameStateChanged_;
  std::vector<std::pair<engine::Handle<engine::Component>, std::function<void()>>> rewardPaid_;
  int nextSubscription_ = 1;
};

}  // namespace core
