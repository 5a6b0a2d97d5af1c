// The machine offer, the repair of the broken till and the lock pop-ups, in the booted game.
#include <string>

#include "core/managers.h"
#include "economy_fixture.h"
#include "scene/screens/screen_builders.h"

namespace testing_game {
namespace {

using core::GameState;

const std::string kOffer = "Canvas/MachineUnlock/Card/";
const std::string kRepair = "Canvas/MachineRepair/Card/";

class MachinesTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    BootPlayable();
  }
  bool BulbShown() { return gm().lightbulb && gm().lightbulb->activeInHierarchy(); }
};

// The Target screen of a machine row offers the machine that the unlocked levels call for.
TEST_F(MachinesTest, TheOfferFollowsTheLevel) {
  struct Case {
    int row;
    int level;
    bool card, barcode;
  } cases[] = {
      {20, 21, true, false}, {20, 39, true, false}, {40, 41, false, true}, {40, 60, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    gm().level = c.level;
    OpenTargetOver(c.row);
    ASSERT_EQ(Top(), GameState::MachineUnlockPopup);
    EXPECT_EQ(Shown(kOffer + "cardReader"), c.card);
    EXPECT_EQ(Shown(kOffer + "barcodeReader"), c.barcode);
    EXPECT_FALSE(BulbShown());
    EXPECT_TRUE(scene.log.Contains(std::to_string(c.row)));
    Tap(kOffer + "BuyLaterButton");
    EXPECT_EQ(Top(), GameState::TargetScreen);
    EXPECT_TRUE(BulbShown());
    while (Top() != GameState::MainMenu) menus().PopMenu();
    Step();
  }
}

TEST_F(MachinesTest, BelowLevelTwentyNothingIsOfferedOrSold) {
  gm().level = 19;
  gm().coins = 9000;
  OpenTargetOver(3);
  Push(GameState::MachineUnlockPopup);
  EXPECT_FALSE(Shown(kOffer + "cardReader"));
  EXPECT_FALSE(Shown(kOffer + "barcodeReader"));
  Tap(kOffer + "BuyNowButton");
  EXPECT_EQ(Top(), GameState::MachineUnlockPopup);
  EXPECT_EQ(gm().coins, 9000);
  EXPECT_EQ(gm().cardReader + gm().barcodeReader, 0);
}

// Bought: charged, owned, the offer gone, the news shown, and the till beneath the Target
// screen has its machine in place of the lock.
TEST_F(MachinesTest, BuyNowSellsTheOfferedMachine) {
  struct Case {
    int row, level, price;
    int core::GameManager::*owned;
    engine::ObjectRef checkout::GamePlay::*lock;
    engine::ObjectRef checkout::GamePlay::*machine;
  } cases[] = {
      {20, 25, 2000, &core::GameManager::cardReader, &checkout::GamePlay::cardLock,
       &checkout::GamePlay::cardMachine},
      {40, 45, 6000, &core::GameManager::barcodeReader, &checkout::GamePlay::scannerLock,
       &checkout::GamePlay::barcodeReader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    gm().level = c.level;
    gm().coins = c.price;
    OpenTargetOver(c.row);
    ASSERT_EQ(Top(), GameState::MachineUnlockPopup);
    checkout::GamePlay& till = Till();
    ASSERT_TRUE(till.*c.lock && till.*c.machine);
    ASSERT_TRUE((till.*c.lock)->activeSelf());
    Tap(kOffer + "BuyNowButton");
    EXPECT_EQ(gm().coins, 0);
    EXPECT_EQ(gm().*c.owned, 1);
    EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::GamePlay,
                                               GameState::TargetScreen,
                                               GameState::PurchaseSuccessfulPopup}));
    EXPECT_FALSE((till.*c.lock)->activeSelf());
    EXPECT_TRUE((till.*c.machine)->activeSelf());
    EXPECT_TRUE(BulbShown());
    while (Top() != GameState::MainMenu) menus().PopMenu();
    Step();
  }
}

// Too few coins, or the machine owned already: the reason is shown over the offer, which
// stays, and nothing is charged.
TEST_F(MachinesTest, BuyNowRefusalsLeaveTheOfferOpen) {
  struct Case {
    int coins;
    int owned;
    GameState shown;
  } cases[] = {{1999, 0, GameState::InsufficientCoinsPopup},
               {100, 1, GameState::PurchaseSuccessfulPopup},
               {5000, 1, GameState::PurchaseSuccessfulPopup}};
  gm().level = 25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    gm().coins = c.coins;
    gm().cardReader = c.owned;
    OpenTargetOver(3);
    Push(GameState::MachineUnlockPopup);
    Tap(kOffer + "BuyNowButton");
    EXPECT_EQ(Top(), c.shown);
    EXPECT_EQ(Stack()[Stack().size() - 2], GameState::MachineUnlockPopup);
    EXPECT_EQ(gm().coins, c.coins);
    EXPECT_EQ(gm().cardReader, c.owned);
    while (Top() != GameState::MainMenu) menus().PopMenu();
    Step();
  }
}

