// The house ads and the grown-ups gate, with the game as it ships (ads on, gate on).
#include <iostream>
#include <random>
#include <string>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_fixture.h"
#include "scene/gate_builder.h"
#include "screens/target.h"
#include "services/ad_service.h"
#include "services/game_config.h"
#include "services/grown_up_gate.h"
#include "services/house_ad_player.h"

namespace {

class ShippedGame : public testing_game::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    services::SetConfig(services::GameConfig{});  // as shipped: ads and gate on
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
  }
  services::HouseAdPlayer& Ads() { return *services::HouseAdPlayer::Instance(); }
  services::GrownUpGate& Gate() { return *scene.FindObjectOfType<services::GrownUpGate>(); }
  void StartLevelOne() {
    gm().ChooseCategory(1);
    gm().ChooseLevel(0);
    menus().PushMenu(core::GameState::GamePlay);
    menus().PushMenu(core::GameState::TargetScreen);
    Step(3);
  }
};

TEST_F(ShippedGame, NoInterstitialInTheFirstMinuteThenAtMostOneEveryFewMinutes) {
  Boot();
  services::AdService::Instance().ShowInterstitialAd();
  Step();
  EXPECT_FALSE(Shown("AdCanvas/HouseInterstitial")) << "never an ad at launch";

  StepSeconds(61);
  services::AdService::Instance().ShowInterstitialAd();
  Step();
  ASSERT_TRUE(Shown("AdCanvas/HouseInterstitial"));
  // It can be closed within a few seconds, not at once.
  EXPECT_FALSE(Shown("AdCanvas/HouseInterstitial/CloseButton"));
  StepSeconds(3.2);
  ASSERT_TRUE(Shown("AdCanvas/HouseInterstitial/CloseButton"));
  Tap("AdCanvas/HouseInterstitial/CloseButton");
  EXPECT_FALSE(Shown("AdCanvas/HouseInterstitial"));

  StepSeconds(30);
  services::AdService::Instance().ShowInterstitialAd();
  Step();
  EXPECT_FALSE(Shown("AdCanvas/HouseInterstitial")) << "too soon after the last one";
}

TEST_F(ShippedGame, ARewardedAdPaysOnlyWhenWatchedToItsEnd) {
  Boot();
  StartLevelOne();
  ASSERT_TRUE(Shown("Canvas/Target/panelAd"));
  int coins = gm().coins;

  // Closed early: nothing.
  Tap("Canvas/Target/panelAd");
  StepSeconds(0.5);
  ASSERT_TRUE(Shown("AdCanvas/HouseRewarded"));
  StepSeconds(2);
  Tap("AdCanvas/HouseRewarded/CloseButton");
  StepSeconds(6);
  EXPECT_EQ(gm().coins, coins);
  EXPECT_EQ(scene.settings->GetInt("Coins"), coins);
  EXPECT_TRUE(Shown("Canvas/Target/panelAd"));

  // Watched to the end: 15 coins, saved at once, and the offer goes.
  Tap("Canvas/Target/panelAd");
  StepSeconds(1);
  // Over the ad the lightbulb is gone, so it sits on none of the ad's controls.
  EXPECT_EQ(gm().lightbulb->GetComponent<engine::Image>()->color.a, 0);
  StepSeconds(5);
  EXPECT_EQ(gm().coins, coins + 15);
  EXPECT_EQ(scene.settings->GetInt("Coins"), coins + 15);
  EXPECT_FALSE(Shown("Canvas/Target/panelAd"));
  ASSERT_TRUE(Shown("AdCanvas/HouseRewarded/CollectButton"));
  Tap("AdCanvas/HouseRewarded/CollectButton");
  EXPECT_FALSE(Shown("AdCanvas/HouseRewarded"));
  Step();
  EXPECT_GT(gm().lightbulb->GetComponent<engine::Image>()->color.a, 0) << "and back after it";
}

