// The scenario screen and the level selection on the whole game, for a returning player (the
// consent card and the privacy notice already answered), with taps through the real hit-test.
#include "screens/level_selection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/sound_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game_fixture.h"
#include "motion/tween.h"
#include "screens/item_place_holder.h"
#include "services/consent.h"

namespace testing_game {
namespace {

using core::GameState;

// Paths go by object name, so the tests look up tiles and buttons the way they hang under the
// canvas.
const std::string kLevels = "Canvas/LevelSelection";
// The strip that carries the tiles. Its localPosition.x is the page offset: 0 on the first page
// and 1280 further left for each page after it.
const std::string kScroll = kLevels + "/scroll";

// Tiles are numbered from 1 in both modes, while table rows count from 0. Level1 therefore stands
// for row 0 in category 1 and for row 60 in category 2.
std::string Tile(int shown) {
  return kScroll + "/Level" + std::to_string(shown);
}

class LevelSelectionTest : public GameFixture {
 protected:
  // The two keys have to be stored before a test calls Boot(), otherwise the consent card and the
  // notice would lie over the menu and catch the taps.
  void SetUp() override {
    GameFixture::SetUp();
    services::Consent::ResetFirstRun();
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
  }
  // The level selection of a mode, with `open` levels unlocked in it.
  void ShowLevels(int category, int open) {
    // The category and its counter are set before the push, because the new screen reads them when
    // it is shown. Category 2 counts on from 60, so 3 open levels are stored as levelTwo = 63.
    // Each call adds an entry to the stack, so tests take their copy of the stack afterwards.
    gm().ChooseCategory(category);
    if (category == 1) gm().level = open;
    if (category == 2) gm().levelTwo = 60 + open;
    menus().PushMenu(GameState::LevelSelection);
    Step(2);
  }
  // A tile tells its state in three places: the button, the dark cover and the padlock. They have
  // to agree; a tile where they differ fails the test here and counts as closed.
  bool Open(int shown) {
    engine::GameObject& tile = Get(Tile(shown));
    bool interactable = tile.GetComponent<engine::Button>()->interactable;
    bool unlocked = !Shown(Tile(shown) + "/lockedScreen") && !Shown(Tile(shown) + "/lockImage");
    EXPECT_EQ(interactable, unlocked) << "tile " << shown << " is half open";
    return interactable && unlocked;
  }
  // Walks all 60 tiles, so each count also checks that none of them is half open.
  int OpenCount() {
    int n = 0;
    for (int i = 1; i <= 60; ++i) n += Open(i) ? 1 : 0;
    return n;
  }
  // One entry for each page tween, in component order. Entry 0 slides to the second page and entry
  // 4 to the sixth.
  std::vector<bool> TweensOn() {
    std::vector<bool> on;
    for (auto* t : Get(kScroll).GetComponents<motion::MoveTween>()) on.push_back(t->enabled());
    return on;
  }
  // Counts the visible stars without regard to which ones they are; a test that cares about their
  // order checks Star1 and Star3 itself.
  int StarsShown(int shown) {
    int n = 0;
    for (int s = 1; s <= 3; ++s)
      n += Shown(Tile(shown) + "/stars/Star" + std::to_string(s)) ? 1 : 0;
    return n;
  }
  // Compares the whole line, so looking for "11" is not satisfied by a longer message that happens
  // to contain 11.
  bool HasLine(const std::string& text) {
    for (const auto& line : scene.log.Lines())
      if (line.text == text) return true;
    return false;
  }
  std::string LastClick() { return core::SoundManager::Instance()->oneshot->lastOneShot(); }
};

TEST_F(LevelSelectionTest, ScenarioCardsChooseTheModeAndHomeIsAPush) {
  Boot();
  Tap("Canvas/MainMenu/PlayButton");
  Step();
  ASSERT_EQ(gm().CurrentState(), GameState::ScenarioSelection);
  EXPECT_FALSE(Shown("Canvas/ScenarioSelection/CheckoutButton/Lock"));
  EXPECT_FALSE(Shown("Canvas/ScenarioSelection/ShoppingButton/Lock"));

  Tap("Canvas/ScenarioSelection/ShoppingButton");
  Step();
  EXPECT_EQ(gm().CurrentCategory(), 2);
  EXPECT_EQ(gm().CurrentState(), GameState::LevelSelection);
  EXPECT_EQ(LastClick(), "button_Click");

  // Goes back by another push, so the level selection stays in the history checked below.
  menus().PushMenu(GameState::ScenarioSelection);
  Step();
  Tap("Canvas/ScenarioSelection/BackButton");
  // The history runs from the bottom up. Home adds a second MainMenu on top instead of unwinding
  // to the first, hence five entries.
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::ScenarioSelection,
                                             GameState::LevelSelection,
                                             GameState::ScenarioSelection, GameState::MainMenu}));
}

