/*
 * Supplies a parameterised gtest fixture and the list of stops to run it over. Each stop pairs a
 * name with a function that receives the fixture, boots the game itself and drives it to one
 * screen. SetUp boots nothing, so a stop must boot before it touches gm() or pushes a screen.
 * Reach runs the stop and then lets time pass until the picture rests. The stops are lambdas
 * outside the class, which is why helpers that are protected in the base fixtures are made public
 * here.
 */
#pragma once
// Every screen a child can meet, each reached in a freshly booted game the way play reaches it
// (pop-ups over the play screen they belong to, a level under way at the till and in the shop),
// then left to settle, for the tests that look at the whole picture.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "economy_fixture.h"
#include "services/consent.h"
#include "services/game_config.h"

namespace testing_game {

// TourStop names ScreenTour in its function type, and ScreenTour takes TourStop as its parameter
// type, so one has to be declared first. A reference parameter needs no full definition.
class ScreenTour;

struct TourStop {
  const char* name;
  std::function<void(ScreenTour&)> reach;
};

// gtest finds this by argument-dependent lookup and reports a failing stop by its name instead of
// dumping the struct's bytes.
inline void PrintTo(const TourStop& stop, std::ostream* os) {
  *os << stop.name;
}

class ScreenTour : public EconomyFixture, public ::testing::WithParamInterface<TourStop> {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    services::Consent::ResetFirstRun();
  }

  // Goes to the stop and lets every slide and fade come to rest.
  void Reach() {
    GetParam().reach(*this);
    // 120 frames of 1/60 s, added to whatever the stop stepped itself: LevelComplete gets 6 + 2
    // seconds.
    StepSeconds(2);
  }

 public:
  // A level under way: its play screen, Play pressed, the first customer at the counter.
  void PlayLevel(int row) {
    // Stocked before the Target screen opens, since having 0 bags there is a different picture,
    // with its own stop, TargetTooFewBags.
    gm().bags = 50;
    // Rows below 60 belong to the till, the rest to the shop: row 45 gives category 1 and
    // GamePlay, row 62 gives category 2 and Shopping. The screen pushed below repeats this test,
    // so the two must change together.
    gm().ChooseCategory(row < 60 ? 1 : 2);
    gm().ChooseLevel(row);
    Push(core::GameState::LevelSelection);
    Push(row < 60 ? core::GameState::GamePlay : core::GameState::Shopping);
    Push(core::GameState::TargetScreen);
    Tap("Canvas/Target/PlayButton");
    StepSeconds(6);
  }
  // Needs a booted game and a till row, because the category is fixed at 1. Unlike PlayLevel it
  // doesn't tap Play, so the pop-up lies over a till where Play has not been pressed.
  void OverTill(core::GameState popup, int row = 3) {
    gm().ChooseCategory(1);
    gm().ChooseLevel(row);
    Push(core::GameState::GamePlay);
    Push(popup);
  }
  // Changes a copy of the current config, so the ads switched on in SetUp stay on.
  // GameFixture::SetUp installs a new config with the gate off, so the change doesn't carry over
  // into the next test.
  void WithGate() {
    services::GameConfig config = services::Config();
    config.grownUpGate = true;
    services::SetConfig(config);
  }
  using EconomyFixture::BootPlayable;
  using EconomyFixture::Push;
  using EconomyFixture::Tap;
  using GameFixture::Boot;
  using GameFixture::gm;
  using GameFixture::scene;
  using GameFixture::Step;
  using GameFixture::StepSeconds;
};