TEST_F(ShippedGame, AdsSwitchedOffShowNothingAndPayNothing) {
  services::GameConfig config;
  config.adsEnabled = false;
  services::SetConfig(config);
  Boot();
  EXPECT_EQ(Find("AdCanvas"), nullptr);
  bool paid = false;
  services::AdService::Instance().ShowRewardedAd([&] { paid = true; });
  StepSeconds(10);
  EXPECT_FALSE(paid);
}

// Every screen that sells coins for a video, opened over a level's till as in play. With the
// ads switched off none of them may show the offer: a tap on it would lead nowhere.
class AdOffersTest : public ShippedGame, public ::testing::WithParamInterface<bool> {
 protected:
  // What a child sees of an offer under `root`: the film, or words about a video.
  int OffersShown(const std::string& root) {
    int offers = 0;
    scene.Walk([&](engine::GameObject& o) {
      if (o.Path().rfind(root, 0) != 0) return true;
      if (auto* image = o.GetComponent<engine::Image>(); image && image->glyph == "🎬") ++offers;
      if (auto* text = o.GetComponent<engine::Text>();
          text && text->text.find("video") != std::string::npos)
        ++offers;
      return true;
    });
    return offers;
  }
};

TEST_P(AdOffersTest, EveryFreeCoinsOfferIsThereOnlyWithAds) {
  const bool ads = GetParam();
  services::GameConfig config;
  config.adsEnabled = ads;
  services::SetConfig(config);
  Boot();
  const std::pair<core::GameState, const char*> screens[] = {
      {core::GameState::TargetScreen, "Target"},
      {core::GameState::LevelComplete, "LevelComplete"},
      {core::GameState::LevelFailed, "LevelFailed"},
      {core::GameState::Pause, "Pause"},
      {core::GameState::Store, "Store"},
      {core::GameState::InsufficientCoinsPopup, "InsufficientCoins"},
      {core::GameState::InsufficientBagsPopup, "InsufficientBags"},
      {core::GameState::InsufficientPowerupsPopup, "InsufficientPowerups"},
      {core::GameState::MachineUnlockPopup, "MachineUnlock"},
      {core::GameState::MachineRepairPopup, "MachineRepair"},
  };
  gm().ChooseCategory(1);
  gm().ChooseLevel(3);
  menus().PushMenu(core::GameState::GamePlay);
  Step(2);
  for (const auto& [state, root] : screens) {
    SCOPED_TRACE(root);
    menus().PushMenu(state);
    Step(2);
    ASSERT_TRUE(Shown(std::string("Canvas/") + root));
    EXPECT_EQ(OffersShown(std::string("Canvas/") + root) > 0, ads);
    menus().PopMenu();
    Step();
  }
}

INSTANTIATE_TEST_SUITE_P(AdsOnAndOff, AdOffersTest, ::testing::Bool());

const std::string kGate = "GateCanvas/GrownUpGate";

TEST_F(ShippedGame, TheGrownUpsGateLetsALinkOutOnlyForTheRightNumber) {
  Boot();
  auto& platform = scene.platform;
  auto type = [&](int n) {
    for (char digit : std::to_string(n)) Tap(kGate + "/Keypad/Key" + std::string(1, digit));
  };
  platform.OpenLink("https://tinytill.example/privacy");
  Step();
  ASSERT_TRUE(Gate().Asking());
  EXPECT_TRUE(platform.OpenedLinks().empty());
  // The question names the number in words only: no digit of it is on the screen.
  const std::string question = Get(kGate + "/Keypad/Question").GetComponent<engine::Text>()->text;
  EXPECT_EQ(question.find_first_of("0123456789"), std::string::npos) << question;
  EXPECT_NE(question.find(services::NumberInWords(Gate().Answer())), std::string::npos);

  // One wrong number: a new question, nothing opened, the gate still asking.
  int first = Gate().Answer();
  type(first == 999 ? 998 : first + 1);
  EXPECT_TRUE(Gate().Asking());
  EXPECT_FALSE(Gate().Locked());
  EXPECT_TRUE(platform.OpenedLinks().empty()) << "a wrong answer opens nothing";

  // Closing, by its button or by the back key, opens nothing and leaves the menu beneath alone.
  Tap(kGate + "/CloseButton");
  EXPECT_FALSE(Gate().Asking());
  platform.OpenLink("https://tinytill.example/privacy");
  Step();
  ASSERT_TRUE(Gate().Asking());
  Back();
  Step();
  EXPECT_FALSE(Gate().Asking());
  EXPECT_EQ(Stack(), std::vector<core::GameState>{core::GameState::MainMenu})
      << "back closed the gate, not the menu beneath";
  EXPECT_TRUE(platform.OpenedLinks().empty()) << "closing opens nothing";

  platform.OpenLink("https://tinytill.example/privacy");
  Step();
  type(Gate().Answer());
  EXPECT_FALSE(Gate().Asking());
  ASSERT_EQ(platform.OpenedLinks().size(), 1u);
  EXPECT_EQ(platform.OpenedLinks()[0], "https://tinytill.example/privacy");
}

