#pragma once
// The free-coins offers: the button's click plays first, a moment later the rewarded video
// comes, and the coins are paid only for a video watched to its end.
#include <functional>
#include <string>

#include "core/managers.h"
#include "engine/component.h"

namespace screens {

// Asks for a rewarded video that pays GameManager::Reward. The reward may come after the
// screen that asked has gone, so it keeps the game manager, not the screen.
void ShowRewardedAdForCoins(const core::Managers& managers);

// The short wait between the click and the video, as the timed callback `name` of the screen.
// Several screens with a free-coins button are up while play is frozen (time scale 0: pause,
// the repair pop-up, the lock pop-ups and whatever opens over them), where no timed callback
// comes due and the button would lead nowhere; a wait begun while frozen is counted on the
// real clock instead. Either way it ends with the screen.
//
// Two ways to hold it, the same to the player: AfterAdDelay keeps a frozen wait on a small
// clock it puts on the screen's object; an AdDelay member keeps it itself and is ticked by the
// screen's Update.
void AfterAdDelay(engine::Component& screen, const std::string& name, float delay,
                  std::function<void()> callback);

class AdDelay {
 public:
  void Schedule(engine::Component& screen, const std::string& name, float delay,
                std::function<void()> callback);
  // Called from the screen's Update.
  void Update(engine::Component& screen);

 private:
  double dueAt_ = 0;  // real seconds
  std::function<void()> frozenCallback_;
};

}  // namespace screens
