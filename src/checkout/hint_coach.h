#pragma once
// The till's hints, so that no child is left stuck: it knows the step the till waits for now
// (a key, the add key, the item into the bag, the total key, the payment, the receipt) and
// shows that step's hand, and only that one. In a tutorial level the hand is there from the
// start of each step; on every level it comes after a few seconds without progress, and soon
// after a piece let go off its target. No hand shows while a pop-up covers the till, while a
// finger holds a piece, or before the keypad is up.
#include <string>

#include "core/managers.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace checkout {

class GamePlay;

class HintCoach : public engine::Behaviour<HintCoach>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "HintCoach";
  // Seconds of game time without progress before the next step's hand shows.
  static constexpr double kIdleSeconds = 5;
  // Seconds after a piece was let go off its target before its hand comes back.
  static constexpr double kAfterAMiss = 0.6;

  engine::Handle<GamePlay> gamePlay;

  // The hand of the step the till waits for now; none while nothing waits on the child.
  engine::GameObject* NextStepHand() const;
  // The key the next step presses (a digit, clear or add), when the step is the keypad's.
  engine::GameObject* NextKey() const;
  // A piece went back to its place untaken: its hand comes back soon.
  void Missed();

  void Update() override;

 private:
  engine::GameObject* TreatHand() const;
  bool Covered() const;
  // What the child has done so far for the current customer, in a few figures: any change is
  // progress.
  struct Progress {
    int customer = -1, itemsLeft = -1, piecesLeft = -1, priced = -1;
    std::string entry;
    const engine::GameObject* step = nullptr;
    bool operator==(const Progress&) const = default;
  };
  Progress ProgressNow() const;
  void Highlight(engine::GameObject* key);

  double idle_ = 0;
  Progress progress_;
  engine::ObjectRef highlighted_;
};

}  // namespace checkout
