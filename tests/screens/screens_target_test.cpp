// The Target screen over the till: its counters and bag warning, Play handing one bag per
// customer to the level beneath, Home, the purchases and the machine offer.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "checkout/customer.h"
#include "checkout/game_play.h"
#include "core/sound_manager.h"
#include "engine/ui/text.h"
#include "game_fixture.h"
#include "motion/tween.h"
#include "screens/target.h"
#include "services/ad_service.h"
#include "services/consent.h"
#include "shopping/customer_shopping.h"
#include "shopping/shopping.h"

namespace testing_game {
namespace {

using core::GameState;

// Drives the Target screen by taps, with a till or shop level waiting beneath it, and checks the
// screen stack, the texts shown, the shared stock in gm() and what the settings store has saved.
// Most tests set the stock, open a level row through StartLevel, tap a button under kTarget and
// read the results. The screen copies the stock into its texts as frames run, so a change made
// while it is open needs a Step before it can be read back. Delayed effects, such as the first
// customer or a video, need StepSeconds.
const std::string kTarget = "Canvas/Target";

// Pays every rewarded ad at once, as a video watched to its end.
class PayingAds : public services::AdService {
 public:
  explicit PayingAds(int* asked) : asked_(asked) {}
  void ShowInterstitialAd() override {}
  void ShowRewardedAd(std::function<void()> onRewarded) override {
    // Counted apart from the payment, so a test can tell a video that was asked for from coins
    // that arrived.
    ++*asked_;
    onRewarded();
  }

