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
// real clock instead, on a small clock put on the screen's object. Either way it ends with the
// screen.
void AfterAdDelay(engine::Component& screen, const std::string& name, float delay,
                  std::function<void()> callback);

// What every screen's free-coins button does: the click sound, the short wait (the timed
// callback `delayName`), then the rewarded video.
void OfferFreeCoins(engine::Component& screen, const core::Managers& managers,
                    const std::string& delayName, float delay);
// A screen's word that its video was watched to the end: the reward, through the game manager,
// and a line in the log naming the screen.
void PayFreeCoins(engine::Component& screen, const core::Managers& managers);

}  // namespace screens