// Two wrong answers in a row, even with the gate closed and asked again between them, shut it
// for a minute of real time, paused play included; then it asks again by itself.
TEST_F(ShippedGame, TwoWrongAnswersShutTheGateForAMinute) {
  Boot();
  auto& platform = scene.platform;
  auto typeWrong = [&] {
    int n = Gate().Answer() == 100 ? 101 : 100;
    for (char digit : std::to_string(n)) Tap(kGate + "/Keypad/Key" + std::string(1, digit));
  };
  platform.OpenLink("https://tinytill.example/store/apps");
  Step();
  typeWrong();
  Tap(kGate + "/CloseButton");
  platform.OpenLink("https://tinytill.example/store/apps");
  Step();
  typeWrong();
  ASSERT_TRUE(Gate().Locked());
  EXPECT_TRUE(Shown(kGate + "/Locked/Hourglass"));
  EXPECT_FALSE(Shown(kGate + "/Keypad/Key1")) << "no keys while shut";
  float barAtStart = Get(kGate + "/Locked/Bar").GetComponent<engine::Image>()->fillAmount();

  // Shut also across closing and asking again, and while play stands still.
  Tap(kGate + "/CloseButton");
  scene.SetTimeScale(0);
  StepSeconds(30);
  platform.OpenLink("https://tinytill.example/store/apps");
  Step();
  ASSERT_TRUE(Gate().Asking());
  EXPECT_TRUE(Shown(kGate + "/Locked/Hourglass"));
  float barLater = Get(kGate + "/Locked/Bar").GetComponent<engine::Image>()->fillAmount();
  EXPECT_NEAR(barLater, 0.5f, 0.02f);
  EXPECT_LT(barLater, barAtStart);
  int answer = Gate().Answer();
  Gate().Key(answer / 100);  // pressed through the component: the keys are hidden
  EXPECT_EQ(Gate().Typed(), "") << "keys do nothing while shut";
  EXPECT_TRUE(platform.OpenedLinks().empty());

  StepSeconds(31);
  EXPECT_FALSE(Gate().Locked());
  ASSERT_TRUE(Shown(kGate + "/Keypad/Key1")) << "the keypad is back by itself";
  for (char digit : std::to_string(Gate().Answer()))
    Tap(kGate + "/Keypad/Key" + std::string(1, digit));
  EXPECT_EQ(platform.OpenedLinks().size(), 1u);
}

