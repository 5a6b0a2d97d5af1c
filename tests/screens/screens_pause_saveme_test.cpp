// The two pop-ups over a running level: pause (quiet sound, frozen play and its ways out) and
// save-me (a power-up for the customer whose time ran out, or the level lost).
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "checkout/game_play.h"
#include "core/sound_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_fixture.h"
#include "services/ad_service.h"
#include "services/consent.h"
#include "services/game_config.h"
#include "shopping/shopping.h"

namespace testing_game {
namespace {

using core::GameState;

const std::string kPause = "Canvas/Pause";
const std::string kSaveMe = "Canvas/SaveMe";
const std::vector<GameState> kInLevel{GameState::MainMenu, GameState::LevelSelection,
                                      GameState::GamePlay};

std::vector<GameState> InLevelThen(std::vector<GameState> more) {
  std::vector<GameState> stack = kInLevel;
  stack.insert(stack.end(), more.begin(), more.end());
  return stack;
}

// Pays every rewarded ad at once, as a video watched to its end.
class PayingAds : public services::AdService {
 public:
  void ShowInterstitialAd() override {}
  void ShowRewardedAd(std::function<void()> onRewarded) override { onRewarded(); }
};

// A returning player in the middle of a level.
class LevelPopupTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    services::Consent::ResetFirstRun();
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    WithAdOffers();
    Boot();
    services::AdService::Install(nullptr);  // no video ready unless a test brings one
    gm().bags = 50;
  }
  void TearDown() override {
    services::AdService::Install(nullptr);
    GameFixture::TearDown();
  }
  // As the level selection starts a level and the child presses Play on its Target screen.
  void StartLevel(int row) {
    OpenLevel(row);
    Tap("Canvas/Target/PlayButton");
  }
  template <class Screen>
  Screen* Live(GameState state) {
    engine::GameObject* live = menus().LiveScreen(state);
    return live != nullptr ? live->GetComponent<Screen>() : nullptr;
  }
  checkout::GamePlay* Till() { return Live<checkout::GamePlay>(GameState::GamePlay); }
  core::SoundManager& Sound() { return *core::SoundManager::Instance(); }
  void ExpectVolumes(float loop, float bgm, float oneshot) {
    EXPECT_FLOAT_EQ(Sound().loop->volume(), loop);
    EXPECT_FLOAT_EQ(Sound().BGM->volume(), bgm);
    EXPECT_FLOAT_EQ(Sound().oneshot->volume(), oneshot);
  }
  bool Lightbulb() { return gm().lightbulb->activeSelf(); }
};

// A checkout level under way on row 12.
class InPlayPopupTest : public LevelPopupTest {
 protected:
  void SetUp() override {
    LevelPopupTest::SetUp();
    StartLevel(12);
    till = Till();
    ASSERT_NE(till, nullptr);
  }
  // The till's pause button.
  void Pause() {
    till->PauseButtonCallBack();
    Step(1);
  }

  checkout::GamePlay* till = nullptr;
};

struct PauseFlowCase {
  const char* button;
  std::vector<GameState> stack;
  bool sameTill;
  bool musicOff;  // the player switched the music off before pausing
};
void PrintTo(const PauseFlowCase& c, std::ostream* os) {
  *os << c.button << (c.musicOff ? ", music switched off" : "");
}

class PauseFlowTest : public InPlayPopupTest,
                      public ::testing::WithParamInterface<PauseFlowCase> {};

TEST_P(PauseFlowTest, QuietWhileShownAndEveryWayOutRestoresTheSoundAndTime) {
  const PauseFlowCase& c = GetParam();
  if (c.musicOff) Sound().ToggleMusic();
  Sound().Play_Loop(Sound().clock);
  engine::Handle<checkout::GamePlay> old = till;
  Pause();
  ExpectVolumes(0, 0.1f, 0);
  EXPECT_FLOAT_EQ(scene.timeScale(), 0.0f);
  EXPECT_FALSE(Lightbulb());

  Tap(kPause + "/" + c.button);
  EXPECT_EQ(Stack(), c.stack);
  ExpectVolumes(0.5f, 0.4f, 0.5f);
  EXPECT_FLOAT_EQ(scene.timeScale(), 1.0f);
  EXPECT_TRUE(Lightbulb());
  EXPECT_EQ(static_cast<bool>(old), c.sameTill);
  // Leaving the level stops the alarm; going on leaves it to the till.
  EXPECT_EQ(Sound().loop->isPlaying(), c.sameTill);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PauseFlowTest,
    ::testing::Values(
        PauseFlowCase{"ResumeButton", kInLevel, true, false},
        PauseFlowCase{"ResumeButton", kInLevel, true, true},
        PauseFlowCase{"ReplayButton", InLevelThen({GameState::GamePlay, GameState::TargetScreen}),
                      false, false},
        PauseFlowCase{"HomeButton", InLevelThen({GameState::MainMenu}), false, true}));

