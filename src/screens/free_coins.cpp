#include "screens/free_coins.h"

#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "services/ad_service.h"

namespace screens {

namespace {

// Waits counted on the real clock for a screen shown while play is frozen. It rides on the
// screen's object, so its waits end when the screen does.
class RealClockCallbacks : public engine::Behaviour<RealClockCallbacks> {
 public:
  static constexpr const char* kTypeName = "RealClockCallbacks";
  RealClockCallbacks() = default;
  // A copy carries no waits: they belong to the screen that began them.
  RealClockCallbacks(const RealClockCallbacks& other) : Behaviour(other) {}

  void Add(double dueAt, std::function<void()> callback) {
    pending_.push_back({dueAt, std::move(callback)});
  }

  void Update() override {
    // A little slack, so that a wait of whole frames lands on its frame.
    const double now = scene().time().unscaledTime + 1e-6;
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
      if (p.dueAt > now) return false;
      due.push_back(std::move(p));
      return true;
    });
    for (Pending& p : due) p.callback();
  }

 private:
  struct Pending {
    double dueAt;
    std::function<void()> callback;
  };
  std::vector<Pending> pending_;
};

}  // namespace

void ShowRewardedAdForCoins(const core::Managers& managers) {
  services::AdService::Instance().ShowRewardedAd([game = managers.game] {
    if (core::GameManager* gm = game.get()) gm->Reward();
  });
}

void AfterAdDelay(engine::Component& screen, const std::string& name, float delay,
                  std::function<void()> callback) {
  engine::Scene& scene = screen.scene();
  if (scene.timeScale() > 0) {
    screen.Invoke(name, delay, std::move(callback));
    return;
  }
  engine::GameObject& object = screen.gameObject();
  auto* clock = object.GetComponent<RealClockCallbacks>();
  if (clock == nullptr) clock = &object.AddComponent<RealClockCallbacks>();
  clock->Add(scene.time().unscaledTime + delay, std::move(callback));
}

void OfferFreeCoins(engine::Component& screen, const core::Managers& managers,
                    const std::string& delayName, float delay) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  AfterAdDelay(screen, delayName, delay, [&managers] { ShowRewardedAdForCoins(managers); });
}

void PayFreeCoins(engine::Component& screen, const core::Managers& managers) {
  screen.scene().log.Error(std::string(screen.TypeName()) + " RewardedVideoComplete");
  if (core::GameManager* gm = managers.game.get()) gm->Reward();
}

}  // namespace screens