TEST_F(LevelSelectionTest, FirstStartOpensLevelOneOfEachMode) {
  Boot();
  for (int category : {1, 2}) {
    SCOPED_TRACE(category);
    // Hands the counters back their own values: levelTwo loses 60 here and gets it again in
    // ShowLevels. What is tested is thus the state the game started with.
    ShowLevels(category, category == 1 ? gm().level : gm().levelTwo - 60);
    EXPECT_TRUE(Open(1));
    EXPECT_EQ(OpenCount(), 1);
    EXPECT_EQ(TweensOn(), std::vector<bool>(5, false));
    EXPECT_EQ(StarsShown(1), 0);
    EXPECT_TRUE(Shown(kLevels + (category == 1 ? "/checkoutLook" : "/shoppingLook")));
    EXPECT_FALSE(Shown(kLevels + (category == 1 ? "/shoppingLook" : "/checkoutLook")));
    EXPECT_FALSE(Shown(kLevels + "/tableMissing"));
  }
}

TEST_F(LevelSelectionTest, OpenLevelsAndThePageSlidTo) {
  // The newest open level decides the page, ten levels to a page: the tween is (open - 1) / 10 -
  // 1. With 20 open that gives 0, with 21 it gives 1. Nothing slides when the result is the first
  // page, or when the count is 0 or beyond the 60 tiles.
  struct Case {
    int category;
    int open;
    int tween;  // the page tween switched on, -1 for none
  };
  const Case cases[] = {{1, 10, -1}, {1, 11, 0}, {1, 20, 0}, {1, 21, 1}, {1, 60, 4},
                        {1, 61, -1}, {2, 11, 0}, {2, 35, 2}, {1, 0, -1}};
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "category " << c.category << ", " << c.open << " open");
    // Two cases have 11 open, so the count logged by the earlier one must not pass for the later
    // one.
    scene.log.Clear();
    ShowLevels(c.category, c.open);
    EXPECT_TRUE(HasLine(std::to_string(c.open))) << "the open-level count is logged";
    // A count of 61 means every level is finished; it opens the 60 tiles there are.
    EXPECT_EQ(OpenCount(), std::min(c.open, 60));
    std::vector<bool> expected(5, false);
    if (c.tween >= 0) expected[c.tween] = true;
    EXPECT_EQ(TweensOn(), expected);
    StepSeconds(1.5);
    // Tween 2 ends at -1280 * 3 = -3840. With -1 the product is 0, so the strip rests on the first
    // page.
    EXPECT_FLOAT_EQ(Get(kScroll).localPosition.x, -1280.0f * (c.tween + 1));
  }
}

