// The app sent to the background by the device (a call, the home button, the screen put
// away): progress is saved in that same frame, a level in play stops on its pause screen and
// the child carries on from there on coming back; an app being ended saves and closes, one
// short of memory saves and plays on.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "services/consent.h"

namespace testing_game {
namespace {

using core::GameState;
using Type = engine::backend::InputEvent::Type;

class LifecycleTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    services::Consent::ResetFirstRun();
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    Boot();
  }
  // As the level selection starts a level and the child presses Play on its Target screen.
  void StartLevel(int row) {
    OpenLevel(row);
    Tap("Canvas/Target/PlayButton");
    Step(30);
  }
  void Send(std::vector<Type> types) {
    std::vector<engine::backend::InputEvent> events;
    for (Type t : types) events.push_back({t, 0, 0});
    scene.Frame(1.0f / 60, events);
  }
  int SavedCandies() { return scene.settings->GetInt("Candies", -1); }
};

struct InPlayCase {
  const char* name;
  int row;
  GameState playState;
  std::vector<Type> leaving;  // what the system sends
};
void PrintTo(const InPlayCase& c, std::ostream* os) {
  *os << c.name;
}

class LifecycleInPlayTest : public LifecycleTest,
                            public ::testing::WithParamInterface<InPlayCase> {};

TEST_P(LifecycleInPlayTest, BackgroundSavesPausesAndTheChildResumesFromThePauseScreen) {
  const InPlayCase& c = GetParam();
  StartLevel(c.row);
  ASSERT_EQ(Stack().back(), c.playState);
  ASSERT_FLOAT_EQ(scene.timeScale(), 1.0f);
  // A candy eaten in play is not saved until the level ends.
  gm().candies = SavedCandies() - 1;
  const int eaten = gm().candies;

  Send(c.leaving);
  EXPECT_TRUE(scene.InBackground());
  EXPECT_EQ(SavedCandies(), eaten);
  EXPECT_EQ(Stack().back(), GameState::Pause);
  EXPECT_FLOAT_EQ(scene.timeScale(), 0.0f);
  const double gameTime = scene.time().time;
  Step(120);  // the system may still run a few frames: play stays where it was
  EXPECT_DOUBLE_EQ(scene.time().time, gameTime);

  Send({Type::WillEnterForeground, Type::DidEnterForeground});
  Step(2);
  EXPECT_FALSE(scene.InBackground());
  EXPECT_EQ(Stack().back(), GameState::Pause);  // still paused: the child chooses
  EXPECT_TRUE(Shown("Canvas/Pause"));
  Tap("Canvas/Pause/ResumeButton");
  EXPECT_EQ(Stack().back(), c.playState);
  EXPECT_FLOAT_EQ(scene.timeScale(), 1.0f);
  // Sent to the background again and again: one pause screen, never a pile of them.
  Send(c.leaving);
  Send(c.leaving);
  const std::vector<GameState> stack = Stack();
  EXPECT_EQ(std::count(stack.begin(), stack.end(), GameState::Pause), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LifecycleInPlayTest,
    ::testing::Values(
        InPlayCase{"till, both events",
                   12,
                   GameState::GamePlay,
                   {Type::WillEnterBackground, Type::DidEnterBackground}},
        InPlayCase{"shop, both events",
                   72,
                   GameState::Shopping,
                   {Type::WillEnterBackground, Type::DidEnterBackground}},
        InPlayCase{"till, did only", 3, GameState::GamePlay, {Type::DidEnterBackground}},
        InPlayCase{"shop, will only", 61, GameState::Shopping, {Type::WillEnterBackground}}));

// Off the level, or with play already stopped under a screen, nothing but the save happens.
TEST_F(LifecycleTest, OutsidePlayOnlySaves) {
  gm().coins = 77;
  const std::vector<GameState> home = Stack();
  Send({Type::WillEnterBackground, Type::DidEnterBackground});
  EXPECT_EQ(scene.settings->GetInt("Coins"), 77);
  EXPECT_EQ(Stack(), home);
  EXPECT_FLOAT_EQ(scene.timeScale(), 1.0f);

  Send({Type::DidEnterForeground});
  StartLevel(12);
  menus().PushMenu(GameState::Settings);  // as the settings button does, play stopped under it
  scene.SetTimeScale(0);
  Step(2);
  const std::vector<GameState> settings = Stack();
  Send({Type::DidEnterBackground});
  EXPECT_EQ(Stack(), settings);
}

TEST_F(LifecycleTest, EndedSavesAndClosesShortOfMemorySavesAndPlaysOn) {
  StartLevel(12);
  gm().candies = SavedCandies() + 3;
  Send({Type::LowMemory});
  EXPECT_EQ(SavedCandies(), gm().candies);
  EXPECT_EQ(Stack().back(), GameState::GamePlay);
  EXPECT_FALSE(scene.InBackground());
  EXPECT_FALSE(scene.platform.QuitRequested());

  gm().candies += 1;
  Send({Type::Terminating});
  EXPECT_EQ(SavedCandies(), gm().candies);
  EXPECT_TRUE(scene.platform.QuitRequested());
}

// A finger on the screen when the app goes lets go there: back in the foreground no drag or
// press is left hanging.
TEST_F(LifecycleTest, AFingerHeldLetsGoInTheBackground) {
  StartLevel(12);
  engine::Vec2 at = scene.WorldToScreen({640, 360});
  scene.Frame(1.0f / 60, {{Type::PointerDown, at.x, at.y}});
  ASSERT_TRUE(scene.PointerHeld());
  Send({Type::DidEnterBackground});
  EXPECT_FALSE(scene.PointerHeld());
}

}  // namespace
}  // namespace testing_game