TEST_F(MachinesTest, GetCoinsOpensTheStoreOverTheOffer) {
  gm().level = 25;
  OpenTargetOver(20);
  Tap(kOffer + "BuyCoinsButton");
  EXPECT_EQ(Top(), GameState::Store);
  EXPECT_EQ(Stack()[Stack().size() - 2], GameState::MachineUnlockPopup);
}

// Bought in the store reached from the offer's "get coins": the till below shows the card
// reader at once, without its lock, for the level about to be played.
TEST_F(MachinesTest, AMachineBoughtThroughGetCoinsShowsAtTheTillAtOnce) {
  gm().level = 25;
  gm().coins = 2500;
  OpenTargetOver(20);
  Tap(kOffer + "BuyCoinsButton");
  Step();
  Tap("Canvas/Store/dialogueBox/TabButton2");
  Tap("Canvas/Store/dialogueBox/Tab2/cardReaderCard/cardReaderBuy");
  ASSERT_EQ(gm().cardReader, 1);
  EXPECT_TRUE(Shown("Canvas/GamePlay/cardLock")) << "nothing refreshed the till yet";
  Tap("Canvas/PurchaseSuccessful/Card/CloseButton");
  Step();
  Tap("Canvas/Store/dialogueBox/CloseButton");
  EXPECT_EQ(Top(), GameState::MachineUnlockPopup);
  EXPECT_FALSE(Shown("Canvas/GamePlay/cardLock"));
  EXPECT_TRUE(Shown("Canvas/GamePlay/cardMachine"));
  Tap(kOffer + "BuyLaterButton");
  Tap("Canvas/Target/PlayButton");
  EXPECT_FALSE(Shown("Canvas/GamePlay/cardLock"));
}

// The repair pop-up as the customer at the counter brings it: over the till, play frozen.
class RepairTest : public MachinesTest {
 protected:
  void OpenRepair(int row) {
    gm().ChooseCategory(1);
    gm().ChooseLevel(row);
    Push(GameState::GamePlay);
    menus().PushMenu(GameState::MachineRepairPopup);
    scene.SetTimeScale(0);
    Step(2);
  }
};

// The repairer wants more than the price: exactly the price is refused, one coin more repairs
// for good and play goes on.
TEST_F(RepairTest, RepairNeedsMoreThanThePrice) {
  struct Case {
    int row, price;
    int core::GameManager::*repaired;
    const char* savedKey;
  } cases[] = {{14, 500, &core::GameManager::brokenMachine, "BrokenMachine"},
               {34, 1000, &core::GameManager::brokenMachine2, "BrokenMachine2"},
               {50, 1500, &core::GameManager::brokenMachine3, "BrokenMachine3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    OpenRepair(c.row);
    EXPECT_EQ(TextAt(kRepair + "coins"), std::to_string(c.price));
    EXPECT_FALSE(BulbShown());

    gm().coins = c.price;
    Tap(kRepair + "RepairNowButton");
    ASSERT_EQ(Top(), GameState::InsufficientCoinsPopup);
    EXPECT_EQ(gm().coins, c.price);
    EXPECT_EQ(gm().*c.repaired, 0);
    EXPECT_EQ(scene.timeScale(), 0);
    Tap("Canvas/InsufficientCoins/Card/CloseButton");
    ASSERT_EQ(Top(), GameState::MachineRepairPopup);

    gm().coins = c.price + 1;
    Tap(kRepair + "RepairNowButton");
    EXPECT_EQ(gm().coins, 1);
    EXPECT_EQ(gm().*c.repaired, 1);
    EXPECT_EQ(Saved(c.savedKey), 1);
    EXPECT_EQ(Saved("Coins"), 1);
    EXPECT_EQ(scene.timeScale(), 1);
    EXPECT_EQ(Top(), GameState::GamePlay);
    EXPECT_TRUE(BulbShown());
    menus().PopMenu();
    Step();
  }
}

TEST_F(RepairTest, HomeLeavesTheMachineBroken) {
  gm().coins = 9000;
  OpenRepair(14);
  Tap(kRepair + "HomeButton");
  EXPECT_EQ(Top(), GameState::MainMenu);
  EXPECT_EQ(gm().brokenMachine, 0);
  EXPECT_EQ(gm().coins, 9000);
  EXPECT_TRUE(BulbShown());
}

TEST_F(RepairTest, GetCoinsClicksTwiceAndOpensTheStore) {
  OpenRepair(34);
  int clicks = audio.Count("button_Click");
  Tap(kRepair + "BuyCoinsButton");
  EXPECT_EQ(audio.Count("button_Click"), clicks + 2);
  EXPECT_EQ(Top(), GameState::Store);
}

// Play is frozen under the repair pop-up, so game time would never bring the video: the short
// wait runs on the real clock instead.
TEST_F(RepairTest, FreeCoinsWorkWhilePlayIsFrozen) {
  OpenRepair(50);
  gm().coins = 10;
  Tap(kRepair + "FreeCoinsButton");
  StepSeconds(0.1);
  EXPECT_EQ(ads->rewarded, 0);
  StepSeconds(0.1);
  ASSERT_EQ(ads->rewarded, 1);
  EXPECT_EQ(scene.timeScale(), 0);
  ads->reward();
  EXPECT_EQ(gm().coins, 25);
  // From the store opened over it, too.
  Tap(kRepair + "BuyCoinsButton");
  Step();
  Tap("Canvas/Store/dialogueBox/Tab0/FreeCoinsButton");
  StepSeconds(0.2);
  EXPECT_EQ(ads->rewarded, 2);
}

struct LockCase {
  const char* name;
  bool timed;
  GameState state;
  const char* root;
  const char* buy;  // the machine's buy button on the store's machines page
  int core::GameManager::*owned;
  engine::ObjectRef checkout::GamePlay::*lock;
  engine::ObjectRef checkout::GamePlay::*machine;
};

void PrintTo(const LockCase& c, std::ostream* os) {
  *os << c.name;
}

class LockPopupTest : public EconomyFixture, public ::testing::WithParamInterface<LockCase> {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    const LockCase& c = GetParam();
    if (!c.timed) {
      BootPlayable();
      return;
    }
    // The game would build the plain form; the other one is built in its place.
    BootPlayable([this, &c] {
      for (auto& [state, build] : menus().pendingMenus)
        if (state == c.state)
          build = [this, &c]() -> core::BaseMenu* {
            engine::GameObject& templates = *scene.FindPath("Templates");
            return c.state == GameState::CardLock
                       ? &scene::screens::BuildCardLock(templates, scene::screens::LockForm::kTimed)
                       : &scene::screens::BuildScannerLock(templates,
                                                           scene::screens::LockForm::kTimed);
          };
    });
  }
};

