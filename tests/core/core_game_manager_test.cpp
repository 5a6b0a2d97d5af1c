// The game manager on the whole game: the first start on an empty store, the category switch,
// saving, the reward and the back key.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/saved_fields.h"
#include "engine/audio_source.h"
#include "engine/services/base64.h"
#include "game_fixture.h"
#include "progress/game_stats.h"
#include "scene/game_boot.h"

namespace testing_game {
namespace {

using core::GameState;

struct KeyDefault {
  const char* key;
  int value;
};
constexpr KeyDefault kDefaults[] = {
    {"LevelNumber", 1},    {"LevelNumberTwo", 61}, {"CategoryNumber", 1}, {"Coins", 50},
    {"Bags", 7},           {"Candies", 2},         {"Icecreams", 1},      {"BrokenMachine", 0},
    {"BrokenMachine2", 0}, {"BrokenMachine3", 0},  {"CardReader", 0},     {"BarcodeReader", 0},
    {"TotalStars", 0},
};

// 01 followed by 480 zero bytes, worked out by hand: "AQAA", then 159 groups of three zero
// bytes, then the last zero byte with its padding.
std::string ZeroStarsText() {
  std::string text = "AQAA";
  for (int i = 0; i < 159; ++i) text += "AAAA";
  return text + "AA==";
}

// A run of the whole game on its own scene, for tests that need a given store or several runs
// one after another (a restart). The store can be taken back out of the run.
std::unique_ptr<engine::Scene> StartGame(std::unique_ptr<engine::SettingsStore> store = nullptr) {
  progress::GameStats::ResetStatics();
  auto run = std::make_unique<engine::Scene>();
  if (store) run->settings = std::move(store);
  run->platform.ForceReachability(engine::Platform::Reach::Offline);
  run->resources.SetDataDir(engine::Resources::FindDataDir());
  scene::BuildGame(*run);
  for (int i = 0; i < 2; ++i) run->Frame(1.0f / 60, {});
  return run;
}

class GameManagerTest : public GameFixture {
 protected:
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& line : scene.log.Lines()) out.push_back(line.text);
    return out;
  }
};

TEST_F(GameManagerTest, FirstStartWritesEveryDefaultAtOnceAndNoStars) {
  Boot();
  for (const KeyDefault& d : kDefaults) {
    SCOPED_TRACE(d.key);
    ASSERT_TRUE(scene.settings->HasKey(d.key));
    EXPECT_EQ(scene.settings->FindInt(d.key), d.value);
  }
  EXPECT_FALSE(scene.settings->HasKey("LevelStars")) << "written by the first save only";

  core::GameManager& g = gm();
  EXPECT_EQ(g.level, 1);
  EXPECT_EQ(g.levelTwo, 61);
  EXPECT_EQ(g.category, 1);
  EXPECT_EQ(g.coins, 50);
  EXPECT_EQ(g.bags, 7);
  EXPECT_EQ(g.candies, 2);
  EXPECT_EQ(g.icecreams, 1);
  EXPECT_EQ(g.cardReader + g.barcodeReader + g.brokenMachine + g.brokenMachine2 + g.brokenMachine3 +
                g.totalStars,
            0);
  EXPECT_EQ(progress::GameStats::levelStars, std::vector<int>(120, 0));
  EXPECT_EQ(g.CurrentState(), GameState::MainMenu);
  EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
}

TEST_F(GameManagerTest, FirstSaveWritesTheStarsAsBase64OfTheTaggedArray) {
  Boot();
  gm().SetStats();
  std::string text = scene.settings->GetString("LevelStars");
  EXPECT_EQ(text.size(), 644u);
  EXPECT_EQ(text, ZeroStarsText());
  // The worked example: (3, 1) is 01 03000000 01000000.
  EXPECT_EQ(progress::GameStats::EncodeIntArray({3, 1}), "AQMAAAABAAAA");
}

TEST_F(GameManagerTest, SetStatsLogsBothLevelNumbersTwoFirst) {
  Boot();
  gm().level = 7;
  gm().levelTwo = 64;
  scene.log.Clear();
  gm().SetStats();
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "level number 2: 64");
  EXPECT_EQ(lines[1], "level number 1: 7");
}

TEST_F(GameManagerTest, CategorySwitchesToShoppingOnlyPastTheLastCheckoutLevel) {
  struct Case {
    int savedLevel;
    int expectedCategory;
  };
  for (Case c : {Case{61, 2}, Case{60, 1}}) {
    SCOPED_TRACE(c.savedLevel);
    auto store = engine::MakeMemorySettings();
    store->SetInt("LevelNumber", c.savedLevel);
    store->SetInt("CategoryNumber", 1);
    auto run = StartGame(std::move(store));
    core::GameManager* g = core::GameManager::Instance();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->category, c.expectedCategory);
    EXPECT_EQ(run->settings->FindInt("CategoryNumber"), c.expectedCategory) << "saved at once";
  }
}

