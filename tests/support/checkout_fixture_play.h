#pragma once
// The whole game booted on the headless engine, with a till level started by hand: the level
// row and category set on the game manager and the till screen pushed, as the level selection
// would. Play() is left to the test, as the Target screen's Play button would call it.
#include <functional>
#include <string>

#include "checkout/customer.h"
#include "checkout/game_play.h"
#include "checkout/order_controller.h"
#include "core/sound_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_fixture.h"
#include "motion/tween.h"
#include "services/consent.h"

namespace testing_game {

class TillFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    checkout::OrderController::orderList.clear();
  }
  void TearDown() override {
    checkout::OrderController::orderList.clear();
    GameFixture::TearDown();
  }

  // Boots the game and shows the till for `row` of the level table; `beforePush` may set the
  // player's progress first, which the till reads when it starts.
  checkout::GamePlay& StartLevel(int row, int category = 1,
                                 const std::function<void()>& beforePush = {}) {
    // Consent given and the privacy notice confirmed, so nothing covers the till.
    services::Consent::ResetFirstRun();
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    Boot();
    gm().ChooseCategory(category);
    gm().ChooseLevel(row);
    if (beforePush) beforePush();
    menus().PushMenu(core::GameState::GamePlay);
    Step(2);
    checkout::GamePlay* play = checkout::GamePlay::Instance();
    if (play == nullptr) ADD_FAILURE() << "no till screen";
    scene.log.Clear();
    return *play;
  }

  checkout::GamePlay& play() { return *checkout::GamePlay::Instance(); }
  checkout::Customer& queue() { return *checkout::Customer::Instance(); }

  static std::string Path(const engine::ObjectRef& o) { return o->Path(); }
  static bool Shown(const engine::ObjectRef& o) { return o && o->activeInHierarchy(); }
  static bool Pulsing(const engine::ObjectRef& o) {
    auto* pulse = o ? o->GetComponent<motion::ScaleTween>() : nullptr;
    return pulse != nullptr && pulse->enabled();
  }
  float Fill() { return play().timerBar->fillAmount(); }
  std::string LoopClip() {
    auto* source = core::SoundManager::Instance()->loop.get();
    return source->isPlaying() ? source->clip : std::string();
  }
  bool Logged(const std::string& text) { return scene.log.Contains(text); }
  bool LoggedError(const std::string& text) { return scene.log.ContainsError(text); }

  // The belt item showing now, or none.
  engine::GameObject* ItemOnBelt() {
    engine::GameObject& belt = play().orderControllers[0]->gameObject();
    for (int i = 0; i < belt.ChildCount(); ++i)
      if (belt.Child(i)->activeSelf()) return belt.Child(i);
    return nullptr;
  }
  std::string PriceTag(engine::GameObject& item) {
    return item.Child(0)->Child(0)->GetComponent<engine::Text>()->text;
  }
};

}  // namespace testing_game