TEST_F(InPlayPopupTest, PauseReplayStartsTheSameRowAfreshFromItsTargetScreen) {
  Pause();
  Tap(kPause + "/ReplayButton");
  Step(2);
  checkout::GamePlay* fresh = Till();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->LevelRow(), 12);
  EXPECT_TRUE(Shown("Canvas/Target"));
  EXPECT_EQ(Get("Canvas/Target/level").GetComponent<engine::Text>()->text, "Level : 13");
}

TEST_F(InPlayPopupTest, PauseRateUsOpensTheStorePage) {
  Pause();
  Tap(kPause + "/RateUsButton");
  ASSERT_EQ(scene.platform.OpenedLinks().size(), 1u);
  EXPECT_EQ(scene.platform.OpenedLinks()[0], services::Config().rateUsURL);
  EXPECT_EQ(Stack().back(), GameState::Pause);
}

// Play is frozen under the pause screen; the free-coins button must still bring its video.
TEST_F(InPlayPopupTest, PauseFreeCoinsStillComeWhilePlayIsFrozen) {
  services::AdService::Install(std::make_unique<PayingAds>());
  Pause();
  int coins = gm().coins;
  Tap(kPause + "/panelAd/FreeCoinsButton");
  EXPECT_EQ(gm().coins, coins);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(scene.timeScale(), 0.0f);
  EXPECT_EQ(gm().coins, coins + 15);
  EXPECT_FALSE(Shown(kPause + "/panelAd"));
}

class SaveMeTest : public InPlayPopupTest {
 protected:
  void SetUp() override {
    InPlayPopupTest::SetUp();
    if (!HasFatalFailure() && (!till->timer || !till->timerBar))
      GTEST_SKIP() << "the till has no timer to run out yet";
  }
  // The first customer reaches the counter and lets its two seconds run out.
  void RunOutOfTime() {
    till->levelRules.waitTime = 2;
    for (int frame = 0; frame < 60 * 20 && Stack().back() != GameState::SaveMePopup; ++frame)
      Step(1);
    ASSERT_EQ(Stack().back(), GameState::SaveMePopup);
    ASSERT_FALSE(till->timer->activeSelf());
    Step(1);
  }
  float Fill() { return till->timerBar->fillAmount(); }
};

struct PowerUpCase {
  const char* button;
  int candies, icecreams;
  bool goesOn;
  float fill;
  int candiesAfter, icecreamsAfter;
};
void PrintTo(const PowerUpCase& c, std::ostream* os) {
  *os << c.button << " with " << c.candies << " candies, " << c.icecreams << " ice creams";
}

class SaveMePowerUpTest : public SaveMeTest, public ::testing::WithParamInterface<PowerUpCase> {};