 private:
  // Points at a counter owned by the test, because Install takes ownership of this object and the
  // test keeps no handle to it.
  int* asked_;
};

class TargetTest : public GameFixture {
 protected:
  // The saved consent values and the ad offers must be in place before Boot, which starts the game
  // from them. The ad service is cleared after Boot, so that nothing set up while starting stays
  // installed.
  void SetUp() override {
    GameFixture::SetUp();
    services::Consent::ResetFirstRun();
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    WithAdOffers();
    Boot();
    services::AdService::Install(nullptr);  // no video ready unless a test brings one
  }
  // The ad service is reached through a static, so one installed by a test would otherwise carry
  // over into the next.
  void TearDown() override {
    services::AdService::Install(nullptr);
    GameFixture::TearDown();
  }
  // As the level selection starts a level: the till or the shop, then this screen over it.
  void StartLevel(int row) { OpenLevel(row); }
  // Null when no till is live, as on a shopping row, so callers check it before use.
  checkout::GamePlay* Till() {
    engine::GameObject* live = menus().LiveScreen(GameState::GamePlay);
    return live != nullptr ? live->GetComponent<checkout::GamePlay>() : nullptr;
  }
  std::string TextAt(const std::string& path) {
    return Get(path).GetComponent<engine::Text>()->text;
  }
  // Reads both signs of the warning: the tween pulsing the bag icon and the highlighter. If they
  // disagree, the test fails here and the result is false.
  bool BagWarning() {
    bool pulse = Get(kTarget + "/bags").GetComponent<motion::ScaleTween>()->enabled();
    bool mark = Shown(kTarget + "/highlighter");
    EXPECT_EQ(pulse, mark) << "the pulse and the highlighter go together";
    return pulse && mark;
  }
  GameState Top() { return Stack().back(); }
};

// One opening of the screen: the row and bags going in, then the texts and warning expected. Rows
// count from zero and the label from one, so row 10 reads "Level : 11".
struct CounterCase {
  int row;
  int bags;
  std::string level;
  std::string customers;
  bool warning;
};
// GoogleTest finds this by argument lookup and uses it to describe a failing case, in place of the
// struct's raw bytes.
void PrintTo(const CounterCase& c, std::ostream* os) {
  *os << "row " << c.row << ", " << c.bags << " bags";
}

class TargetCountersTest : public TargetTest, public ::testing::WithParamInterface<CounterCase> {};

// Rows 10 and 20 have 3 and 4 customers, shopping row 60 one.
TEST_P(TargetCountersTest, ShowsLevelCustomersStockAndWarnsOnlyWhenBagsAreTooFew) {
  const CounterCase& c = GetParam();
  gm().bags = c.bags;
  gm().coins = 321;
  gm().candies = 4;
  gm().icecreams = 5;
  gm().cardReader = gm().barcodeReader = 1;  // no machine offer in the way
  StartLevel(c.row);
  EXPECT_EQ(TextAt(kTarget + "/level"), c.level);
  EXPECT_EQ(TextAt(kTarget + "/customers"), c.customers);
  EXPECT_EQ(TextAt(kTarget + "/bagCount"), std::to_string(c.bags));
  EXPECT_EQ(TextAt(kTarget + "/totalCoins"), "321");
  EXPECT_EQ(TextAt(kTarget + "/candyCount"), "4");
  EXPECT_EQ(TextAt(kTarget + "/icecreamCount"), "5");
  EXPECT_EQ(BagWarning(), c.warning);
}

// Row 10 brackets the limit: 2 bags for 3 customers warn, 3 bags do not. Rows 60 and 79 check the
// same rule for shoppers, each one bag short.
INSTANTIATE_TEST_SUITE_P(Rows, TargetCountersTest,
                         ::testing::Values(CounterCase{10, 2, "Level : 11", "Customers : 3", true},
                                           CounterCase{10, 3, "Level : 11", "Customers : 3", false},
                                           CounterCase{20, 9, "Level : 21", "Customers : 4", false},
                                           CounterCase{60, 0, "Level : 61", "Customers : 1", true},
                                           CounterCase{79, 1, "Level : 80", "Customers : 2",
                                                       true}));

TEST_F(TargetTest, CountersAndWarningFollowTheStockEveryFrame) {
  gm().bags = 1;
  StartLevel(10);
  EXPECT_TRUE(BagWarning());
  // A reward or a purchase in a pop-up over this screen.
  gm().bags = 3;
  gm().coins = 77;
  // The stock was changed without telling the screen, so this one frame has to pick it up from
  // gm().
  Step(1);
  EXPECT_FALSE(BagWarning());
  EXPECT_EQ(TextAt(kTarget + "/bagCount"), "3");
  EXPECT_EQ(TextAt(kTarget + "/totalCoins"), "77");
}

TEST_F(TargetTest, PlayWithTooFewBagsShowsTheShortageAndStartsNothing) {
  gm().bags = 2;
  StartLevel(10);
  Tap(kTarget + "/PlayButton");
  EXPECT_EQ(Top(), GameState::InsufficientBagsPopup);
  EXPECT_EQ(gm().bags, 2);
  ASSERT_NE(Till(), nullptr);
  // A refused Play takes no bag and serves nobody: all three customers of the row are still to
  // come.
  EXPECT_EQ(Till()->CustomersLeft(), 3);
  Step(2);
  EXPECT_TRUE(Shown(kTarget)) << "the Target screen waits under the shortage pop-up";
}

TEST_F(TargetTest, PlayWithEnoughBagsTakesOneEachAndStartsTheLevelBeneath) {
  gm().bags = 3;  // exactly the three customers of row 10
  StartLevel(10);
  // Stopped on purpose, so that the scale of 1 checked after the tap can only come from Play.
  scene.SetTimeScale(0);
  checkout::GamePlay* till = Till();
  ASSERT_NE(till, nullptr);
  checkout::Customer* queue = checkout::Customer::Instance();
  ASSERT_NE(queue, nullptr);
  ASSERT_GT(queue->gameObject().ChildCount(), 0);
  // Held from before the tap, so the later checks follow this same customer. It must be inactive
  // now, or its appearance would prove nothing.
  engine::GameObject& first = *queue->gameObject().Child(0);
  ASSERT_FALSE(first.activeSelf());
  Tap(kTarget + "/PlayButton");
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::LevelSelection,
                                             GameState::GamePlay}));
  EXPECT_EQ(gm().bags, 0);
  EXPECT_FLOAT_EQ(scene.timeScale(), 1.0f);
  EXPECT_EQ(Till(), till) << "the same level goes on";
  // The first customer comes a second later.
  StepSeconds(0.9);
  EXPECT_FALSE(first.activeSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_FALSE(Shown(kTarget));
}

