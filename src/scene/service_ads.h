#pragma once
// Core's way of asking for an ad, answered by the game's ad service.
#include "core/ad_requests.h"

namespace scene {

// Asks whichever ad service is installed at that moment (the app installs one at start and the
// tests replace it), so it never keeps one that was replaced. Lives as long as the process.
core::AdRequests& ServiceAds();

}  // namespace scene