// A save edited by hand or damaged on disk: every value is brought into what the game can
// show and count, with a line naming the key, and the next save writes the mended value.
TEST_F(GameManagerTest, SavedValuesOutsideTheirRangeAreBroughtInWithAnErrorLine) {
  struct Case {
    const char* key;
    std::int64_t saved;
    int loaded;
    int core::GameManager::*field;
  };
  using G = core::GameManager;
  const Case cases[] = {
      {"Coins", -5, 0, &G::coins},
      {"Coins", INT_MAX, core::kMaxCount, &G::coins},
      {"Coins", std::int64_t{1} << 40, core::kMaxCount, &G::coins},
      {"Bags", INT_MIN, 0, &G::bags},
      {"Candies", 2'000'000'000, core::kMaxCount, &G::candies},
      {"Icecreams", -1, 0, &G::icecreams},
      {"LevelNumber", 0, 1, &G::level},
      {"LevelNumber", 500, 61, &G::level},
      {"LevelNumberTwo", 3, 61, &G::levelTwo},
      {"LevelNumberTwo", 1000, 121, &G::levelTwo},
      {"CategoryNumber", 7, 2, &G::category},
      {"CardReader", 2, 1, &G::cardReader},
      {"BarcodeReader", -3, 0, &G::barcodeReader},
      {"BrokenMachine3", 9, 1, &G::brokenMachine3},
      {"TotalStars", 99999, 360, &G::totalStars},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
    auto store = engine::MakeMemorySettings();
    store->SetInt(c.key, c.saved);
    auto run = StartGame(std::move(store));
    core::GameManager& g = *core::GameManager::Instance();
    EXPECT_EQ(g.*c.field, c.loaded);
    EXPECT_TRUE(run->log.ContainsError(std::string(c.key) + " "));
    EXPECT_TRUE(run->log.ContainsError("; using " + std::to_string(c.loaded)));
    g.SetStats();
    EXPECT_EQ(run->settings->FindInt(c.key), c.loaded);
  }
}

// Values inside their ranges load as saved, without a line.
TEST_F(GameManagerTest, SavedValuesAtTheEdgesOfTheirRangesLoadUnchanged) {
  auto store = engine::MakeMemorySettings();
  store->SetInt("Coins", core::kMaxCount);
  store->SetInt("Bags", 0);
  store->SetInt("LevelNumber", 61);
  store->SetInt("LevelNumberTwo", 121);
  store->SetInt("TotalStars", 360);
  auto run = StartGame(std::move(store));
  core::GameManager& g = *core::GameManager::Instance();
  EXPECT_EQ(g.coins, core::kMaxCount);
  EXPECT_EQ(g.bags, 0);
  EXPECT_EQ(g.level, 61);
  EXPECT_EQ(g.levelTwo, 121);
  EXPECT_EQ(g.totalStars, 360);
  EXPECT_FALSE(run->log.ContainsError("is outside"));
}

// The time setting is kept in the range its save is read back in, whatever a screen asks for:
// a value saved outside it would come back as another setting, with an error line.
TEST_F(GameManagerTest, TheTimeSettingStaysInItsSavedRange) {
  Boot();
  const core::SavedField& row = core::SavedFieldOf(&core::GameManager::timeSlowdown);
  struct Case {
    int asked, kept;
  };
  for (const Case& c : {Case{-1, row.low}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, row.high}}) {
    SCOPED_TRACE(c.asked);
    gm().SetTimeSlowdown(c.asked);
    EXPECT_EQ(gm().timeSlowdown, c.kept);
  }
}