TEST_P(SaveMePowerUpTest, APowerUpGivesTimeBackAndNoneLeftShowsTheShortage) {
  const PowerUpCase& c = GetParam();
  gm().candies = c.candies;
  gm().icecreams = c.icecreams;
  ASSERT_NO_FATAL_FAILURE(RunOutOfTime());
  EXPECT_EQ(Get(kSaveMe + "/CandyButton/candyCount").GetComponent<engine::Text>()->text,
            std::to_string(c.candies));
  Tap(kSaveMe + "/" + c.button);
  EXPECT_EQ(gm().candies, c.candiesAfter);
  EXPECT_EQ(gm().icecreams, c.icecreamsAfter);
  EXPECT_FLOAT_EQ(Fill(), c.fill);
  if (c.goesOn) {
    EXPECT_EQ(Stack(), kInLevel);
    EXPECT_TRUE(till->timer->activeSelf());
    EXPECT_TRUE(Lightbulb());
  } else {
    EXPECT_EQ(Stack(), InLevelThen({GameState::SaveMePopup, GameState::InsufficientPowerupsPopup}));
    EXPECT_FALSE(till->timer->activeSelf());
    Step(1);
    EXPECT_TRUE(Shown(kSaveMe));
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, SaveMePowerUpTest,
                         ::testing::Values(PowerUpCase{"CandyButton", 2, 1, true, 0.5f, 1, 1},
                                           PowerUpCase{"IcecreamButton", 2, 1, true, 1.0f, 2, 0},
                                           PowerUpCase{"CandyButton", 0, 1, false, 0.0f, 0, 1},
                                           PowerUpCase{"IcecreamButton", 0, 1, true, 1.0f, 0, 0},
                                           PowerUpCase{"IcecreamButton", 3, 0, false, 0.0f, 3, 0}));

TEST_F(SaveMeTest, TheTimerRunsAgainAfterAPowerUp) {
  gm().candies = 1;
  ASSERT_NO_FATAL_FAILURE(RunOutOfTime());
  Tap(kSaveMe + "/CandyButton");
  ASSERT_FLOAT_EQ(Fill(), 0.5f);
  StepSeconds(1.6);
  EXPECT_LT(Fill(), 0.5f);
}

TEST_F(SaveMeTest, CloseLosesTheLevel) {
  ASSERT_NO_FATAL_FAILURE(RunOutOfTime());
  Tap(kSaveMe + "/CloseButton");
  EXPECT_EQ(Stack(), InLevelThen({GameState::LevelFailed}));
  Step(1);
  EXPECT_TRUE(Shown("Canvas/LevelFailed"));
}

// The low-time clock ticks on under the save-me pop-up (the customer still waits), but not a
// moment past the lost level: not on its screen, and not on wherever the child goes next.
struct ClockExitCase {
  const char* button;  // on the level-failed screen; empty: stay on it
  GameState top;
};
void PrintTo(const ClockExitCase& c, std::ostream* os) {
  *os << (*c.button ? c.button : "none");
}

class LostLevelClockTest : public SaveMeTest,
                           public ::testing::WithParamInterface<ClockExitCase> {};

TEST_P(LostLevelClockTest, TheClockStopsWithTheLostLevel) {
  const ClockExitCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(RunOutOfTime());
  ASSERT_EQ(Sound().loop->clip, Sound().clock);
  ASSERT_TRUE(Sound().loop->isPlaying()) << "the alarm rang before time ran out";
  Tap(kSaveMe + "/CloseButton");
  Step(1);
  ASSERT_TRUE(Shown("Canvas/LevelFailed"));
  EXPECT_FALSE(Sound().loop->isPlaying()) << "still ticking over \"Time's up!\"";
  if (*c.button) Tap("Canvas/LevelFailed/" + std::string(c.button));
  StepSeconds(10);
  EXPECT_EQ(Stack().back(), c.top);
  EXPECT_FALSE(Sound().loop->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Exits, LostLevelClockTest,
                         ::testing::Values(ClockExitCase{"", GameState::LevelFailed},
                                           ClockExitCase{"HomeButton", GameState::MainMenu},
                                           ClockExitCase{"ReplayButton", GameState::TargetScreen}));

// However the till is left while its clock ticks (a Home from any pop-up over it), the ticking
// does not follow onto the next screen.
TEST_F(SaveMeTest, LeavingTheTillSilencesItsClock) {
  till->levelRules.waitTime = 4;
  for (int frame = 0; frame < 60 * 20 && !till->AlarmRaised(); ++frame) Step(1);
  ASSERT_TRUE(till->AlarmRaised());
  ASSERT_TRUE(Sound().loop->isPlaying());
  menus().PushMenu(GameState::MainMenu);
  Step(1);
  EXPECT_FALSE(Sound().loop->isPlaying());
}

// The same pop-ups over a shopping level: its shop, and its till half.
TEST_F(LevelPopupTest, SaveMeOverTheShopGivesTheShopperTimeBack) {
  gm().icecreams = 1;
  StartLevel(62);
  shopping::Shopping* shop = Live<shopping::Shopping>(GameState::Shopping);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->timer && shop->timerBar);
  shop->levelRules.waitTime = 2;
  for (int frame = 0; frame < 60 * 20 && Stack().back() != GameState::SaveMePopup; ++frame) Step(1);
  ASSERT_EQ(Stack().back(), GameState::SaveMePopup);
  Step(1);
  Tap(kSaveMe + "/IcecreamButton");
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::LevelSelection,
                                             GameState::Shopping}));
  EXPECT_EQ(gm().icecreams, 0);
  EXPECT_FLOAT_EQ(shop->timerBar->fillAmount(), 1.0f);
  EXPECT_TRUE(shop->timer->activeSelf());
}

TEST_F(LevelPopupTest, PauseReplayOnTheTillHalfOfAShoppingLevelGoesBackToItsShop) {
  StartLevel(62);
  // The last shopper has gone: the till rings up the level.
  menus().PushMenu(GameState::GamePlay);
  Step(2);
  ASSERT_NE(Till(), nullptr);
  Till()->PauseButtonCallBack();
  Step(1);
  Tap(kPause + "/ReplayButton");
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::LevelSelection,
                                             GameState::Shopping, GameState::GamePlay,
                                             GameState::Shopping, GameState::TargetScreen}));
  Step(2);
  EXPECT_EQ(Get("Canvas/Target/level").GetComponent<engine::Text>()->text, "Level : 63");
}

}  // namespace
}  // namespace testing_game
