// The store and the pop-ups around spending coins, driven through their buttons in the booted
// game.
#include <string>

#include "core/sound_manager.h"
#include "economy_fixture.h"
#include "motion/tween.h"
#include "screens/insufficient_powerups.h"
#include "screens/purchase_rules.h"
#include "screens/store.h"
#include "shopping/shopping.h"

namespace testing_game {
namespace {

using core::GameState;

const std::string kBox = "Canvas/Store/dialogueBox/";

class StoreTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    BootPlayable();
  }
  screens::Store& TheStore() { return Live<screens::Store>(GameState::Store); }
  int ShownPage() {
    int shown = -1;
    for (int i = 0; i < 3; ++i)
      if (Shown(kBox + "Tab" + std::to_string(i))) shown = shown == -1 ? i : 99;
    return shown;
  }
  void TapTab(int page) { Tap(kBox + "TabButton" + std::to_string(page)); }
};

struct Item {
  int powerUp;
  int page;
  const char* button;  // below the page
  int price;
  int core::GameManager::*stock;
  const char* savedKey;
  GameState announced;  // on top after buying: the store itself, or the purchase pop-up
};

const Item kItems[] = {
    {screens::kBag, 1, "BuyBagButtonCard/BuyBagButton", 2, &core::GameManager::bags, "Bags",
     GameState::Store},
    {screens::kCandy, 1, "BuyCandyButtonCard/BuyCandyButton", 100, &core::GameManager::candies,
     "Candies", GameState::Store},
    {screens::kIcecream, 1, "BuyIcecreamButtonCard/BuyIcecreamButton", 200,
     &core::GameManager::icecreams, "Icecreams", GameState::Store},
    {screens::kCardReader, 2, "cardReaderCard/cardReaderBuy", 2000, &core::GameManager::cardReader,
     "CardReader", GameState::PurchaseSuccessfulPopup},
    {screens::kBarcodeReader, 2, "barcodeReaderCard/barcodeReaderBuy", 6000,
     &core::GameManager::barcodeReader, "BarcodeReader", GameState::PurchaseSuccessfulPopup},
};

// One coin short changes nothing and says so; exactly the price buys and leaves nothing. Both
// are saved at once.
TEST_F(StoreTest, ExactlyThePriceBuysAndOneCoinLessIsRefused) {
  gm().level = 40;  // every machine unlocked
  for (const Item& item : kItems) {
    SCOPED_TRACE(item.button);
    gm().*item.stock = 0;
    Push(GameState::Store);
    TapTab(item.page);
    const std::string button = kBox + "Tab" + std::to_string(item.page) + "/" + item.button;

    gm().coins = item.price - 1;
    Tap(button);
    ASSERT_EQ(Top(), GameState::InsufficientCoinsPopup);
    EXPECT_EQ(core::SoundManager::Instance()->oneshot->lastOneShot(), "bonk");
    EXPECT_EQ(gm().coins, item.price - 1);
    EXPECT_EQ(gm().*item.stock, 0);
    EXPECT_EQ(Saved("Coins"), item.price - 1);
    Tap("Canvas/InsufficientCoins/Card/CloseButton");
    ASSERT_EQ(Top(), GameState::Store);

    gm().coins = item.price;
    Tap(button);
    EXPECT_EQ(gm().coins, 0);
    EXPECT_EQ(gm().*item.stock, 1);
    EXPECT_EQ(Saved("Coins"), 0);
    EXPECT_EQ(Saved(item.savedKey), 1);
    ASSERT_EQ(Top(), item.announced);
    if (item.announced == GameState::PurchaseSuccessfulPopup) {
      // The machine is the player's now: its button stays off while this store lives.
      EXPECT_FALSE(Get(button).GetComponent<engine::Button>()->interactable);
      // The pop-up shows what was bought, and only that.
      Step();
      const bool card = item.powerUp == screens::kCardReader;
      EXPECT_EQ(Shown("Canvas/PurchaseSuccessful/Card/CardReader"), card);
      EXPECT_EQ(Shown("Canvas/PurchaseSuccessful/Card/BarcodeReader"), !card);
      Tap("Canvas/PurchaseSuccessful/Card/CloseButton");
    }
    Tap(kBox + "CloseButton");
    ASSERT_EQ(Top(), GameState::MainMenu);
  }
}

