// The robot's planner, one step per frame: first whatever lies over the game (the grown-ups'
// question, the consent question, a house ad), then what the screen on top asks for. The till
// is PlanTill's, the shop PlanShop's.
#include <string>

#include "checkout/game_play.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "engine/ui/text.h"
#include "progress/level_rules.h"
#include "robot/player_robot.h"
#include "robot/scene_look.h"
#include "screens/purchase_rules.h"
#include "services/grown_up_gate.h"

namespace robot {

using core::GameState;

// The canvases over the game are made once and looked at every frame: the one found by name is
// kept while it lives and is still the root of that name.
engine::GameObject* PlayerRobot::Root(engine::Scene& scene, engine::ObjectRef& cached,
                                      const std::string& name) {
  if (engine::GameObject* kept = cached.get();
      kept && kept->parent() == nullptr && kept->name == name)
    return kept;
  engine::GameObject* found = scene.FindPath(name);
  cached.Reset(found);
  return found;
}

// The same for a child of one of them, found by name below `parent`.
engine::GameObject* PlayerRobot::Below(engine::GameObject* parent, engine::ObjectRef& cached,
                                       const std::string& name) {
  if (parent == nullptr) return nullptr;
  if (engine::GameObject* kept = cached.get();
      kept && kept->parent() == parent && kept->name == name)
    return kept;
  engine::GameObject* found = parent->Find(name);
  cached.Reset(found);
  return found;
}

bool PlayerRobot::PlanOverlays(engine::Scene& scene) {
  // The grown-ups' question, over everything. After the robot's own Accept it answers as the
  // grown-up holding the tablet would, reading the number in words and typing it; before a
  // link it is no grown-up, so it goes back.
  static const std::string kGateCanvas = "GateCanvas", kGate = "GrownUpGate",
                           kQuestion = "Keypad/Question", kConsentCanvas = "ConsentCanvas",
                           kAdCanvas = "AdCanvas",
                           kAdPanels[] = {"HouseRewarded", "HouseInterstitial"};
  engine::GameObject* gateCanvas = Root(scene, gateCanvas_, kGateCanvas);
  if (engine::GameObject* gate = Below(gateCanvas, gate_, kGate); gate && gate->activeSelf()) {
    auto* gateComponent = scene.FindObjectOfType<services::GrownUpGate>();
    engine::GameObject* question = gate->Find(kQuestion);
    if (consentAsked_ && gateComponent && !gateComponent->Locked() && question) {
      const std::string& text = question->GetComponent<engine::Text>()->text;
      std::size_t at = text.find("type ");
      int n = at == std::string::npos ? -1 : services::NumberFromWords(text.substr(at + 5));
      std::size_t typed = gateComponent->Typed().size();
      if (n >= 0 && typed < 3) {
        std::string key = "Key" + std::string(1, std::to_string(n)[typed]);
        if (TapNamed(scene, gate, {key.c_str()})) return true;
      }
    }
    consentAsked_ = false;
    if (!TapNamed(scene, gate, {"CloseButton"})) Rest(5);
    return true;
  }
  // The consent question comes next, over the rest.
  if (engine::GameObject* consent = Root(scene, consentCanvas_, kConsentCanvas)) {
    for (const auto& child : consent->children())
      if (child->activeSelf() && TapNamed(scene, child.get(), {"AcceptButton"})) {
        consentAsked_ = true;
        return true;
      }
  }
  // A house ad over everything: close it when it lets itself be closed, collect a reward.
  if (engine::GameObject* ads = Root(scene, adCanvas_, kAdCanvas)) {
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* ad = Below(ads, adPanels_[i], kAdPanels[i]);
      if (ad == nullptr || !ad->activeSelf()) continue;
      if (!TapNamed(scene, ad, {"CollectButton", "CloseButton"})) Rest(30);
      return true;
    }
  }
  return false;
}

void PlayerRobot::Plan(engine::Scene& scene) {
  if (PlanOverlays(scene)) return;
  core::GameManager* gm = managers_.game.get();
  core::MenuManager* menus = managers_.menus.get();
  if (gm == nullptr || menus == nullptr) return;
  engine::GameObject* screen = menus->LiveScreen(gm->CurrentState());
  if (gm->CurrentState() != GameState::LevelComplete) inComplete_ = false;

  switch (gm->CurrentState()) {
    case GameState::MainMenu:
      return PlanMainMenu(scene, *gm, screen);
    case GameState::ScenarioSelection:
      return PlanScenarioSelection(scene, *gm, screen);
    case GameState::LevelSelection:
      return PlanLevelSelection(scene, *gm, screen);
    case GameState::TargetScreen:
      return PlanTarget(scene, *gm, screen);
    case GameState::GamePlay:
      return PlanTill(scene);
    case GameState::LevelComplete:
      return PlanLevelComplete(scene, *gm, screen);
    case GameState::LevelFailed:
      failedLevels_++;
      Fail("level " + std::to_string(currentLevel_) + " failed");
      return;
    case GameState::Store:
      return PlanStore(scene, *gm, screen);
    case GameState::SaveMePopup:
      TapNamed(scene, screen, {"CloseButton"});
      return;
    case GameState::MachineRepairPopup:
      return PlanMachineRepair(scene, *gm, screen);
    case GameState::MachineUnlockPopup:
      return PlanMachineOffer(scene, *gm, screen);
    case GameState::Shopping:
      return PlanShop(scene);
    default:
      // Any other pop-up: close it and carry on.
      if (!TapNamed(scene, screen, {"CloseButton", "NoButton", "ResumeButton"})) Rest(5);
      return;
  }
}