TEST_F(LevelSelectionTest, StarsComeFromTheRowOfEachMode) {
  Boot();
  // One array serves both modes: rows 0 to 59 for category 1, rows from 60 for category 2. Row 62
  // is not set here and is expected to be 0 from the start.
  std::vector<int>& stars = progress::GameStats::levelStars;
  stars[0] = 0;
  stars[1] = 2;
  stars[2] = 3;
  stars[60] = 3;
  stars[61] = 1;
  ShowLevels(1, 3);
  EXPECT_EQ((std::vector<int>{StarsShown(1), StarsShown(2), StarsShown(3)}),
            (std::vector<int>{0, 2, 3}));
  EXPECT_TRUE(Shown(Tile(2) + "/stars/Star1"));
  EXPECT_FALSE(Shown(Tile(2) + "/stars/Star3"));
  EXPECT_EQ(Get(Tile(1)).GetComponent<screens::ItemPlaceHolder>()->level, 0);

  ShowLevels(2, 3);
  EXPECT_EQ((std::vector<int>{StarsShown(1), StarsShown(2), StarsShown(3)}),
            (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(Get(Tile(1)).GetComponent<screens::ItemPlaceHolder>()->level, 60);
}

TEST_F(LevelSelectionTest, ALevelButtonChoosesTheRowAndStartsThePlayScreenWithTheTarget) {
  Boot();
  struct Case {
    int category;
    int tile;
    int row;
    GameState play;
  };
  for (Case c : {Case{1, 1, 0, GameState::GamePlay}, Case{2, 1, 60, GameState::Shopping},
                 Case{1, 3, 2, GameState::GamePlay}}) {
    SCOPED_TRACE(c.row);
    ShowLevels(c.category, 3);
    // No row is -1, so the row found after the tap can only come from the tap.
    gm().ChooseLevel(-1);
    // Taken after ShowLevels, which has itself pushed a screen. The tap must add exactly two
    // entries, with the target screen above the play screen.
    std::vector<GameState> expected = Stack();
    expected.push_back(c.play);
    expected.push_back(GameState::TargetScreen);
    Tap(Tile(c.tile));
    EXPECT_EQ(gm().CurrentLevel(), c.row);
    EXPECT_EQ(Stack(), expected);
    EXPECT_EQ(menus().LiveScreen(GameState::LevelSelection), nullptr)
        << "hidden by the play screen";
    EXPECT_EQ(LastClick(), "button_Click");
    // Back to a clean menu for the next case.
    while (Stack().size() > 1) menus().PopMenu();
    Step(2);
  }
}

// A game built without the play screens and the Target screen: the level button still
// chooses the row, the two pushes are refused with an error line each, and nothing breaks.
TEST_F(LevelSelectionTest, WithoutThePlayScreensTheLevelButtonStopsAtTheRefusedPush) {
  scene.platform.ForceReachability(engine::Platform::Reach::Offline);
  scene.resources.SetDataDir(engine::Resources::FindDataDir());
  // Builds the game by hand instead of through Boot(), so that the three screens can be taken out
  // before the first Step().
  scene::BuildGame(scene);
  auto leftOut = [](GameState s) {
    return s == GameState::GamePlay || s == GameState::Shopping || s == GameState::TargetScreen;
  };
  std::erase_if(menus().menus,
                [&](const engine::Handle<core::BaseMenu>& m) { return m && leftOut(m->state); });
  // Screens are also held here, paired with their state, so both lists have to be emptied of them
  // for the pushes to be refused.
  std::erase_if(menus().pendingMenus, [&](const auto& pending) { return leftOut(pending.first); });
  Step(3);
  for (int category : {1, 2}) {
    SCOPED_TRACE(category);
    ShowLevels(category, 1);
    gm().ChooseLevel(-1);
    std::vector<GameState> before = Stack();
    // Both passes expect the same TargetScreen error; without clearing, the first pass would
    // satisfy the second.
    scene.log.Clear();
    Tap(Tile(1));
    EXPECT_EQ(gm().CurrentLevel(), category == 1 ? 0 : 60);
    EXPECT_EQ(Stack(), before);
    EXPECT_TRUE(scene.log.ContainsError(category == 1 ? "No screen for state GamePlay"
                                                      : "No screen for state Shopping"));
    EXPECT_TRUE(scene.log.ContainsError("No screen for state TargetScreen"));
    StepSeconds(0.5);
    EXPECT_TRUE(Shown(kLevels + "/scroll/Level1")) << "the level selection is still there";
  }
}

TEST_F(LevelSelectionTest, LockedLevelsCannotBeStartedButTheirPadlockWiggles) {
  Boot();
  ShowLevels(1, 2);
  gm().ChooseLevel(-1);
  std::vector<GameState> before = Stack();
  // With two levels open, tile 3 is the first locked one.
  engine::GameObject& padlock = Get(Tile(3) + "/lockImage");
  Tap(Tile(3));
  EXPECT_EQ(gm().CurrentLevel(), -1);
  EXPECT_EQ(Stack(), before);
  // The sign is dropped because the wiggle may start to either side.
  EXPECT_GT(std::abs(padlock.localEuler.z), 1.0f);  // in the frame of the touch
  EXPECT_EQ(LastClick(), "bonk");                   // and heard
  StepSeconds(0.5);
  EXPECT_EQ(padlock.localEuler.z, 0.0f);  // and back at rest
}

TEST_F(LevelSelectionTest, HomeButtonPushesTheMainMenu) {
  Boot();
  ShowLevels(1, 1);
  Tap(kLevels + "/BackButton");
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::LevelSelection,
                                             GameState::MainMenu}));
  EXPECT_EQ(LastClick(), "button_Click");
}