// Every field goes out under its own key and comes back into its own field.
TEST_F(GameManagerTest, SavedProgressComesBackAfterARestart) {
  auto runGame = [](std::unique_ptr<engine::SettingsStore> store,
                    const std::function<void(core::GameManager&)>& during) {
    auto run = StartGame(std::move(store));
    during(*core::GameManager::Instance());
    return std::move(run->settings);
  };
  auto store = runGame(engine::MakeMemorySettings(), [](core::GameManager& g) {
    g.level = 12;
    g.levelTwo = 65;
    g.category = 1;
    g.candies = 4;
    g.bags = 9;
    g.icecreams = 3;
    g.coins = 321;
    g.barcodeReader = 1;
    g.cardReader = 1;
    g.brokenMachine = 1;
    g.brokenMachine2 = 1;
    g.brokenMachine3 = 0;
    progress::GameStats::levelStars[0] = 3;
    progress::GameStats::levelStars[119] = 2;
    g.CalculateStars();
    g.SetStats();
  });
  runGame(std::move(store), [](core::GameManager& g) {
    EXPECT_EQ(g.level, 12);
    EXPECT_EQ(g.levelTwo, 65);
    EXPECT_EQ(g.category, 1);
    EXPECT_EQ(g.candies, 4);
    EXPECT_EQ(g.bags, 9);
    EXPECT_EQ(g.icecreams, 3);
    EXPECT_EQ(g.coins, 321);
    EXPECT_EQ(g.barcodeReader, 1);
    EXPECT_EQ(g.cardReader, 1);
    EXPECT_EQ(g.brokenMachine, 1);
    EXPECT_EQ(g.brokenMachine2, 1);
    EXPECT_EQ(g.brokenMachine3, 0);
    EXPECT_EQ(g.totalStars, 5);
    EXPECT_EQ(progress::GameStats::levelStars[0], 3);
    EXPECT_EQ(progress::GameStats::levelStars[119], 2);
  });
}

TEST_F(GameManagerTest, RewardAddsFifteenCoinsSavesAndTellsTheScreensStillUp) {
  Boot();
  // Two screens that asked to hear of rewards; one has gone before the reward comes.
  engine::GameObject& up = scene.CreateObject("Up", Find("Canvas"));
  engine::GameObject& gone = scene.CreateObject("Gone", Find("Canvas"));
  std::vector<std::string> heard;
  gm().OnRewardPaid(up.AddComponent<engine::AudioSource>(), [&] { heard.push_back("up"); });
  gm().OnRewardPaid(gone.AddComponent<engine::AudioSource>(), [&] { heard.push_back("gone"); });
  scene.Destroy(gone);
  Step();
  int before = gm().coins;
  gm().Reward();
  EXPECT_EQ(gm().coins, before + 15);
  EXPECT_EQ(scene.settings->FindInt("Coins"), before + 15);
  EXPECT_TRUE(scene.settings->HasKey("LevelStars")) << "a whole save, stars included";
  EXPECT_EQ(heard, std::vector<std::string>{"up"});
  gm().Reward();
  EXPECT_EQ(heard, (std::vector<std::string>{"up", "up"}));
}

TEST_F(GameManagerTest, RewardWithNoOfferShownOnlyPays) {
  Boot();
  std::vector<GameState> stack = Stack();
  gm().Reward();
  EXPECT_EQ(gm().coins, 65);
  EXPECT_EQ(scene.settings->FindInt("Coins"), 65);
  EXPECT_EQ(Stack(), stack);
}

TEST_F(GameManagerTest, BackKeyActsOnlyOnTheTwoHomeScreens) {
  struct Case {
    const char* name;
    std::vector<GameState> opened;  // pushed over the main menu before the back key
    std::vector<GameState> after;   // the stack after it
  };
  using S = GameState;
  const Case cases[] = {
      {"main menu asks to quit", {}, {S::MainMenu, S::QuitPopup}},
      {"quit question ignores it", {S::QuitPopup}, {S::MainMenu, S::QuitPopup}},
      {"level selection pushes the menu",
       {S::ScenarioSelection, S::LevelSelection},
       {S::MainMenu, S::ScenarioSelection, S::LevelSelection, S::MainMenu}},
      {"scenario screen ignores it", {S::ScenarioSelection}, {S::MainMenu, S::ScenarioSelection}},
      {"a pop-up over the menu ignores it", {S::Settings}, {S::MainMenu, S::Settings}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = StartGame();
    core::MenuManager& m = *core::MenuManager::Instance();
    core::GameManager::Instance()->ChooseCategory(1);
    for (GameState s : c.opened) m.PushMenu(s);
    ASSERT_EQ(m.Stack().size(), c.opened.size() + 1) << "every screen is registered";
    run->Frame(1.0f / 60, {{engine::backend::InputEvent::Type::BackKey, 0, 0}});
    EXPECT_EQ(m.Stack(), c.after);
    EXPECT_EQ(core::GameManager::Instance()->CurrentState(), c.after.back());
  }
}

TEST_F(GameManagerTest, SecondBackKeyOnTheQuitQuestionDoesNothing) {
  Boot();
  Back();
  ASSERT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::QuitPopup}));
  Back();
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::QuitPopup}));
  EXPECT_EQ(gm().PreviousState(), GameState::MainMenu);
}

}  // namespace
}  // namespace testing_game
