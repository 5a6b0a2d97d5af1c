#include "core/step_prompt.h"

#include "core/play_screen.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace core {

namespace {
const char* const kRoutine = "SayPrompt";
}

void StepPrompt::Step(Line prompt, bool tutorial) {
  step_ = prompt;
  StopRoutines(kRoutine);
  if (IsActiveAndEnabled())
    StartRoutine(kRoutine, SayAfter(tutorial ? kTutorialSeconds : kIdleSeconds));
}

void StepPrompt::Progress() {
  if (RunningRoutines(kRoutine) == 0) return;  // said already, or no step
  StopRoutines(kRoutine);
  StartRoutine(kRoutine, SayAfter(kIdleSeconds));
}

void StepPrompt::End() {
  step_.reset();
  StopRoutines(kRoutine);
}

void StepPrompt::OnDisable() {
  End();
}

engine::Routine StepPrompt::SayAfter(double seconds) {
  co_await engine::WaitSeconds{seconds};
  if (step_) SayLine(scene().voice, *step_);
  StopRoutines(kRoutine);
}

StepPrompt* PromptsOf(const PlayScreen* screen) {
  return screen != nullptr ? screen->gameObject().GetComponent<StepPrompt>() : nullptr;
}

}  // namespace core