TEST_F(TargetTest, PlayOnAShoppingLevelStartsTheShopBeneath) {
  gm().bags = 5;
  StartLevel(75);  // two shoppers
  engine::GameObject* live = menus().LiveScreen(GameState::Shopping);
  ASSERT_NE(live, nullptr);
  auto* shop = live->GetComponent<shopping::Shopping>();
  ASSERT_FALSE(shop->customer.empty());
  engine::GameObject& first = shop->customer[0]->gameObject();
  ASSERT_FALSE(first.activeSelf());
  Tap(kTarget + "/PlayButton");
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::LevelSelection,
                                             GameState::Shopping}));
  // One bag for each of the two shoppers: 5 - 2 = 3.
  EXPECT_EQ(gm().bags, 3);
  StepSeconds(1.1);
  EXPECT_TRUE(first.activeSelf());
}

TEST_F(TargetTest, PlayWithNoPlayScreenBeneathReportsItAndChangesNothing) {
  gm().bags = 5;
  gm().ChooseLevel(10);
  // A level is chosen but neither a till nor a shop is on the stack, so Play has nothing to start.
  // It must log the error before taking any bag.
  menus().PushMenu(GameState::TargetScreen);  // straight over the main menu
  Step(2);
  Tap(kTarget + "/PlayButton");
  EXPECT_TRUE(scene.log.ContainsError("TargetScreen Play"));
  EXPECT_EQ(gm().bags, 5);
  EXPECT_EQ(Top(), GameState::TargetScreen);
}

TEST_F(TargetTest, HomeLeavesTheLevelForTheMainMenuWithItsMusic) {
  StartLevel(10);
  scene.SetTimeScale(0);
  Tap(kTarget + "/HomeButton");
  // Home pushes a second main menu on top; the level and the selection stay in the stack beneath
  // it.
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::LevelSelection,
                                             GameState::GamePlay, GameState::MainMenu}));
  EXPECT_FLOAT_EQ(scene.timeScale(), 1.0f);
  EXPECT_EQ(core::SoundManager::Instance()->BGM->clip, "mainMenuBGM");
}

// One purchase attempt. The member pointer names the counter the button should raise, so one test
// body serves all three items, and savedKey is where that counter is stored.
struct PurchaseCase {
  const char* button;
  const char* savedKey;
  int core::GameManager::*stock;
  int coins;
  bool bought;
};
void PrintTo(const PurchaseCase& c, std::ostream* os) {
  *os << c.button << " with " << c.coins << " coins";
}

class TargetPurchaseTest : public TargetTest, public ::testing::WithParamInterface<PurchaseCase> {};

// Every tap saves, bought or not: coins changed in memory reach the store either way.
TEST_P(TargetPurchaseTest, ExactlyThePriceBuysOneCoinFewerBuysNothing) {
  const PurchaseCase& c = GetParam();
  StartLevel(10);
  // Set after the level is open, so finding this amount in the store later shows that the tap
  // saved it.
  gm().coins = c.coins;
  int before = gm().*c.stock;
  Tap(kTarget + "/" + c.button);
  EXPECT_EQ(gm().*c.stock, before + (c.bought ? 1 : 0));
  EXPECT_EQ(gm().coins, c.bought ? 0 : c.coins);
  // The default of -1 is no possible count, so a key that was never written fails the check.
  EXPECT_EQ(scene.settings->GetInt("Coins", -1), gm().coins);
  EXPECT_EQ(scene.settings->GetInt(c.savedKey, -1), gm().*c.stock);
  EXPECT_EQ(Top(), c.bought ? GameState::TargetScreen : GameState::InsufficientCoinsPopup);
  Step(1);
  EXPECT_EQ(TextAt(kTarget + "/totalCoins"), std::to_string(gm().coins));
}

// Each item is tried at its exact price and one coin below: 2 for a bag, 100 for a candy, 200 for
// an ice cream.
INSTANTIATE_TEST_SUITE_P(
    Items, TargetPurchaseTest,
    ::testing::Values(
        PurchaseCase{"BuyBagButton", "Bags", &core::GameManager::bags, 2, true},
        PurchaseCase{"BuyBagButton", "Bags", &core::GameManager::bags, 1, false},
        PurchaseCase{"BuyCandyButton", "Candies", &core::GameManager::candies, 100, true},
        PurchaseCase{"BuyCandyButton", "Candies", &core::GameManager::candies, 99, false},
        PurchaseCase{"BuyIcecreamButton", "Icecreams", &core::GameManager::icecreams, 200, true},
        PurchaseCase{"BuyIcecreamButton", "Icecreams", &core::GameManager::icecreams, 199, false}));

