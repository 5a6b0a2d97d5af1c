#pragma once
// The step a child is at, said as a short prompt ("Put it in the bag"). On a tutorial level
// the prompt comes with each step, a breath after it so that whatever came with the step (the
// price of the item that stopped) is heard first; on the other levels only when the step has
// stood for a while without progress. Either way once per step: a child who is thinking is
// not nagged. The waits are game time, so a pause or a pop-up over play holds them.
#include <optional>

#include "core/voice_lines.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace core {

class PlayScreen;

class StepPrompt : public engine::Behaviour<StepPrompt> {
 public:
  static constexpr const char* kTypeName = "StepPrompt";
  static constexpr double kIdleSeconds = 5;
  static constexpr double kTutorialSeconds = 1.2;

  // A new step: its prompt waits from now (the tutorial's short wait or the idle one).
  void Step(Line prompt, bool tutorial);
  // The player did something towards the step (a digit keyed): an unsaid prompt waits again
  // from now, the idle wait.
  void Progress();
  // No step stands (the customer is leaving, the time is up).
  void End();
  std::optional<Line> Current() const { return step_; }

  void OnDisable() override;

 private:
  engine::Routine SayAfter(double seconds);
  std::optional<Line> step_;
};

// The prompts of a play screen, on its own object; none for a screen built without them.
StepPrompt* PromptsOf(const PlayScreen* screen);

}  // namespace core
