#pragma once
// The start-up figures of bench/run.sh (docs/performance.md), asked for through the
// environment of a windowed run and nothing to the game itself:
// - TINYTILL_EXIT_AFTER_FIRST_PRESENT=1: the run ends as soon as the first picture is shown,
//   printing the wall clock, the CPU and the peak memory until then.
// - TINYTILL_EXIT_AFTER_FIRST_TAP=PATH: every turn taps the control at PATH (the first
//   screen's button), from the first turn in which it is there, until the screens' stack
//   changes; the run then ends, printing the moment before the turn whose tap was acted on
//   (the end of the first frame after which a tap is taken), and as `acted` the end of that
//   turn.
#include <string>
#include <vector>

#include "app/window_loop.h"
#include "core/game_state.h"
#include "engine/scene.h"

namespace app {

// Wall clock, CPU so far (every thread) and peak memory, as one line for bench/run.sh.
struct StartFigures {
  long long unixNs = 0;
  long long cpuUs = 0;
  long maxRssKb = 0;
};

class StartProbe {
 public:
  // Reads what the environment asks for; with neither variable set it does nothing.
  StartProbe();
  // Before a turn: the tap, when one is asked for. True when the turn must not wait for
  // events (a tap run keeps turning).
  bool BeforeTurn(engine::Scene& scene, RealTimeStepper& stepper);
  // After a turn that ran: true, with the figures printed, when the run is to end now.
  bool AfterTurn(const RealTimeStepper& stepper, long long turns);

 private:
  bool exitAfterFirstPresent_ = false;
  std::string tapPath_;
  StartFigures beforeTurn_;
  std::vector<core::GameState> stackBefore_;
  bool tapped_ = false;
  long long firstPresentNs_ = 0;  // with a tap: when this run's first picture came
};

}  // namespace app
