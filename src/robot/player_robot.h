#pragma once
// A player robot: it looks at the screen as a child would (the price on the tag, what is
// pulsing, what came out of the wallet) and plays only through taps and drags. It is the
// backbone of the integration tests and the demo.
#include <string>
#include <vector>

#include "core/managers.h"
#include "engine/backend/backend.h"
#include "engine/scene.h"
#include "robot/finger.h"

namespace checkout {
class GamePlay;
}
namespace shopping {
class Shopping;
}

namespace robot {

struct RobotOptions {
  int category = 1;    // 1 till, 2 shop
  int firstLevel = 1;  // as the player sees them, from 1
  int lastLevel = 1;
  // Share of each customer's time the robot spends before its last step (0 = as fast as it
  // can; 1.2 = it waits past the end, so the level fails).
  float timeShare = 0.1f;
  bool mispriceFirst = false;  // key a wrong price first for each customer's first item
  bool buyMachines = false;    // buy an offered machine when the coins are there
  int framesPerStep = 2;       // how long a finger rests between gestures
  // Plays as a child who cannot drag: every item, payment piece and receipt is carried by a
  // tap on it and a tap where it goes.
  bool tapsOnly = false;
  // Machines to buy in the store (3 card reader, 4 barcode reader) as soon as the coins are
  // there, between levels, through the main menu's upgrades button.
  std::vector<int> storeMachines;

  // The robot playing levels first to last as fast as it can: no waiting, one frame between
  // gestures, machines bought when offered (the headless demo, the page's and the soak's runs).
  static RobotOptions FlatOut(int category, int first, int last) {
    RobotOptions r;
    r.category = category == 2 ? 2 : 1;
    r.firstLevel = first;
    r.lastLevel = last;
    r.timeShare = 0.0f;
    r.framesPerStep = 1;
    r.buyMachines = true;
    return r;
  }
  // However a level goes, it ends long before twenty minutes of game time: the frames a run
  // of these levels may take before it counts as stuck.
  long long FrameLimit() const {
    return 60LL * 60 * 20 * (lastLevel >= firstLevel ? lastLevel - firstLevel + 1 : 1);
  }
};

class PlayerRobot {
 public:
  explicit PlayerRobot(RobotOptions options);

  // Plans and returns this frame's pointer events; call before every frame.
  std::vector<engine::backend::InputEvent> Step(engine::Scene& scene);

  bool Finished() const { return finished_; }
  bool Succeeded() const { return finished_ && failure_.empty(); }
  const std::string& Failure() const { return failure_; }
  int LevelsCompleted() const { return completed_; }
  int LevelsFailed() const { return failedLevels_; }
  // What the robot did last, for the demo's log and for tests.
  const std::string& LastAction() const { return lastAction_; }
  int CardPayments() const { return cardPayments_; }
  int Scans() const { return scans_; }
  int Repairs() const { return repairs_; }
  int Drags() const { return drags_; }

 private:
  void Plan(engine::Scene& scene);  // in player_robot_screens.cpp, with the screens' planners
  bool PlanOverlays(engine::Scene& scene);
  void PlanMainMenu(engine::Scene& scene, core::GameManager& gm, engine::GameObject* screen);
  void PlanScenarioSelection(engine::Scene& scene, core::GameManager& gm,
                             engine::GameObject* screen);
  void PlanLevelSelection(engine::Scene& scene, core::GameManager& gm, engine::GameObject* screen);
  void PlanTarget(engine::Scene& scene, core::GameManager& gm, engine::GameObject* screen);
  void PlanLevelComplete(engine::Scene& scene, core::GameManager& gm, engine::GameObject* screen);
  void PlanStore(engine::Scene& scene, core::GameManager& gm, engine::GameObject* screen);
  void PlanMachineRepair(engine::Scene& scene, core::GameManager& gm, engine::GameObject* screen);
  void PlanMachineOffer(engine::Scene& scene, core::GameManager& gm, engine::GameObject* screen);
  void PlanTill(engine::Scene& scene);
  void PlanShop(engine::Scene& scene);  // in player_robot_shop.cpp
  bool TapNamed(engine::Scene& scene, engine::GameObject* root,
                std::initializer_list<const char*> names);
  void TapObject(engine::GameObject& o, const std::string& what);
  void DragObject(engine::GameObject& from, engine::GameObject& to, const std::string& what);
  // A drag, or in the taps-only mode a tap on the piece and a tap on where it goes.
  void CarryObject(engine::GameObject& from, engine::GameObject& to, const std::string& what);
  void Rest(int frames) { finger_.WaitFrames(frames); }

 public:
  // Shared with the shop planner.
  Finger& finger() { return finger_; }
  const RobotOptions& options() const { return options_; }
  // An object and its world position, worked out once for a look at the screen.
  struct PlacedObject {
    const engine::GameObject* object;
    engine::Vec3 position;
  };

 private:
  void Fail(const std::string& why);
  int PacingFrames(engine::Scene& scene) const;
  // The play screens while they show; none otherwise.
  checkout::GamePlay* Till() const;
  shopping::Shopping* Shop() const;

  // The game's managers, found once in the scene the robot plays (again only if it is a new
  // game's), as a finger finds the screen where it is.
  core::Managers managers_;

  RobotOptions options_;
  Finger finger_;
  int currentLevel_;  // player's number of the level being played
  int completed_ = 0;
  int failedLevels_ = 0;
  bool finished_ = false;
  std::string failure_;
  std::string lastAction_;
  long long idleFrames_ = 0;
  bool acted_ = false;
  int mispricedCustomer_ = -1;
  int lastCustomerSeen_ = -1;
  bool inComplete_ = false;
  bool consentAsked_ = false;  // the robot tapped Accept: the gate that comes up is its own
  int cardPayments_ = 0;
  int scans_ = 0;
  int repairs_ = 0;
  int drags_ = 0;
  // The wanted list's entries, kept between frames so that looking at it allocates nothing.
  std::vector<PlacedObject> shopEntries_;
  // The canvases over the game, found by name once and kept while they live.
  engine::ObjectRef gateCanvas_;
  engine::ObjectRef consentCanvas_;
  engine::ObjectRef adCanvas_;
  engine::ObjectRef gate_;
  engine::ObjectRef adPanels_[2];
  engine::GameObject* Root(engine::Scene& scene, engine::ObjectRef& cached,
                           const std::string& name);
  static engine::GameObject* Below(engine::GameObject* parent, engine::ObjectRef& cached,
                                   const std::string& name);
  // The first machine still to buy that the coins now pay for, or 0.
  int AffordableMachine() const;
};

}  // namespace robot