TEST_F(TargetTest, AnItemNumberThatIsNoItemBuysNothingButStillSaves) {
  StartLevel(10);
  // Enough for any of the three items, so a lack of coins cannot be the reason nothing is bought.
  gm().coins = 5000;
  Get(kTarget).GetComponent<screens::Target>()->BuyPowerUpButtonCallBack(3);
  EXPECT_EQ(gm().coins, 5000);
  EXPECT_EQ(gm().cardReader, 0) << "machines are not sold here";
  EXPECT_EQ(scene.settings->GetInt("Coins", -1), 5000);
}

// The row opened, which machines are owned (0 or 1), and whether the offer should cover the Target
// screen.
struct OfferCase {
  int row;
  int cardReader;
  int barcodeReader;
  bool offered;
};
void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << "row " << c.row << ", card reader " << c.cardReader << ", barcode reader "
      << c.barcodeReader;
}

class TargetOfferTest : public TargetTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(TargetOfferTest, OffersTheMachineOnlyOnItsRowWhileNotOwned) {
  const OfferCase& c = GetParam();
  gm().cardReader = c.cardReader;
  gm().barcodeReader = c.barcodeReader;
  // The same for all cases, so the outcome depends only on the row and the machines owned.
  gm().level = 45;
  StartLevel(c.row);
  EXPECT_EQ(Top(), c.offered ? GameState::MachineUnlockPopup : GameState::TargetScreen);
}

// Row 20 looks only at the card reader and row 40 only at the barcode reader: owning the other
// machine changes nothing. The neighbours 19 and 41 and the later rows 80 and 100 offer none.
INSTANTIATE_TEST_SUITE_P(Rows, TargetOfferTest,
                         ::testing::Values(OfferCase{20, 0, 0, true}, OfferCase{20, 1, 0, false},
                                           OfferCase{20, 0, 1, true}, OfferCase{40, 0, 0, true},
                                           OfferCase{40, 0, 1, false}, OfferCase{19, 0, 0, false},
                                           OfferCase{41, 0, 0, false}, OfferCase{80, 0, 0, false},
                                           OfferCase{100, 0, 0, false}));

TEST_F(TargetTest, PlayAfterTheMachineOfferStartsTheSameLevelBeneath) {
  gm().bags = 10;
  gm().level = 21;
  StartLevel(20);
  ASSERT_EQ(Top(), GameState::MachineUnlockPopup);
  checkout::GamePlay* till = Till();
  menus().PopMenu();  // "later"
  Step(1);
  Tap(kTarget + "/PlayButton");
  EXPECT_EQ(Top(), GameState::GamePlay);
  EXPECT_EQ(Till(), till);
  // Read straight after Play, before anyone is served, so CustomersLeft is still the whole level:
  // 10 - 4 = 6.
  EXPECT_EQ(gm().bags, 10 - till->CustomersLeft());
}

TEST_F(TargetTest, FreeCoinsAskForTheVideoAMomentLaterAndTheRewardHidesTheOffer) {
  int asked = 0;
  services::AdService::Install(std::make_unique<PayingAds>(&asked));
  StartLevel(10);
  int coins = gm().coins;
  Tap(kTarget + "/panelAd/FreeCoinsButton");
  // The tap only schedules the request. PayingAds pays inside the call, so once the wait is over
  // the count, the coins and the saved value have all changed together.
  EXPECT_EQ(asked, 0);
  StepSeconds(0.2);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(gm().coins, coins + 15);
  EXPECT_EQ(scene.settings->GetInt("Coins", -1), coins + 15);
  EXPECT_FALSE(Shown(kTarget + "/panelAd"));
}

TEST_F(TargetTest, FreeCoinsWithNoVideoReadyPayNothing) {
  StartLevel(10);
  int coins = gm().coins;
  Tap(kTarget + "/panelAd/FreeCoinsButton");
  // Longer than the 0.2 s that is enough for a paying video above, so unchanged coins mean no
  // payment rather than a check made too early.
  StepSeconds(0.5);
  EXPECT_EQ(gm().coins, coins);
  EXPECT_TRUE(Shown(kTarget + "/panelAd"));
}

}  // namespace
}  // namespace testing_game
