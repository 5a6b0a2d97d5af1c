#pragma once
// The whole game booted past the consent screen, with the sounds and ads it asks for recorded,
// and short ways to the places where coins are spent.
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "checkout/game_play.h"
#include "engine/ui/text.h"
#include "game_fixture.h"
#include "services/ad_service.h"

namespace testing_game {

// Keeps every one-shot effect played, by clip name.
class RecordingAudio : public engine::backend::Audio {
 public:
  void LoadClip(const engine::backend::ClipData&) override {}
  void Play(int, const std::string&, float, bool) override {}
  void PlayOneShot(int, const std::string& clip, float) override { oneShots.push_back(clip); }
  void Stop(int) override {}
  void SetVolume(int, float) override {}

  int Count(const std::string& clip) const {
    int n = 0;
    for (const std::string& c : oneShots) n += c == clip ? 1 : 0;
    return n;
  }
  std::vector<std::string> oneShots;
};

// Counts the ads asked for and keeps the reward, to pay it as a watched video would.
class FakeAds : public services::AdService {
 public:
  void ShowInterstitialAd() override { ++interstitials; }
  void ShowRewardedAd(std::function<void()> onRewarded) override {
    ++rewarded;
    reward = std::move(onRewarded);
  }
  int interstitials = 0;
  int rewarded = 0;
  std::function<void()> reward;
};

class EconomyFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WithAdOffers();
    scene.audio = &audio;
  }
  void TearDown() override {
    services::AdService::Install(nullptr);
    GameFixture::TearDown();
  }

  // Boots with the consent given and the privacy notice confirmed, then the ads recorded.
  // `beforeStart` runs on the built but not yet started game.
  void BootPlayable(const std::function<void()>& beforeStart = {}) {
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    if (beforeStart) {
      scene.platform.ForceReachability(engine::Platform::Reach::Offline);
      scene.resources.SetDataDir(engine::Resources::FindDataDir());
      scene::BuildGame(scene);
      beforeStart();
      Step(3);
    } else {
      Boot();
    }
    auto fake = std::make_unique<FakeAds>();
    ads = fake.get();
    services::AdService::Install(std::move(fake));
  }

  void Push(core::GameState state, int frames = 2) {
    menus().PushMenu(state);
    Step(frames);
  }
  // A checkout level on `row`, its Target screen over it.
  void OpenTargetOver(int row) {
    gm().ChooseCategory(1);
    gm().ChooseLevel(row);
    Push(core::GameState::GamePlay);
    Push(core::GameState::TargetScreen);
  }

  template <class T>
  T& Live(core::GameState state) {
    engine::GameObject* screen = menus().LiveScreen(state);
    T* component = screen != nullptr ? screen->GetComponent<T>() : nullptr;
    if (component == nullptr) {
      ADD_FAILURE() << "no live " << core::GameStateName(state);
      throw std::runtime_error("no live screen");
    }
    return *component;
  }
  checkout::GamePlay& Till() { return Live<checkout::GamePlay>(core::GameState::GamePlay); }

  std::string TextAt(const std::string& path) {
    engine::GameObject& o = Get(path);
    auto* text = o.GetComponent<engine::Text>();
    return text != nullptr ? text->text : "(no text at " + path + ")";
  }
  core::GameState Top() { return Stack().empty() ? core::GameState::HUD : Stack().back(); }
  long long Saved(const std::string& key) { return scene.settings->FindInt(key).value_or(-1); }

  RecordingAudio audio;
  FakeAds* ads = nullptr;
};

}  // namespace testing_game

namespace core {
// Lets gtest print states by name.
inline void PrintTo(GameState state, std::ostream* os) {
  *os << GameStateName(state);
}
}  // namespace core
