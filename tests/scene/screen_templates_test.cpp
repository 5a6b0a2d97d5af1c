// The screens' templates: the first picture is made with only the main menu's; the others are
// built on the next frame, or at once when one of them is wanted sooner, always in the same
// order, so the game is the same whichever way they came.
#include <string>
#include <vector>

#include "game_fixture.h"

namespace testing_game {
namespace {

using core::GameState;

const std::vector<std::string> kAllTemplates = {"MainMenu",
                                                "Quit",
                                                "RateUsPanel",
                                                "Settings",
                                                "ScenarioSelection",
                                                "LevelSelection",
                                                "Target",
                                                "LevelComplete",
                                                "LevelFailed",
                                                "Pause",
                                                "SaveMe",
                                                "GamePlay",
                                                "Store",
                                                "InsufficientCoins",
                                                "InsufficientBags",
                                                "InsufficientPowerups",
                                                "PurchaseSuccessful",
                                                "MachineUnlock",
                                                "MachineRepair",
                                                "CardLocked",
                                                "ScannerLocked",
                                                "Shopping"};

class ScreenTemplatesTest : public GameFixture {
 protected:
  void Build() {
    scene.platform.ForceReachability(engine::Platform::Reach::Offline);
    scene.resources.SetDataDir(engine::Resources::FindDataDir());
    scene::BuildGame(scene);
  }
  std::vector<std::string> Templates() {
    std::vector<std::string> names;
    for (const auto& child : Get("Templates").children()) names.push_back(child->name);
    return names;
  }
};

TEST_F(ScreenTemplatesTest, TheFirstPictureHasOnlyTheMainMenusAndTheNextFrameBuildsTheRest) {
  Build();
  Step(1);
  EXPECT_EQ(Templates(), std::vector<std::string>{"MainMenu"});
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
  Step(1);
  EXPECT_EQ(Templates(), kAllTemplates);
  EXPECT_TRUE(menus().pendingMenus.empty());
  EXPECT_EQ(menus().menus.size(), kAllTemplates.size());
  // Each of them is filed under its state and talks to this game's managers.
  for (const auto& menu : menus().menus) {
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->managers.menus.get(), &menus()) << menu->gameObject().name;
  }
}

// Wanted before the frame that builds them: by a push, or by the question whether a screen
// opens over the one beneath.
class EarlyTemplateTest : public ScreenTemplatesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EarlyTemplateTest, AScreenWantedOnTheFirstFrameIsBuiltAtOnceWithTheOthersInOrder) {
  Build();
  Step(1);
  if (GetParam()) {
    menus().PushMenu(GameState::Settings);
    EXPECT_NE(menus().LiveScreen(GameState::Settings), nullptr);
    EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::Settings}));
  } else {
    EXPECT_TRUE(menus().IsPopup(GameState::QuitPopup));
    EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
  }
  EXPECT_EQ(Templates(), kAllTemplates);
  EXPECT_TRUE(menus().pendingMenus.empty());
  Step(2);
  EXPECT_EQ(Templates(), kAllTemplates);
}

INSTANTIATE_TEST_SUITE_P(Ways, EarlyTemplateTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "ByPush" : "ByPopupQuestion";
                         });

}  // namespace
}  // namespace testing_game
