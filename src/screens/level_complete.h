#pragma once
// The pop-up over the till when the last customer of a level has been served: it rates the
// level with one to three stars, pays the coins the customers paid, records the stars, opens
// the next level and saves, then offers Replay, Next and Home.
#include <vector>

#include "core/base_menu.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/text.h"

namespace screens {

class LevelComplete : public core::Menu<LevelComplete> {
 public:
  static constexpr const char* kTypeName = "LevelComplete";

  std::vector<engine::ObjectRef> goldStars;  // earned stars, at least three
  std::vector<engine::ObjectRef> greyStars;  // the empty slots
  engine::ObjectRef shimmer;
  engine::ObjectRef shimmer2;
  engine::Handle<engine::Text> coinsEarned;

  // The score of a time score (the average share of waiting time left, 0 to 100).
  static int StarsFor(float timeTaken);

  void Start() override;

  void ReplayButtonCallBack();
  void NextLevelButtonCallBack();
  void HomeButtonCallBack();
  void FreeCoinsButtonCallBack();
  void Ding();
  void RewardedVideoComplete();

 private:
  engine::Routine Shimmer();
  // The first steps of every way out: light back, shop list emptied, click, this screen and
  // the finished till closed.
  void LeaveLevel();

  int stars = 0;
};

}  // namespace screens