// A machine the player has is never charged again, whatever the balance.
TEST_F(StoreTest, AnOwnedMachineIsAnnouncedAndNotCharged) {
  struct Case {
    int powerUp;
    int coins;
  } cases[] = {{screens::kCardReader, 5},
               {screens::kCardReader, 9000},
               {screens::kBarcodeReader, 5},
               {screens::kBarcodeReader, 9000}};
  gm().cardReader = 1;
  gm().barcodeReader = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.powerUp * 100000 + c.coins);
    gm().coins = c.coins;
    Push(GameState::Store);
    TheStore().BuyPowerUpButtonCallBack(c.powerUp);
    EXPECT_EQ(Top(), GameState::PurchaseSuccessfulPopup);
    EXPECT_EQ(gm().coins, c.coins);
    EXPECT_EQ(Saved("Coins"), c.coins);
    menus().PopMenu();
    menus().PopMenu();
    Step();
  }
}

// The machines' covers come off at levels 20 and 40, and while on they take the finger.
TEST_F(StoreTest, MachineLocksFollowTheLevelAndBlockTheirButtons) {
  struct Case {
    int level;
    bool cardLocked;
    bool barcodeLocked;
  } cases[] = {{19, true, true}, {20, false, true}, {39, false, true}, {40, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    gm().level = c.level;
    gm().coins = 10000;
    Push(GameState::Store);
    TapTab(2);
    EXPECT_EQ(Shown(kBox + "Tab2/cardReaderCard/cardReaderLock"), c.cardLocked);
    EXPECT_EQ(Shown(kBox + "Tab2/barcodeReaderCard/barcodeReaderLock"), c.barcodeLocked);
    if (c.barcodeLocked) {
      Tap(kBox + "Tab2/barcodeReaderCard/barcodeReaderBuy");
      EXPECT_EQ(gm().barcodeReader, 0);
      EXPECT_EQ(gm().coins, 10000);
      EXPECT_EQ(Top(), GameState::Store);
    }
    if (c.cardLocked) {
      Tap(kBox + "Tab2/cardReaderCard/cardReaderBuy");
      EXPECT_EQ(gm().cardReader, 0);
      EXPECT_EQ(gm().coins, 10000);
    }
    Tap(kBox + "CloseButton");
  }
}

TEST_F(StoreTest, TabsShowOnePageAndItsCounts) {
  gm().bags = 7;
  gm().candies = 3;
  gm().icecreams = 4;
  Push(GameState::Store);
  EXPECT_EQ(ShownPage(), 0);
  int clicks = audio.Count("button_Click");
  TapTab(1);
  EXPECT_EQ(ShownPage(), 1);
  EXPECT_EQ(audio.Count("button_Click"), clicks + 1);
  EXPECT_EQ(TextAt(kBox + "Tab1/BuyBagButtonCard/uiBagCountText"), "7");
  EXPECT_EQ(TextAt(kBox + "Tab1/BuyCandyButtonCard/uiCandyCountText"), "3");
  EXPECT_EQ(TextAt(kBox + "Tab1/BuyIcecreamButtonCard/uiIcecreamCountText"), "4");
  TapTab(2);
  EXPECT_EQ(ShownPage(), 2);
  TapTab(0);
  EXPECT_EQ(ShownPage(), 0);
  // A page the store does not have shows nothing rather than reading past its pages.
  TheStore().TabSwitch(3);
  EXPECT_EQ(ShownPage(), -1);
  EXPECT_TRUE(scene.log.ContainsError("Store TabSwitch: no page 3"));
}

TEST_F(StoreTest, ClosingAsksForAnInterstitialThenReturns) {
  Push(GameState::Store);
  int clicks = audio.Count("button_Click");
  Tap(kBox + "CloseButton");
  EXPECT_EQ(ads->interstitials, 1);
  EXPECT_EQ(audio.Count("button_Click"), clicks + 1);
  EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
}

// Bought over the Target screen, the till beneath shows the purchase at once, before its own
// every-frame refresh.
TEST_F(StoreTest, PurchasesOverTheTargetScreenRefreshTheTill) {
  gm().level = 40;
  gm().coins = 2100;
  gm().candies = 0;
  OpenTargetOver(3);
  Tap("Canvas/Target/StoreButton");
  ASSERT_EQ(Top(), GameState::Store);
  checkout::GamePlay& till = Till();
  ASSERT_TRUE(till.uiCandyCountText && till.cardLock && till.cardMachine);

  TheStore().BuyPowerUpButtonCallBack(screens::kCandy);
  EXPECT_EQ(till.uiCandyCountText->text, "1");
  ASSERT_TRUE(till.cardLock->activeSelf());
  TheStore().BuyPowerUpButtonCallBack(screens::kCardReader);
  EXPECT_FALSE(till.cardLock->activeSelf());
  EXPECT_TRUE(till.cardMachine->activeSelf());
  EXPECT_EQ(Top(), GameState::PurchaseSuccessfulPopup);
}

// Over a shopping level the shop screen's counters follow at once too; it has no machines.
TEST_F(StoreTest, PurchasesOverTheTargetScreenRefreshTheShop) {
  gm().coins = 100;
  gm().candies = 0;
  gm().ChooseCategory(2);
  gm().ChooseLevel(62);
  Push(GameState::Shopping);
  Push(GameState::TargetScreen);
  Tap("Canvas/Target/StoreButton");
  ASSERT_EQ(Top(), GameState::Store);
  auto& shop = Live<shopping::Shopping>(GameState::Shopping);
  ASSERT_TRUE(shop.uiCandyCountText);

  TheStore().BuyPowerUpButtonCallBack(screens::kCandy);
  EXPECT_EQ(shop.uiCandyCountText->text, "1");
  EXPECT_FALSE(scene.log.ContainsError("store refresh"));
}

struct Opening {
  const char* name;
  GameState over;  // what the store is opened over
  bool upgrades;   // through the main menu's upgrades button rather than its store button
  int page;
  bool slides;
  int clicks;  // the opening button's own, plus one for a page switch
};

void PrintTo(const Opening& o, std::ostream* os) {
  *os << o.name;
}

class StoreOpeningTest : public StoreTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(StoreOpeningTest, OpensOnTheRightPage) {
  const Opening& o = GetParam();
  std::string opener;
  switch (o.over) {
    case GameState::MainMenu:
      opener = o.upgrades ? "Canvas/MainMenu/UpgradesButton" : "Canvas/MainMenu/StoreButton";
      break;
    case GameState::CardLock:
      Push(GameState::GamePlay);
      Push(GameState::CardLock);
      opener = "Canvas/CardLocked/Card/OpenStoreButton";
      break;
    case GameState::ScannerLock:
      Push(GameState::GamePlay);
      Push(GameState::ScannerLock);
      opener = "Canvas/ScannerLocked/Card/OpenStoreButton";
      break;
    default:
      OpenTargetOver(3);
      opener = "Canvas/Target/StoreButton";
      break;
  }
  int clicks = audio.Count("button_Click");
  Tap(opener);
  Step(2);
  ASSERT_EQ(Top(), GameState::Store);
  EXPECT_EQ(gm().PreviousState(), o.over);
  EXPECT_EQ(ShownPage(), o.page);
  EXPECT_EQ(audio.Count("button_Click"), clicks + o.clicks);
  EXPECT_EQ(Get("Canvas/Store/dialogueBox").GetComponent<motion::MoveTween>()->enabled(), o.slides);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Get("Canvas/Store/dialogueBox").localPosition.y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    From, StoreOpeningTest,
    ::testing::Values(Opening{"MainMenuStore", GameState::MainMenu, false, 0, true, 1},
                      Opening{"MainMenuUpgrades", GameState::MainMenu, true, 2, true, 2},
                      Opening{"CardLock", GameState::CardLock, false, 2, false, 1},
                      Opening{"ScannerLock", GameState::ScannerLock, false, 2, false, 1},
                      Opening{"Target", GameState::TargetScreen, false, 0, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Sold on the spot over the save-me pop-up: only candies and ice creams, saved, and its own
// counts follow.
TEST_F(StoreTest, InsufficientPowerupsSellsCandiesAndIceCreams) {
  const std::string card = "Canvas/InsufficientPowerups/Card/";
  struct Case {
    const char* button;  // empty: a number the pop-up does not sell
    int powerUp;
    int coins;
    int candies, icecreams, coinsAfter;
    GameState top;
  } cases[] = {
      {"BuyCandyButton", screens::kCandy, 100, 1, 0, 0, GameState::InsufficientPowerupsPopup},
      {"BuyIcecreamButton", screens::kIcecream, 250, 0, 1, 50,
       GameState::InsufficientPowerupsPopup},
      {"BuyIcecreamButton", screens::kIcecream, 199, 0, 0, 199, GameState::InsufficientCoinsPopup},
      {"", screens::kBag, 500, 0, 0, 500, GameState::InsufficientPowerupsPopup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.powerUp);
    gm().candies = 0;
    gm().icecreams = 0;
    gm().coins = c.coins;
    Push(GameState::InsufficientPowerupsPopup);
    EXPECT_EQ(TextAt(card + "BuyCandyButtonTile/uiCandyCountText"), "0");
    if (*c.button != 0)
      Tap(card + c.button);
    else
      Live<screens::InsufficientPowerups>(GameState::InsufficientPowerupsPopup)
          .BuyPowerUpButtonCallBack(c.powerUp);
    EXPECT_EQ(gm().candies, c.candies);
    EXPECT_EQ(gm().icecreams, c.icecreams);
    EXPECT_EQ(gm().coins, c.coinsAfter);
    EXPECT_EQ(gm().bags, 7);
    EXPECT_EQ(Saved("Coins"), c.coinsAfter);
    EXPECT_EQ(Top(), c.top);
    EXPECT_EQ(TextAt(card + "BuyCandyButtonTile/uiCandyCountText"), std::to_string(c.candies));
    EXPECT_EQ(TextAt(card + "BuyIcecreamButtonTile/uiIcecreamCountText"),
              std::to_string(c.icecreams));
    while (Top() != GameState::MainMenu) menus().PopMenu();
    Step();
  }
}

// Free coins: the click, the named callback 0.15 s later, the video, and coins only for a
// video watched to the end; then Close goes back where it came from.
TEST_F(StoreTest, FreeCoinsComeFromAWatchedVideo) {
  struct Case {
    GameState state;
    const char* button;
    const char* callback;
    const char* close;  // empty: closed by the test
  } cases[] = {
      {GameState::Store, "Canvas/Store/dialogueBox/Tab0/FreeCoinsButton", "AdsDelayCallbackReward",
       "Canvas/Store/dialogueBox/CloseButton"},
      {GameState::InsufficientCoinsPopup, "Canvas/InsufficientCoins/Card/FreeCoinsButton",
       "AdsDelayCallback", "Canvas/InsufficientCoins/Card/CloseButton"},
      {GameState::InsufficientBagsPopup, "Canvas/InsufficientBags/Card/FreeCoinsButton",
       "AdsDelayCallback", "Canvas/InsufficientBags/Card/CloseButton"},
      {GameState::InsufficientPowerupsPopup, "Canvas/InsufficientPowerups/Card/FreeCoinsButton",
       "AdsDelayCallback", "Canvas/InsufficientPowerups/Card/CloseButton"},
      {GameState::MachineUnlockPopup, "Canvas/MachineUnlock/Card/FreeCoinButton",
       "AdsDelayCallback", "Canvas/MachineUnlock/Card/BuyLaterButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    gm().coins = 40;
    ads->rewarded = 0;
    ads->reward = nullptr;
    Push(c.state);
    int clicks = audio.Count("button_Click");
    Tap(c.button);
    EXPECT_EQ(audio.Count("button_Click"), clicks + 1);
    EXPECT_TRUE(Live<core::BaseMenu>(c.state).IsInvoking(c.callback));
    StepSeconds(0.1);
    EXPECT_EQ(ads->rewarded, 0);
    StepSeconds(0.1);
    ASSERT_EQ(ads->rewarded, 1);
    EXPECT_EQ(gm().coins, 40);  // nothing before the video is watched
    ads->reward();
    EXPECT_EQ(gm().coins, 55);
    EXPECT_EQ(Saved("Coins"), 55);
    Tap(c.close);
    EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
  }
}

}  // namespace
}  // namespace testing_game
