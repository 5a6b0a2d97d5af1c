#pragma once
// The free-coins offer of the shop and the shortage pop-ups: the button's click plays first, a
// moment later the rewarded video comes, and the coins are paid only for a video watched to
// its end.
#include <functional>
#include <string>

#include "engine/component.h"

namespace screens {

// Asks for a rewarded video that pays GameManager::Reward. The reward may come after the
// screen that asked has gone, so it refers to no screen.
void ShowRewardedAdForCoins();

// Calls `callback` after `delay` seconds as the timed callback `name` of `screen`. Several of
// these pop-ups are up while play is frozen (time scale 0: the repair pop-up, the lock pop-ups
// and whatever opens over them), and game time would never bring the video there; while
// frozen the wait is counted on the real clock instead, as a routine of the same name. Either
// way it ends with the screen.
void AfterAdDelay(engine::Component& screen, const std::string& name, float delay,
                  std::function<void()> callback);

}  // namespace screens
