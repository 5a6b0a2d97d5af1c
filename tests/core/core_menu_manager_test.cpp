// The navigation stack on a small hand-built scene: the managers, a canvas and three test
// screens (two full screens and a pop-up) whose first-frame steps are counted.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "progress/game_stats.h"
#include "scene/managers_builder.h"

namespace testing_game {
namespace {

using core::GameState;

// A screen that counts the showings whose first-frame step ran.
class CountedScreen : public core::Menu<CountedScreen> {
 public:
  static constexpr const char* kTypeName = "CountedScreen";
  // Static, so the counts outlive the copies, which are destroyed and made again; keyed by state
  // because all three screens share this one type.
  static std::map<GameState, int> starts;
  // A new copy adds one under its own state, so a count of 2 means a second copy was made, while 1
  // means the first was kept or shown again.
  void Start() override { ++starts[state]; }
};
std::map<GameState, int> CountedScreen::starts;

class MenuManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    progress::GameStats::ResetStatics();
    CountedScreen::starts.clear();
    // An empty JSON object stands in for the progression data, put in place before the managers
    // are built.
    scene.resources.Override("progression", "{}");
    scene::Managers managers = scene::BuildManagers(scene);
    // The managers stay inactive until the canvas exists and the menus list is filled: the first
    // push needs a template to copy and a canvas to put the copy on.
    for (engine::GameObject* m :
         {managers.gameManager, managers.soundManager, managers.menuManager})
      m->SetActive(false);

    canvas = &scene.CreateObject("Canvas");
    canvas->tag = "Canvas";
    // Half of 1280 by 720, so a child at local (0, 0) sits in the middle of the canvas.
    canvas->localPosition = {640, 360, 0};
    canvas->size = {1280, 720};
    canvas->AddComponent<engine::Canvas>();

    engine::GameObject& templates = scene.CreateObject("Templates");
    auto* menus = managers.menuManager->GetComponent<core::MenuManager>();
    struct Def {
      const char* name;
      GameState state;
      bool popup;
    };
    for (Def d :
         {Def{"Home", GameState::MainMenu, false}, Def{"Levels", GameState::LevelSelection, false},
          Def{"Question", GameState::QuitPopup, true}}) {
      engine::GameObject& root = scene.CreateObject(d.name, &templates);
      // Switched off before the screen component is added, so the template never runs its own
      // first frame and the counts come from copies alone.
      root.SetActive(false);
      // Off centre and scaled in the template: each copy must still sit on the canvas centre.
      root.localPosition = {30, -20, 0};
      root.localScale = {2, 2, 1};
      auto& screen = root.AddComponent<CountedScreen>();
      screen.state = d.state;
      screen.isPopup = d.popup;
      // The list holds the templates, not live screens. A state with no entry here, such as Store,
      // cannot be pushed.
      menus->menus.emplace_back(&screen);
    }
    for (engine::GameObject* m :
         {managers.gameManager, managers.soundManager, managers.menuManager})
      m->SetActive(true);
    // Subscribed before the first frame runs, so the opening change to MainMenu is recorded too.
    gm().SubscribeGameStateChanged([this](GameState s) { raised.push_back(s); });
    Step(2);
  }
  // The statics belong to the whole process, so they are reset after each test as well as before
  // it.
  void TearDown() override { progress::GameStats::ResetStatics(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60, {});
  }
  core::MenuManager& menus() { return *core::MenuManager::Instance(); }
  core::GameManager& gm() { return *core::GameManager::Instance(); }
  // Null when the state has no copy at the moment, as after its pop-up is closed.
  engine::GameObject* Live(GameState s) { return menus().LiveScreen(s); }
  // False both when there is no copy and when there is one that is switched off, by itself or
  // through a parent.
  bool Shown(GameState s) {
    engine::GameObject* o = Live(s);
    return o != nullptr && o->activeInHierarchy();
  }
  // Counts what hangs under the canvas rather than asking the menu manager, so a copy it had lost
  // track of would still show up. Objects already marked destroyed are skipped, and the templates
  // hang elsewhere.
  int Copies() const {
    int n = 0;
    for (const auto& child : canvas->children())
      if (!child->destroyed()) ++n;
    return n;
  }

  engine::Scene scene;
  engine::GameObject* canvas = nullptr;
  std::vector<GameState> raised;
};

TEST_F(MenuManagerTest, StartHidesEveryScreenAndPushesTheInitialState) {
  EXPECT_EQ(menus().Stack(), std::vector<GameState>{GameState::MainMenu});
  EXPECT_EQ(gm().CurrentState(), GameState::MainMenu);
  EXPECT_EQ(Copies(), 1);
  engine::GameObject* home = Live(GameState::MainMenu);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->parent(), canvas);
  EXPECT_EQ(home->localPosition.x, 0);
  EXPECT_EQ(home->localPosition.y, 0);
  EXPECT_EQ(home->localScale.x, 1);
  EXPECT_EQ(home->localScale.y, 1);
  EXPECT_EQ(CountedScreen::starts[GameState::MainMenu], 1);
  for (const char* t : {"Templates/Home", "Templates/Levels", "Templates/Question"})
    EXPECT_FALSE(scene.FindPath(t)->activeSelf()) << t << " stays a template";
}

