#include "screens/item_place_holder.h"

#include <string>

#include "core/check.h"
#include "core/game_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "progress/game_stats.h"
#include "progress/level_rules.h"

namespace screens {

void ItemPlaceHolder::Start() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  level = level + progress::rules::kCategoryOffset * (gm->CurrentCategory() - 1);
  // A row outside the star array (no mode chosen yet, a short array) has no stars to show.
  const std::vector<int>& saved = progress::GameStats::levelStars;
  if (level >= 0 && level < static_cast<int>(saved.size())) {
    noOfStars_ = saved[level];
  } else {
    noOfStars_ = 0;
    scene().log.Error("No stars for level row " + std::to_string(level));
  }
  for (int i = 0; i < noOfStars_ && i < static_cast<int>(stars.size()); ++i)
    if (engine::GameObject* star = stars[i].get()) star->SetActive(true);
}

}  // namespace screens