// The main menu: to the store when a wanted machine is affordable, else play.
void PlayerRobot::PlanMainMenu(engine::Scene& scene, core::GameManager&,
                               engine::GameObject* screen) {
  if (AffordableMachine() != 0 && TapNamed(scene, screen, {"UpgradesButton"})) return;
  if (TapNamed(scene, screen, {"AccetptButton", "AfterOk", "OkButton"})) return;
  TapNamed(scene, screen, {"PlayButton"});
}

// The choice of mode.
void PlayerRobot::PlanScenarioSelection(engine::Scene& scene, core::GameManager&,
                                        engine::GameObject* screen) {
  if (options_.category == 2)
    TapNamed(scene, screen, {"ShoppingButton", "Category2Button"});
  else
    TapNamed(scene, screen, {"CheckoutButton", "Category1Button"});
}

// The level selection: page to the level's tile and tap it.
void PlayerRobot::PlanLevelSelection(engine::Scene& scene, core::GameManager& gm,
                                     engine::GameObject* screen) {
  if (screen == nullptr) return;
  if (gm.CurrentCategory() != options_.category) {
    TapNamed(scene, screen, {"BackButton"});
    return;
  }
  std::string tile = "Level" + std::to_string(currentLevel_);
  engine::GameObject* o = FindNamed(*screen, tile);
  if (o == nullptr) {
    Fail("no tile " + tile + " on the level selection");
    return;
  }
  if (!OnCanvas(*o) || AnyTweenPlaying(*o->parent())) {
    bool right = o->position().x > 1280;
    if (!TapNamed(scene, screen,
                  right ? std::initializer_list<const char*>{"NextPageButton", "PageRightButton",
                                                             "RightButton"}
                        : std::initializer_list<const char*>{"PreviousPageButton", "PageLeftButton",
                                                             "LeftButton"}))
      Rest(10);
    return;
  }
  if (!Pressable(*o)) {
    Fail(tile + " is locked");
    return;
  }
  TapObject(*o, tile);
}

// The Target screen: bags for every customer, then play.
void PlayerRobot::PlanTarget(engine::Scene& scene, core::GameManager& gm,
                             engine::GameObject* screen) {
  checkout::GamePlay* gp = Till();
  int needed = gp ? gp->CustomersLeft() : gm.LevelAt(gm.CurrentLevel()).customers;
  if (gm.bags < needed) {
    if (gm.coins < progress::rules::kBagPrice) {
      Fail("too few bags and coins for level " + std::to_string(currentLevel_));
      return;
    }
    TapNamed(scene, screen, {"BuyBagButton"});
    return;
  }
  TapNamed(scene, screen, {"PlayButton"});
}

// The finished level: count it, then on to the next or to the store.
void PlayerRobot::PlanLevelComplete(engine::Scene& scene, core::GameManager&,
                                    engine::GameObject* screen) {
  if (!inComplete_) {
    // Let the screen score and save first.
    inComplete_ = true;
    completed_++;
    currentLevel_ = options_.firstLevel + completed_;
    Rest(30);
    return;
  }
  if (currentLevel_ > options_.lastLevel) {
    finished_ = true;
    return;
  }
  // Off to the store first when a wanted machine can now be bought.
  if (AffordableMachine() != 0 && TapNamed(scene, screen, {"HomeButton"})) return;
  TapNamed(scene, screen, {"NextButton"});
}

// The store: buy the wanted machine the coins pay for, then close.
void PlayerRobot::PlanStore(engine::Scene& scene, core::GameManager&, engine::GameObject* screen) {
  // Let the store's box finish sliding in before reaching into it.
  if (engine::GameObject* box = screen ? FindNamed(*screen, "dialogueBox") : nullptr;
      box && AnyTweenPlaying(*box)) {
    Rest(5);
    return;
  }
  int machine = AffordableMachine();
  if (machine != 0 &&
      TapNamed(scene, screen,
               {machine == screens::kCardReader ? "cardReaderBuy" : "barcodeReaderBuy"}))
    return;
  if (!TapNamed(scene, screen, {"CloseButton"})) Rest(5);
}

// The broken till: repair it when the coins are there.
void PlayerRobot::PlanMachineRepair(engine::Scene& scene, core::GameManager& gm,
                                    engine::GameObject* screen) {
  int row = gm.CurrentLevel();
  int price = progress::rules::RepairPriceOn(row);
  if (gm.coins <= price) {
    Fail("too few coins to repair the machine on level " + std::to_string(row + 1));
    return;
  }
  if (TapNamed(scene, screen, {"RepairNowButton"})) {
    repairs_++;
    return;
  }
  Fail("cannot repair the machine");
}

// The machine offer before play.
void PlayerRobot::PlanMachineOffer(engine::Scene& scene, core::GameManager& gm,
                                   engine::GameObject* screen) {
  // Only what the coins pay for: a refused purchase brings the offer back after the
  // too-few-coins pop-up, and the robot would go round the two for ever.
  int offered = 0;
  if (screen != nullptr && FindNamed(*screen, "cardReader") != nullptr)
    offered = screens::kCardReader;
  else if (screen != nullptr && FindNamed(*screen, "barcodeReader") != nullptr)
    offered = screens::kBarcodeReader;
  if (options_.buyMachines && offered != 0 && gm.coins >= screens::Price(offered) &&
      TapNamed(scene, screen, {"BuyNowButton"}))
    return;
  TapNamed(scene, screen, {"BuyLaterButton"});
}

}  // namespace robot