// Up: play frozen. Shop: the store on its machines page (the timed form lets time run for a
// moment). Close: play goes on and a machine bought meanwhile stands on the till, from the
// moment the store closes.
TEST_P(LockPopupTest, FreezesPlayLeadsToTheStoreAndShowsTheBoughtMachine) {
  const LockCase& c = GetParam();
  const std::string card = std::string("Canvas/") + c.root + "/Card/";
  gm().level = 40;
  gm().coins = 6000;
  gm().ChooseCategory(1);
  gm().ChooseLevel(3);
  Push(GameState::GamePlay);
  Push(c.state);
  ASSERT_TRUE(Shown(card + "OpenStoreButton"));
  EXPECT_EQ(scene.timeScale(), 0);
  EXPECT_EQ(gm().lightbulb->activeSelf(), c.timed);
  int clicks = audio.Count("button_Click");

  Tap(card + "OpenStoreButton");
  ASSERT_EQ(Top(), GameState::Store);
  EXPECT_EQ(scene.timeScale(), c.timed ? 1 : 0);
  Step(2);
  EXPECT_TRUE(Shown("Canvas/Store/dialogueBox/Tab2"));
  EXPECT_EQ(audio.Count("button_Click"), clicks + 1);  // the page switch; the lock is silent
  StepSeconds(0.6);
  EXPECT_EQ(scene.timeScale(), 0);

  Tap(std::string("Canvas/Store/dialogueBox/Tab2/") + c.buy);
  EXPECT_EQ(gm().*c.owned, 1);
  ASSERT_EQ(Top(), GameState::PurchaseSuccessfulPopup);
  Tap("Canvas/PurchaseSuccessful/Card/CloseButton");
  Tap("Canvas/Store/dialogueBox/CloseButton");
  ASSERT_EQ(Top(), c.state);
  checkout::GamePlay& till = Till();
  ASSERT_TRUE(till.*c.lock && till.*c.machine);
  // The store's closing already took the lock away; closing the pop-up keeps it away.
  EXPECT_FALSE((till.*c.lock)->activeSelf());

  Tap(card + "CloseButton");
  EXPECT_EQ(Top(), GameState::GamePlay);
  EXPECT_EQ(scene.timeScale(), 1);
  EXPECT_FALSE((till.*c.lock)->activeSelf());
  EXPECT_TRUE((till.*c.machine)->activeSelf());
  EXPECT_TRUE(gm().lightbulb->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LockPopupTest,
    ::testing::Values(LockCase{"CardLocked", false, GameState::CardLock, "CardLocked",
                               "cardReaderCard/cardReaderBuy", &core::GameManager::cardReader,
                               &checkout::GamePlay::cardLock, &checkout::GamePlay::cardMachine},
                      LockCase{"ScannerLocked", false, GameState::ScannerLock, "ScannerLocked",
                               "barcodeReaderCard/barcodeReaderBuy",
                               &core::GameManager::barcodeReader, &checkout::GamePlay::scannerLock,
                               &checkout::GamePlay::barcodeReader},
                      LockCase{"LockedCard", true, GameState::CardLock, "LockedCard",
                               "cardReaderCard/cardReaderBuy", &core::GameManager::cardReader,
                               &checkout::GamePlay::cardLock, &checkout::GamePlay::cardMachine},
                      LockCase{"LockedScanner", true, GameState::ScannerLock, "LockedScanner",
                               "barcodeReaderCard/barcodeReaderBuy",
                               &core::GameManager::barcodeReader, &checkout::GamePlay::scannerLock,
                               &checkout::GamePlay::barcodeReader}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_game
