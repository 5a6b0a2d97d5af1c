#include "screens/free_coins.h"

#include "core/game_manager.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "services/ad_service.h"

namespace screens {

namespace {

engine::Routine RealClockWait(engine::Scene* scene, double seconds,
                              std::function<void()> callback) {
  const double until = scene->time().unscaledTime + seconds - 1e-9;
  while (scene->time().unscaledTime < until) co_await engine::WaitNextFrame{};
  callback();
}

}  // namespace

void ShowRewardedAdForCoins() {
  services::AdService::Instance().ShowRewardedAd([] {
    if (core::GameManager* gm = core::GameManager::Instance()) gm->Reward();
  });
}

void AfterAdDelay(engine::Component& screen, const std::string& name, float delay,
                  std::function<void()> callback) {
  engine::Scene& scene = screen.scene();
  if (scene.timeScale() > 0) {
    screen.Invoke(name, delay, std::move(callback));
    return;
  }
  screen.StartRoutine(name, RealClockWait(&scene, delay, std::move(callback)));
}

}  // namespace screens