// The same pointer and a start count still at 1 together show that the screen under the pop-up was
// neither destroyed nor started again.
TEST_F(MenuManagerTest, PopupOpensOverTheScreenAndClosesWithoutRemakingIt) {
  engine::GameObject* home = Live(GameState::MainMenu);
  menus().PushMenu(GameState::QuitPopup);
  Step();
  EXPECT_TRUE(Shown(GameState::MainMenu));
  EXPECT_TRUE(Shown(GameState::QuitPopup));
  EXPECT_EQ(gm().CurrentState(), GameState::QuitPopup);
  EXPECT_EQ(gm().PreviousState(), GameState::MainMenu);

  menus().PopMenu();
  Step();
  EXPECT_EQ(Live(GameState::MainMenu), home) << "the same copy, shown again";
  EXPECT_EQ(Live(GameState::QuitPopup), nullptr);
  EXPECT_EQ(CountedScreen::starts[GameState::MainMenu], 1);
  EXPECT_EQ(gm().CurrentState(), GameState::MainMenu);
  EXPECT_EQ(gm().PreviousState(), GameState::QuitPopup);
  // Closing the pop-up is announced like a push: the opening state, the pop-up, then the screen
  // that is back on top.
  EXPECT_EQ(raised, (std::vector<GameState>{GameState::MainMenu, GameState::QuitPopup,
                                            GameState::MainMenu}));
}

TEST_F(MenuManagerTest, FullScreenOverFullScreenDestroysItAndPopMakesAFreshCopy) {
  // An ObjectRef turns false once its object is destroyed; a raw pointer would be left dangling
  // and could not be asked.
  engine::ObjectRef home = Live(GameState::MainMenu);
  menus().PushMenu(GameState::LevelSelection);
  Step();
  EXPECT_FALSE(home) << "the hidden full screen is destroyed";
  EXPECT_TRUE(Shown(GameState::LevelSelection));
  EXPECT_EQ(Copies(), 1);

  menus().PopMenu();
  Step();
  EXPECT_TRUE(Shown(GameState::MainMenu));
  EXPECT_EQ(CountedScreen::starts[GameState::MainMenu], 2) << "a fresh copy runs its first frame";
  EXPECT_EQ(Live(GameState::LevelSelection), nullptr);
  EXPECT_EQ(Copies(), 1);
}

// Both pushes happen before the next frame. The second takes down just the entry right beneath it,
// so the main menu stays visible under the new screen, while the pop-up keeps its place in the
// stack although its copy is gone.
TEST_F(MenuManagerTest, FullScreenPushedOverAPopupHidesOnlyThePopup) {
  menus().PushMenu(GameState::QuitPopup);
  menus().PushMenu(GameState::LevelSelection);
  Step();
  EXPECT_TRUE(Shown(GameState::MainMenu));
  EXPECT_EQ(Live(GameState::QuitPopup), nullptr);
  EXPECT_TRUE(Shown(GameState::LevelSelection));
  EXPECT_EQ(menus().Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::QuitPopup,
                                                     GameState::LevelSelection}));
}

TEST_F(MenuManagerTest, SameFullScreenPushedTwiceIsMadeAfresh) {
  menus().PushMenu(GameState::LevelSelection);
  Step();
  engine::ObjectRef first = Live(GameState::LevelSelection);
  menus().PushMenu(GameState::LevelSelection);
  Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(Shown(GameState::LevelSelection));
  EXPECT_EQ(CountedScreen::starts[GameState::LevelSelection], 2);
  EXPECT_EQ(Copies(), 1);
}

TEST_F(MenuManagerTest, PopOnTheLastScreenAndPushOfAnUnknownStateChangeNothing) {
  engine::GameObject* home = Live(GameState::MainMenu);
  // A marker that a push or pop would overwrite.
  gm().EnterState(GameState::Pause);
  // Leaves MainMenu as the current state and Pause as the previous one. Had the pop or the push
  // below entered a state, Pause would no longer be the previous one.
  gm().EnterState(GameState::MainMenu);
  // Drops the opening state and whatever the two calls above raised, so anything found at the end
  // came from the pop or the push.
  raised.clear();

  menus().PopMenu();
  Step();
  EXPECT_EQ(menus().Stack(), std::vector<GameState>{GameState::MainMenu});
  EXPECT_EQ(Live(GameState::MainMenu), home);

  // Emptied first, so the error found below can only come from this push.
  scene.log.Clear();
  menus().PushMenu(GameState::Store);  // no screen in this scene
  Step();
  EXPECT_EQ(menus().Stack(), std::vector<GameState>{GameState::MainMenu});
  EXPECT_TRUE(Shown(GameState::MainMenu)) << "nothing hidden";
  EXPECT_TRUE(scene.log.ContainsError("No screen for state Store"));

  EXPECT_EQ(gm().CurrentState(), GameState::MainMenu);
  EXPECT_EQ(gm().PreviousState(), GameState::Pause);
  EXPECT_TRUE(raised.empty());
}

}  // namespace
}  // namespace testing_game
