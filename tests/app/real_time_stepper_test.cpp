// The real-time stepper that the window and the page run the game with: an event handed to it
// ahead of the front end's is played in the next turn, through the game's own hit-testing,
// and in that turn only.
#include <gtest/gtest.h>

#include <chrono>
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

// The window's turns on a clock that moves only as far as each turn said it may sleep, so
// that when things happen can be told exactly, whatever the machine's speed.
class StillScreen : public ::testing::Test {
 public:
  // A sound device that plays nothing but says it does, so that the game makes its clips.
  class HeardAudio final : public engine::backend::Audio {
   public:
    void LoadClip(const engine::backend::ClipData&) override {}
    void Play(int, const std::string&, float, bool) override {}
    void PlayOneShot(int, const std::string&, float) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
  };

 protected:
  explicit StillScreen(app::FrontEnd frontEnd = ReturningPlayer()) {
    app::AppOptions options;
    options.offline = true;
    host = std::make_unique<app::GameHost>(options, std::move(frontEnd), 1);
    presenter = std::make_unique<app::Presenter>(*host);
    stepper = std::make_unique<app::RealTimeStepper>(*host, *presenter, [this] { return now; });
  }
  // One turn after sleeping as long as the last one allowed (a busy screen: one display frame).
  void Turn() {
    const double wait = stepper->NextWait();
    slept = wait > 0 ? wait : 1.0 / 60;
    now += std::chrono::duration_cast<app::RealTimeStepper::Clock::duration>(
        std::chrono::duration<double>(slept));
    ASSERT_TRUE(stepper->Step(wait));
  }
  // Turns until the screen is still: nothing new shown, nothing due now (the window sleeps,
  // not merely keeps the frame rate); false if it never is.
  bool UntilStill() {
    for (int turn = 0; turn < 60 * 60; ++turn) {
      Turn();
      if (!stepper->Presented() && host->scene().SecondsUntilDue() > 0) return true;
    }
    return false;
  }

  app::RealTimeStepper::Clock::time_point now{};
  double slept = 0;
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<app::Presenter> presenter;
  std::unique_ptr<app::RealTimeStepper> stepper;
};

// A still screen sleeps until the next callback is due, and no longer: one due in 0.3 s runs
// after 0.3 s of sleep, not at the end of the longest sleep.
TEST_F(StillScreen, SleepsUntilTheNextCallbackIsDue) {
  ASSERT_TRUE(UntilStill()) << "the main menu never stands still";
  core::MenuManager* menus = core::MenuManager::Instance();
  ASSERT_NE(menus, nullptr);
  bool ran = false;
  menus->Invoke("probe", 0.3f, [&ran] { ran = true; });
  ASSERT_TRUE(stepper->Step(0));  // the turn in which it was asked for, with no time gone by
  double asleep = 0;
  for (int turn = 0; turn < 10 && !ran; ++turn) {
    Turn();
    asleep += slept;
  }
  EXPECT_TRUE(ran);
  EXPECT_NEAR(asleep, 0.3, 1.0 / 60) << "slept past the callback";
}

// A first run, heard: the consent card, on which nothing moves, comes up first.
app::FrontEnd FirstRunHeard() {
  app::FrontEnd frontEnd;
  frontEnd.video = std::make_unique<StillVideo>();
  frontEnd.audio = std::make_unique<StillScreen::HeardAudio>();
  return frontEnd;
}

class StillScreenHeard : public StillScreen {
 protected:
  StillScreenHeard() : StillScreen(FirstRunHeard()) {}
};

// The clips are made one a turn after the first picture: the window keeps turning at the
// display's pace until the last is made, however still the screen, and sleeps only then.
TEST_F(StillScreenHeard, NeverSleepsWhileClipsAreBeingMade) {
  // The card settles before its first picture is up (as on a slow start), so that it stands
  // still from the first clip on.
  for (int f = 0; f < 60 * 60 && host->scene().SecondsUntilDue() == 0; ++f)
    host->Frame(1.0f / 60, {});
  ASSERT_GT(host->scene().SecondsUntilDue(), 0) << "the consent card never stands still";
  ASSERT_TRUE(host->MakingSounds());
  int makingTurns = 0, sleptOnTurn = -1;
  for (int turn = 0; turn < 60 * 60 && host->MakingSounds(); ++turn) {
    Turn();
    if (!host->MakingSounds()) break;
    ++makingTurns;
    if (stepper->NextWait() > 1.0 / 60 && sleptOnTurn < 0) sleptOnTurn = turn;
  }
  EXPECT_EQ(sleptOnTurn, -1) << "slept with clips still to make";
  EXPECT_FALSE(host->MakingSounds());
  EXPECT_GT(makingTurns, 0);
  EXPECT_TRUE(UntilStill()) << "sleeps once they are made";
  EXPECT_GT(stepper->NextWait(), 1.0 / 60);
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
