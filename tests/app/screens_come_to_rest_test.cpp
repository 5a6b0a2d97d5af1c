// A screen left alone comes to rest: once its few beats of welcome are over, nothing on it or
// beneath it moves and the window may sleep (the dump's `busy`), so a still card costs no more
// than a still menu. A level under way is the one screen that keeps moving: its clock runs.
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "core/game_manager.h"
#include "engine/animation.h"
#include "engine/ui/image.h"
#include "game_fixture.h"
#include "motion/tween.h"
#include "screen_tour.h"
#include "services/ad_service.h"

namespace testing_game {
namespace {

// What still moves, by path, for a failure message.
std::string Moving(engine::Scene& scene) {
  std::string out;
  scene.Walk([&](engine::GameObject& o) {
    if (!o.activeInHierarchy()) return true;
    const auto* s = o.GetComponent<motion::ScaleTween>();
    const auto* m = o.GetComponent<motion::MoveTween>();
    const auto* r = o.GetComponent<motion::RotateTween>();
    const auto* a = o.GetComponent<engine::Animation>();
    if ((s && s->playing()) || (m && m->playing()) || (r && r->playing()) || (a && a->IsPlaying()))
      out += " " + o.Path();
    return true;
  });
  return out.empty() ? " (no tween or animation: a routine or a touch answer)" : out;
}

std::vector<TourStop> StillScreens() {
  std::vector<TourStop> still;
  for (const TourStop& stop : AllScreens()) {
    const std::string name = stop.name;
    if (name != "TillServing" && name != "TillWithBothMachines" && name != "ShopServing")
      still.push_back(stop);
  }
  return still;
}

class ComesToRest : public ScreenTour {};
class ComesToRestUnder : public ScreenTour {};

// Eight beats of the slowest pulse (0.8 s each) and the slides are long over after 10 s.
TEST_P(ComesToRest, NothingMovesOnAScreenLeftAlone) {
  ASSERT_NO_FATAL_FAILURE(Reach());
  StepSeconds(10);
  EXPECT_FALSE(app::DumpState(scene)["busy"].get<bool>()) << "still moving:" << Moving(scene);
}

INSTANTIATE_TEST_SUITE_P(Screens, ComesToRest, ::testing::ValuesIn(StillScreens()),
                         [](const ::testing::TestParamInfo<TourStop>& info) {
                           return std::string(info.param.name);
                         });

// A pop-up is a card over the screen beneath: the main menu's Play button, which pulses for a
// few beats to catch the eye, rests while Settings is up over it, and goes on once it closes.
TEST_F(ComesToRestUnder, APulseBeneathACardRests) {
  BootPlayable();
  StepSeconds(0.3);
  engine::GameObject& play = Get("Canvas/MainMenu/PlayButton");
  const auto* pulse = play.GetComponent<motion::ScaleTween>();
  ASSERT_TRUE(pulse != nullptr && pulse->playing()) << "the Play button pulses";
  Push(core::GameState::Settings);
  for (int f = 0; f < 60; ++f) {
    Step();
    ASSERT_EQ(play.localScale.x, pulse->from.x) << "frame " << f << " under Settings";
  }
  EXPECT_FALSE(app::DumpState(scene)["busy"].get<bool>()) << "still moving:" << Moving(scene);
  menus().PopMenu();
  bool moved = false;
  for (int f = 0; f < 60 && !moved; ++f) {
    Step();
    moved = play.localScale.x != pulse->from.x;
  }
  EXPECT_TRUE(moved) << "the pulse goes on with the card gone";
}

// The house ads, as shipped: over either one the lightbulb is gone, and once its countdown is
// over nothing moves beneath it.
class AdCards : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    services::SetConfig(services::GameConfig{});
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    Boot();
    gm().ChooseCategory(1);
    gm().ChooseLevel(0);
    menus().PushMenu(core::GameState::GamePlay);
    menus().PushMenu(core::GameState::TargetScreen);
    StepSeconds(2);
  }
  bool BulbSeen() {
    const engine::GameObject& bulb = *gm().lightbulb;
    return bulb.activeInHierarchy() && bulb.GetComponent<engine::Image>()->color.a > 0;
  }
  void ExpectStillUnderneath(const std::string& ad) {
    ASSERT_TRUE(Shown(ad));
    EXPECT_FALSE(BulbSeen()) << "the lightbulb over " << ad;
    StepSeconds(10);
    ASSERT_TRUE(Shown(ad)) << "the ad is left open";
    EXPECT_FALSE(BulbSeen()) << "the lightbulb over " << ad;
    EXPECT_FALSE(app::DumpState(scene)["busy"].get<bool>()) << "still moving:" << Moving(scene);
  }
};

TEST_F(AdCards, TheBreakAdOverAPausedLevel) {
  Tap("Canvas/Target/PlayButton");
  StepSeconds(61);  // no break in the first minute
  Tap("Canvas/GamePlay/HUD/PauseButton");
  StepSeconds(0.5);
  ExpectStillUnderneath("AdCanvas/HouseInterstitial");
}

TEST_F(AdCards, TheRewardedAdOverTheGoals) {
  Tap("Canvas/Target/panelAd");
  StepSeconds(0.5);
  ExpectStillUnderneath("AdCanvas/HouseRewarded");
}

}  // namespace
}  // namespace testing_game