inline std::vector<TourStop> AllScreens() {
  using S = core::GameState;
  using T = ScreenTour;
  return {
      {"Consent", [](T& t) { t.Boot(); }},
      {"PrivacyNotice",
       [](T& t) {
         // Only the consent is answered; GDRPEnable stays unset, so the privacy notice still comes
         // up. BootPlayable sets both and gets past it.
         t.scene.settings->SetInt("ConsentValue", 2);
         t.Boot();
       }},
      {"PrivacyNoticeTicked",
       [](T& t) {
         t.scene.settings->SetInt("ConsentValue", 2);
         t.Boot();
         t.Tap("Canvas/MainMenu/GDPRPopup/AccetptButton");
       }},
      {"GrownUpsQuestionOverConsent",
       [](T& t) {
         // Set before the boot, so the game is built with the gate already on.
         t.WithGate();
         t.Boot();
         t.StepSeconds(1);
         t.Tap("ConsentCanvas/Consent/PrivacyPolicyButton");
       }},
      {"MainMenu", [](T& t) { t.BootPlayable(); }},
      {"Quit",
       [](T& t) {
         t.BootPlayable();
         t.Push(S::QuitPopup);
       }},
      {"RateUs",
       [](T& t) {
         t.BootPlayable();
         t.Push(S::RateUsPanel);
       }},
      {"Settings",
       [](T& t) {
         t.BootPlayable();
         t.Push(S::Settings);
       }},
      {"ScenarioSelection",
       [](T& t) {
         t.BootPlayable();
         t.Push(S::ScenarioSelection);
       }},
      {"LevelSelectionTill",
       [](T& t) {
         t.BootPlayable();
         // Progress is set after the boot, which creates the game manager, and before the push, so
         // the screen opens with it in place.
         t.gm().level = 4;
         t.gm().ChooseCategory(1);
         t.Push(S::LevelSelection);
       }},
      {"LevelSelectionShop",
       [](T& t) {
         t.BootPlayable();
         t.gm().ChooseCategory(2);
         t.Push(S::LevelSelection);
       }},
      {"TargetOverTill",
       [](T& t) {
         t.BootPlayable();
         t.gm().bags = 50;
         t.OverTill(S::TargetScreen);
       }},
      {"TargetTooFewBags",
       [](T& t) {
         t.BootPlayable();
         t.gm().bags = 0;
         t.OverTill(S::TargetScreen);
       }},
      {"TargetOverShop",
       [](T& t) {
         t.BootPlayable();
         t.gm().ChooseCategory(2);
         t.gm().ChooseLevel(62);
         t.Push(S::Shopping);
         t.Push(S::TargetScreen);
       }},
      {"TillServing",
       [](T& t) {
         t.BootPlayable();
         t.PlayLevel(3);
       }},
      {"TillWithBothMachines",
       [](T& t) {
         t.BootPlayable();
         t.gm().cardReader = t.gm().barcodeReader = 1;
         t.PlayLevel(45);
       }},
      {"ShopServing",
       [](T& t) {
         t.BootPlayable();
         t.PlayLevel(62);
       }},
      {"LevelComplete",
       [](T& t) {
         t.BootPlayable();
         t.OverTill(S::LevelComplete);
         t.StepSeconds(6);
       }},
      {"LevelFailed",
       [](T& t) {
         t.BootPlayable();
         t.OverTill(S::LevelFailed);
       }},
      {"Pause",
       [](T& t) {
         t.BootPlayable();
         t.OverTill(S::Pause);
       }},
      {"SaveMe",
       [](T& t) {
         t.BootPlayable();
         t.OverTill(S::SaveMePopup);
       }},
      {"StoreFromMainMenu",
       [](T& t) {
         t.BootPlayable();
         t.Push(S::Store);
       }},
      {"StoreTreats",
       [](T& t) {
         t.BootPlayable();
         t.gm().candies = 0;
         t.OverTill(S::TargetScreen);
         t.Push(S::Store);
         t.Tap("Canvas/Store/dialogueBox/TabButton1");
       }},
      {"StoreMachinesLocked",
       [](T& t) {
         t.BootPlayable();
         t.Push(S::Store);
         t.Tap("Canvas/Store/dialogueBox/TabButton2");
       }},
      {"StoreMachinesOwned",
       [](T& t) {
         t.BootPlayable();
         t.gm().level = 45;
         t.gm().cardReader = 1;
         t.Push(S::Store);
         t.Tap("Canvas/Store/dialogueBox/TabButton2");
       }},
      {"InsufficientCoinsOverStore",
       [](T& t) {
         t.BootPlayable();
         t.Push(S::Store);
         t.Push(S::InsufficientCoinsPopup);
       }},
      {"InsufficientBags",
       [](T& t) {
         t.BootPlayable();
         t.OverTill(S::TargetScreen);
         t.Push(S::InsufficientBagsPopup);
       }},
      {"InsufficientPowerups",
       [](T& t) {
         t.BootPlayable();
         t.OverTill(S::SaveMePopup);
         t.Push(S::InsufficientPowerupsPopup);
       }},
      {"PurchaseSuccessful",
       [](T& t) {
         t.BootPlayable();
         t.Push(S::Store);
         t.Push(S::PurchaseSuccessfulPopup);
       }},
      {"MachineOfferCard",
       [](T& t) {
         t.BootPlayable();
         t.gm().level = 25;
         // No offer is pushed: the Target screen, opened on row 20 instead of the default 3, is
         // left to bring it up.
         t.OverTill(S::TargetScreen, 20);
       }},
      {"MachineOfferScanner",
       [](T& t) {
         t.BootPlayable();
         t.gm().level = 45;
         t.OverTill(S::TargetScreen, 40);
       }},
      {"MachineRepair",
       [](T& t) {
         t.BootPlayable();
         t.OverTill(S::MachineRepairPopup, 14);
       }},
      {"CardLock",
       [](T& t) {
         t.BootPlayable();
         t.OverTill(S::CardLock);
       }},
      {"ScannerLock",
       [](T& t) {
         t.BootPlayable();
         t.OverTill(S::ScannerLock);
       }},
  };
}

}  // namespace testing_game
