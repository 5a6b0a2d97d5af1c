// The real-time stepper that the window and the page run the game with: an event handed to it
// ahead of the front end's is played in the next turn, through the game's own hit-testing,
// and in that turn only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/window_loop.h"
#include "core/menu_manager.h"
#include "engine/services/settings_store.h"
#include "services/consent.h"
#include "support/still_video.h"

namespace {

using engine::backend::InputEvent;

using testing_support::StillVideo;

// A returning player: consent and the privacy note answered, so the menu is the first screen.
app::FrontEnd ReturningPlayer() {
  app::FrontEnd frontEnd;
  frontEnd.video = std::make_unique<StillVideo>();
  frontEnd.openSettings = [](engine::Log&) {
    auto store = engine::MakeMemorySettings();
    store->SetInt("ConsentValue", services::kConsentAccepted);
    store->SetInt("GDRPEnable", 1);
    return store;
  };
  return frontEnd;
}

TEST(RealTimeStepper, AnAddedEventIsPlayedInTheNextTurnOnly) {
  app::AppOptions options;
  options.offline = true;
  app::GameHost host(options, ReturningPlayer(), 1);
  app::Presenter presenter(host);
  app::RealTimeStepper stepper(host, presenter);
  engine::Scene& scene = host.scene();
  ASSERT_TRUE(stepper.Step(0));
  const engine::GameObject* play = scene.FindPath("Canvas/MainMenu/PlayButton");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(play->activeInHierarchy());
  const core::MenuManager* menus = core::MenuManager::Instance();
  ASSERT_NE(menus, nullptr);
  ASSERT_EQ(menus->Stack(), std::vector<core::GameState>{core::GameState::MainMenu});

  // A finger put down and held: played once, it stays down over the turns after it (played
  // again, the second press would lift the first, and that lift would tap Play).
  const engine::Vec2 at = scene.WorldToScreen({play->position().x, play->position().y});
  stepper.AddEvent({InputEvent::Type::PointerDown, at.x, at.y});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(stepper.Step(0));
  EXPECT_EQ(menus->Stack(), std::vector<core::GameState>{core::GameState::MainMenu});
  // Lifted on Play: the tap is taken in that turn.
  stepper.AddEvent({InputEvent::Type::PointerUp, at.x, at.y});
  ASSERT_TRUE(stepper.Step(0));
  EXPECT_EQ(menus->Stack(), (std::vector<core::GameState>{core::GameState::MainMenu,
                                                          core::GameState::ScenarioSelection}));
}

// Out of sight nothing is drawn (a phone's system forbids it) and the loop sleeps long; back
// in the foreground the picture is drawn again at once, the same picture or not.
TEST(RealTimeStepper, NothingIsDrawnInTheBackgroundAndAllAgainOnComingBack) {
  app::AppOptions options;
  options.offline = true;
  app::GameHost host(options, ReturningPlayer(), 1);
  app::Presenter presenter(host);
  app::RealTimeStepper stepper(host, presenter);
  ASSERT_TRUE(stepper.Step(0));
  ASSERT_TRUE(stepper.Presented());
  stepper.AddEvent({InputEvent::Type::DidEnterBackground, 0, 0});
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(stepper.Step(0));
    EXPECT_FALSE(stepper.Presented());
    EXPECT_GE(stepper.NextWait(), 1.0);
  }
  stepper.AddEvent({InputEvent::Type::DidEnterForeground, 0, 0});
  ASSERT_TRUE(stepper.Step(0));
  EXPECT_TRUE(stepper.Presented());
}

}  // namespace