// Each of the ten keys types its own digit: a key that did nothing would leave every number
// holding its digit unanswerable.
TEST_F(ShippedGame, EachKeyOfTheGateTypesItsDigit) {
  Boot();
  for (int digit = 0; digit <= 9; ++digit) {
    scene.platform.OpenLink("https://tinytill.example/store/apps");
    Step();
    ASSERT_TRUE(Gate().Asking());
    Tap(kGate + "/Keypad/Key" + std::to_string(digit));
    EXPECT_EQ(Gate().Typed(), std::to_string(digit)) << "key " << digit;
    Tap(kGate + "/CloseButton");
  }
  // And a number holding a 9 (more than a quarter of them) is answered with its keys.
  for (int ask = 0; ask < 100; ++ask) {
    scene.platform.OpenLink("https://tinytill.example/store/apps");
    Step();
    if (std::to_string(Gate().Answer()).find('9') != std::string::npos) break;
    Tap(kGate + "/CloseButton");
  }
  const std::string answer = std::to_string(Gate().Answer());
  ASSERT_NE(answer.find('9'), std::string::npos);
  for (char digit : answer) Tap(kGate + "/Keypad/Key" + std::string(1, digit));
  EXPECT_EQ(scene.platform.OpenedLinks().size(), 1u) << answer;
}

// A right answer forgives the wrong one before it: a later mistake is the first again.
TEST_F(ShippedGame, ARightAnswerClearsTheWrongOneBeforeIt) {
  Boot();
  auto& platform = scene.platform;
  auto type = [&](int n) {
    for (char digit : std::to_string(n)) Tap(kGate + "/Keypad/Key" + std::string(1, digit));
  };
  auto wrong = [&] { return Gate().Answer() == 100 ? 101 : 100; };
  platform.OpenLink("https://tinytill.example/store/apps");
  Step();
  type(wrong());
  type(Gate().Answer());
  ASSERT_EQ(platform.OpenedLinks().size(), 1u);
  platform.OpenLink("https://tinytill.example/store/apps");
  Step();
  type(wrong());
  EXPECT_FALSE(Gate().Locked()) << "wrong, right, wrong shut the gate";
  EXPECT_TRUE(Gate().Asking());
}

// The lockout is saved as the moment it ends by the device's clock: a child who starts the game
// again after each lockout does not get two fresh tries each time.
TEST(GrownUpGateLockout, OutlastsARestartOfTheGameButNotTheMinute) {
  progress::GameStats::ResetStatics();
  services::SetConfig(services::GameConfig{});
  std::int64_t wall = 1'800'000'000;
  auto start = [&](std::unique_ptr<engine::SettingsStore> settings) {
    auto run = std::make_unique<engine::Scene>();
    run->settings = std::move(settings);
    run->platform.SetWallClock([&] { return wall; });
    run->platform.ForceReachability(engine::Platform::Reach::Offline);
    run->resources.SetDataDir(engine::Resources::FindDataDir());
    scene::BuildGame(*run);
    run->Frame(1.0f / 60, {});
    return run;
  };
  auto gateOf = [](engine::Scene& run) {
    run.platform.OpenLink("https://tinytill.example/store/apps");
    run.Frame(1.0f / 60, {});
    return run.FindObjectOfType<services::GrownUpGate>();
  };
  auto run = start(engine::MakeMemorySettings(
      {{"ConsentValue", std::int64_t{2}}, {"GDRPEnable", std::int64_t{1}}}));
  services::GrownUpGate* gate = gateOf(*run);
  for (int wrong = 0; wrong < 2; ++wrong) {
    const int n = gate->Answer() == 100 ? 101 : 100;
    for (char digit : std::to_string(n)) gate->Key(digit - '0');
  }
  ASSERT_TRUE(gate->Locked());
  EXPECT_EQ(run->settings->FindInt(services::kGateLockedUntilKey), wall + 60);

  struct Restart {
    const char* when;
    std::int64_t clock;
    double lockedFor;  // seconds the restarted gate stays shut
  } restarts[] = {
      {"20 s later", wall + 20, 40},
      {"with the clock set back an hour", wall - 3600, 60},
      {"61 s later", wall + 61, 0},
  };
  for (const Restart& r : restarts) {
    SCOPED_TRACE(r.when);
    auto settings = std::move(run->settings);
    run.reset();
    wall = r.clock;
    run = start(std::move(settings));
    gate = gateOf(*run);
    ASSERT_TRUE(gate->Asking());
    EXPECT_EQ(gate->Locked(), r.lockedFor > 0);
    if (r.lockedFor == 0) continue;
    for (int frame = 0; frame < (r.lockedFor - 1) * 60; ++frame) run->Frame(1.0f / 60, {});
    EXPECT_TRUE(gate->Locked());
    for (int frame = 0; frame < 2 * 60; ++frame) run->Frame(1.0f / 60, {});
    EXPECT_FALSE(gate->Locked());
  }
  run.reset();
  services::ResetConfig();
  progress::GameStats::ResetStatics();
}

