// The house ads and the grown-ups gate, with the game as it ships (ads on, gate on).
#include <string>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_fixture.h"
#include "screens/target.h"
#include "services/ad_service.h"
#include "services/game_config.h"
#include "services/grown_up_gate.h"
#include "services/house_ad_player.h"

namespace {

class ShippedGame : public testing_game::GameFixture {
 protected:
  // The base set-up runs first so that the config and settings written here are the ones that
  // stand. Tests call Boot themselves, which leaves them room to put another config in place
  // before the game starts.
  void SetUp() override {
    GameFixture::SetUp();
    services::SetConfig(services::GameConfig{});  // as shipped: ads and gate on
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
  }
  services::HouseAdPlayer& Ads() { return *services::HouseAdPlayer::Instance(); }
  // The search result is dereferenced unchecked, so call this only once Boot has put the gate in
  // the scene.
  services::GrownUpGate& Gate() { return *scene.FindObjectOfType<services::GrownUpGate>(); }
  // The category and level are set before the menus are pushed, so the screens open with them in
  // place. Levels count from 0 here. The target screen goes on top of the till, and it is the one
  // that carries the ad offer.
  void StartLevelOne() {
    gm().currentCategory = 1;
    gm().currentLevel = 0;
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

  // By now about 94 seconds have passed since the start (61 + 3.2 + 30), so the first-minute rule
  // no longer applies and only the gap since the last ad can hold this one back.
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
  // Six seconds is the time that earns the coins further down, so an ad still running unseen after
  // the close would have paid by now.
  StepSeconds(6);
  EXPECT_EQ(gm().coins, coins);
  // The saved amount is compared as well as the one in play, since either could change without the
  // other.
  EXPECT_EQ(scene.settings->GetInt("Coins"), coins);
  EXPECT_TRUE(Shown("Canvas/Target/panelAd"));

  // Watched to the end: 15 coins, saved at once, and the offer goes.
  Tap("Canvas/Target/panelAd");
  StepSeconds(6);
  // The coins are checked before the collect button is tapped: reaching the end is what pays, and
  // the button only closes the ad.
  EXPECT_EQ(gm().coins, coins + 15);
  EXPECT_EQ(scene.settings->GetInt("Coins"), coins + 15);
  EXPECT_FALSE(Shown("Canvas/Target/panelAd"));
  ASSERT_TRUE(Shown("AdCanvas/HouseRewarded/CollectButton"));
  Tap("AdCanvas/HouseRewarded/CollectButton");
  EXPECT_FALSE(Shown("AdCanvas/HouseRewarded"));
}

TEST_F(ShippedGame, AdsSwitchedOffShowNothingAndPayNothing) {
  services::GameConfig config;
  config.adsEnabled = false;
  services::SetConfig(config);
  Boot();
  EXPECT_EQ(Find("AdCanvas"), nullptr);
  bool paid = false;
  // The wait that follows is longer than the six seconds a rewarded ad needs to pay, so a late
  // callback would still be caught.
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
      // A prefix test on the path. Objects above the root, such as Canvas itself, fail it but
      // still return true, so that the walk is not ended before it gets to the screen.
      if (o.Path().rfind(root, 0) != 0) return true;
      // An object with both the film and the words counts twice, so the total only tells none from
      // some, which is all the caller asks.
      if (auto* image = o.GetComponent<engine::Image>(); image && image->glyph == "🎬") ++offers;
      if (auto* text = o.GetComponent<engine::Text>();
          text && text->text.find("video") != std::string::npos)
        ++offers;
      return true;
    });
    return offers;
  }
};

// The test runs once with ads and once without. The run with ads shows that OffersShown really
// finds an offer on each of these screens; otherwise a zero in the other run would mean little.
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
  gm().currentCategory = 1;
  gm().currentLevel = 3;
  menus().PushMenu(core::GameState::GamePlay);
  Step(2);
  for (const auto& [state, root] : screens) {
    SCOPED_TRACE(root);
    menus().PushMenu(state);
    Step(2);
    ASSERT_TRUE(Shown(std::string("Canvas/") + root));
    // Compares two truths, so it fails both for an offer left in without ads and for one missing
    // with them.
    EXPECT_EQ(OffersShown(std::string("Canvas/") + root) > 0, ads);
    // Takes the screen off again so that the next one opens over the till and not over this one.
    menus().PopMenu();
    Step();
  }
}

INSTANTIATE_TEST_SUITE_P(AdsOnAndOff, AdOffersTest, ::testing::Bool());

TEST_F(ShippedGame, TheGrownUpsGateLetsALinkOutOnlyForTheRightAnswer) {
  Boot();
  auto& platform = scene.platform;
  platform.OpenLink("https://tinytill.example/privacy");
  Step();
  ASSERT_TRUE(Gate().Asking());
  EXPECT_TRUE(platform.OpenedLinks().empty());

  // Looks for the first choice that is not the answer, because the place of the right one is not
  // assumed.
  int wrong = 0;
  while (Gate().ChoiceValue(wrong) == Gate().Answer()) ++wrong;
  Tap("GateCanvas/GrownUpGate/Choice" + std::to_string(wrong));
  EXPECT_FALSE(Gate().Asking());
  EXPECT_TRUE(platform.OpenedLinks().empty()) << "a wrong answer opens nothing";

  // The wrong answer closed the gate and dropped the request, so the link has to be asked for
  // afresh; the same goes after the close button.
  platform.OpenLink("https://tinytill.example/privacy");
  Step();
  Tap("GateCanvas/GrownUpGate/CloseButton");
  EXPECT_TRUE(platform.OpenedLinks().empty()) << "closing opens nothing";

  platform.OpenLink("https://tinytill.example/privacy");
  Step();
  int right = 0;
  while (Gate().ChoiceValue(right) != Gate().Answer()) ++right;
  Tap("GateCanvas/GrownUpGate/Choice" + std::to_string(right));
  // Exactly one link after three requests: the two that were turned down are not kept and let out
  // along with this one.
  ASSERT_EQ(platform.OpenedLinks().size(), 1u);
  EXPECT_EQ(platform.OpenedLinks()[0], "https://tinytill.example/privacy");
}

TEST_F(ShippedGame, TheGateCanBeSwitchedOff) {
  services::GameConfig config;
  config.grownUpGate = false;
  services::SetConfig(config);
  Boot();
  scene.platform.OpenLink("https://tinytill.example/store/apps");
  // No Step comes before this check: with the gate off the link goes out within the call itself.
  EXPECT_EQ(scene.platform.OpenedLinks().size(), 1u);
}

TEST(NumberInWords, ReadsLikeAGrownUpWouldWriteIt) {
  struct Case {
    int n;
    const char* words;
  } cases[] = {{21, "twenty-one"}, {47, "forty-seven"}, {90, "ninety"}, {13, "thirteen"}};
  // The cases cover a hyphenated pair, a round ten with nothing after it, and a teen, which is a
  // word of its own.
  for (const Case& c : cases) EXPECT_EQ(services::NumberInWords(c.n), c.words);
}

}  // namespace
