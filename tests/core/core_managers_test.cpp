// The managers each component is handed when its game is built: a screen's copy talks to the
// managers of its own game, even with a second game alive in the same process.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_manager.h"
#include "core/managers.h"
#include "core/menu_manager.h"
#include "engine/scene.h"
#include "game_fixture.h"
#include "scene/game_boot.h"
#include "support/finger_events.h"

namespace testing_game {
namespace {

using core::GameState;

// The fixture's own game stays unbuilt; each test builds two of its own.
class TwoGamesTest : public GameFixture {
 protected:
  static void Boot(engine::Scene& scene) {
    // A returning player: nothing covers the main menu.
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    scene.platform.ForceReachability(engine::Platform::Reach::Offline);
    scene.resources.SetDataDir(engine::Resources::FindDataDir());
    scene::BuildGame(scene);
    Step(scene, 3);
  }
  static void Step(engine::Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60, {});
  }
  static std::vector<GameState> Stack(engine::Scene& scene) {
    return core::FindManagers(scene).menus->Stack();
  }
};

TEST_F(TwoGamesTest, EachGamesScreensWorkItsOwnManagers) {
  engine::Scene first;
  Boot(first);
  // The second game wakes last: a lookup that remembers the newest manager would find its.
  engine::Scene second;
  Boot(second);
  ASSERT_EQ(Stack(first), std::vector<GameState>{GameState::MainMenu});
  ASSERT_EQ(Stack(second), std::vector<GameState>{GameState::MainMenu});

  testing_support::FingerTap(first, *first.FindPath("Canvas/MainMenu/PlayButton"));
  EXPECT_EQ(Stack(first),
            (std::vector<GameState>{GameState::MainMenu, GameState::ScenarioSelection}));
  EXPECT_EQ(core::FindManagers(first).game->CurrentState(), GameState::ScenarioSelection);
  EXPECT_EQ(Stack(second), std::vector<GameState>{GameState::MainMenu});
  EXPECT_EQ(core::FindManagers(second).game->CurrentState(), GameState::MainMenu);

  // The first game's new screen is a fresh copy, and it too was handed the first game's.
  Step(first, 2);
  testing_support::FingerTap(first, *first.FindPath("Canvas/ScenarioSelection/BackButton"));
  EXPECT_EQ(Stack(first), (std::vector<GameState>{GameState::MainMenu, GameState::ScenarioSelection,
                                                  GameState::MainMenu}));
  EXPECT_EQ(Stack(second), std::vector<GameState>{GameState::MainMenu});
}

// A save of one game lands in its own settings, inside its own transaction, whichever game was
// built last.
TEST_F(TwoGamesTest, EachGameSavesIntoItsOwnStore) {
  engine::Scene first;
  Boot(first);
  engine::Scene second;
  Boot(second);
  const int before = second.settings->GetInt("Coins", -1);
  core::GameManager& gm = *core::FindManagers(first).game;
  gm.Reward();
  EXPECT_EQ(first.settings->GetInt("Coins", -1), gm.coins);
  EXPECT_EQ(second.settings->GetInt("Coins", -1), before);
  EXPECT_EQ(core::FindManagers(second).game->coins, before);
}

}  // namespace
}  // namespace testing_game