// A child tapping anywhere, or only on the keys, until the gate closes, shuts or lets the
// link out: over 10,000 seeded tries of each, how often does it let the link out?
TEST(GrownUpGateChance, RandomTapsPassFarLessThanOnceInAHundred) {
  progress::GameStats::ResetStatics();
  services::SetConfig(services::GameConfig{});
  engine::Scene scene;
  scene::BuildGrownUpGate(scene);
  scene.Frame(1.0f / 60, {});
  auto* gate = scene.FindObjectOfType<services::GrownUpGate>();
  ASSERT_NE(gate, nullptr);
  std::vector<engine::Vec2> keys;
  for (int d = 0; d < 10; ++d) {
    engine::GameObject* key = scene.FindPath(kGate + "/Keypad/Key" + std::to_string(d));
    keys.push_back({key->position().x, key->position().y});
  }

  constexpr int kTries = 10000;
  for (bool keysOnly : {false, true}) {
    int passed = 0, taps = 0;
    for (int seed = 1; seed <= kTries; ++seed) {
      scene.random.Seed(seed);
      std::mt19937 finger(seed);
      if (gate->Locked()) scene.Frame(static_cast<float>(services::GrownUpGate::kLockSeconds), {});
      std::size_t opened = scene.platform.OpenedLinks().size();
      scene.platform.OpenLink("https://tinytill.example/store/apps");
      // 500 taps at most: far more than any try needs (it closes or shuts long before).
      for (int tap = 0; tap < 500 && gate->Asking() && !gate->Locked(); ++tap, ++taps) {
        engine::Vec2 world = keysOnly ? keys[finger() % 10]
                                      : engine::Vec2{static_cast<float>(finger() % 1280),
                                                     static_cast<float>(finger() % 720)};
        engine::Vec2 at = scene.WorldToScreen(world);
        using T = engine::backend::InputEvent::Type;
        scene.Frame(1.0f / 60, {{T::PointerDown, at.x, at.y}, {T::PointerUp, at.x, at.y}});
      }
      if (scene.platform.OpenedLinks().size() > opened) ++passed;
      gate->Close();
    }
    std::cout << (keysOnly ? "taps on the keys only: " : "taps anywhere: ") << passed << " of "
              << kTries << " tries let the link out (" << taps << " taps)\n";
    EXPECT_LE(passed * 100, kTries) << (keysOnly ? "keys only" : "anywhere");
    EXPECT_GT(taps, kTries) << "the taps reached the gate";
  }
  progress::GameStats::ResetStatics();
}

TEST_F(ShippedGame, TheGateCanBeSwitchedOff) {
  services::GameConfig config;
  config.grownUpGate = false;
  services::SetConfig(config);
  Boot();
  scene.platform.OpenLink("https://tinytill.example/store/apps");
  EXPECT_EQ(scene.platform.OpenedLinks().size(), 1u);
}

TEST(NumberInWords, ReadsLikeAGrownUpWouldWriteIt) {
  struct Case {
    int n;
    const char* words;
  } cases[] = {{21, "twenty-one"},
               {47, "forty-seven"},
               {90, "ninety"},
               {13, "thirteen"},
               {300, "three hundred"},
               {405, "four hundred and five"},
               {712, "seven hundred and twelve"},
               {999, "nine hundred and ninety-nine"}};
  for (const Case& c : cases) {
    EXPECT_EQ(services::NumberInWords(c.n), c.words);
    EXPECT_EQ(services::NumberFromWords(c.words), c.n);
  }
  EXPECT_EQ(services::NumberFromWords("seven hundred twelve"), -1);
}

}  // namespace