TEST_F(LevelSelectionTest, PageArrowsBrowseThePages) {
  Boot();
  ShowLevels(1, 1);
  EXPECT_FALSE(Shown(kLevels + "/PreviousPageButton")) << "nothing before the first page";
  // Five taps lead from the first page to the sixth and last; page is the number of pages moved so
  // far.
  for (int page = 1; page <= 5; ++page) {
    Tap(kLevels + "/NextPageButton");
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Get(kScroll).localPosition.x, -1280.0f * page);
  }
  EXPECT_FALSE(Shown(kLevels + "/NextPageButton")) << "nothing after the last page";
  Tap(kLevels + "/PreviousPageButton");
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Get(kScroll).localPosition.x, -1280.0f * 4);
  EXPECT_TRUE(Shown(kLevels + "/NextPageButton"));
}

TEST_F(LevelSelectionTest, AnArrowTakesOverFromTheSlideToTheNewestPage) {
  Boot();
  // 45 open levels switch on tween 3, whose end is -1280 * 4 = -5120.
  ShowLevels(1, 45);  // slides to the fifth page
  StepSeconds(0.5);
  float middle = Get(kScroll).localPosition.x;
  // Past half a page the rounding below gives at least 1, so there is a page to go back to. The
  // next check makes sure that the slide has not arrived yet.
  ASSERT_LT(middle, -640.0f) << "well into the slide";
  ASSERT_GT(middle, -1280.0f * 4);
  // The arrow counts from the page nearest to the strip. At -3000, for example, 3000 / 1280 is
  // about 2.3 and rounds to 2, so the arrow leads to -1280.
  int from = static_cast<int>(std::lround(-middle / 1280));
  Tap(kLevels + "/PreviousPageButton");
  // Long enough for the first slide to have reached its end too, so a slide still running would
  // show in the position.
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(Get(kScroll).localPosition.x, -1280.0f * (from - 1));
  EXPECT_EQ(TweensOn(), std::vector<bool>(5, false)) << "the slide was stopped";
}

TEST_F(LevelSelectionTest, WithoutTheLevelTableAFriendlyMessageAndNoLevel) {
  // The override must be in place before Boot(). The table can be read but has no rows.
  scene.resources.Override("progression", R"({"Level": []})");
  Boot();
  ShowLevels(1, 5);
  EXPECT_TRUE(Shown(kLevels + "/tableMissing"));
  EXPECT_NE(Get(kLevels + "/tableMissing/Card/Body")
                .GetComponent<engine::Text>()
                ->text.find("level list is missing"),
            std::string::npos);
  EXPECT_EQ(OpenCount(), 0);
  gm().ChooseLevel(-1);
  std::vector<GameState> before = Stack();
  screens::LevelSelection* screen = Get(kLevels).GetComponent<screens::LevelSelection>();
  // Calls the handler directly, past the locked buttons, to show that it refuses a row by itself
  // when there is no table.
  screen->SelectLevelButtonCallBack(0);  // even if a button were reached
  EXPECT_EQ(gm().CurrentLevel(), -1);
  EXPECT_EQ(Stack(), before);
  Tap(kLevels + "/BackButton");
  EXPECT_EQ(gm().CurrentState(), GameState::MainMenu) << "home stays in reach";
}

}  // namespace
}  // namespace testing_game
