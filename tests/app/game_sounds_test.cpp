// The game's clips are made when first needed: nothing before the first picture, what was
// asked meanwhile sounds right after it, later plays make their clip at once, the rest follow
// one at a time, each exactly once.
#include "app/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "scene/audio/clip_synth.h"

namespace {

using engine::backend::ClipData;

// A sound device that writes down what reaches it.
class DeviceLog final : public engine::backend::Audio {
 public:
  explicit DeviceLog(std::vector<std::string>* log) : log_(log) {}
  void LoadClip(const ClipData& clip) override {
    log_->push_back("load " + clip.name + (clip.samples.empty() ? " (empty)" : ""));
  }
  void Play(int source, const std::string& clip, float volume, bool loop) override {
    log_->push_back("play " + std::to_string(source) + " " + clip + " " +
                    std::to_string(static_cast<int>(volume * 100)) + (loop ? " loop" : ""));
  }
  void PlayOneShot(int source, const std::string& clip, float) override {
    log_->push_back("shot " + std::to_string(source) + " " + clip);
  }
  void Stop(int source) override { log_->push_back("stop " + std::to_string(source)); }
  void SetVolume(int, float) override {}

 private:
  std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

TEST(GameSounds, NothingIsMadeBeforeTheFirstPictureAndWaitingPlaysFollowIt) {
  Log log;
  app::GameSounds sounds(std::make_unique<DeviceLog>(&log));
  sounds.Play(0, "mainMenuBGM", 0.5f, true);
  sounds.SetVolume(0, 0.8f);
  sounds.Play(1, "trumpet", 1, false);
  sounds.Stop(1);  // stopped before it could sound: it never does
  sounds.PlayOneShot(2, "button_Click", 1);
  EXPECT_EQ(log, Log{"stop 1"});
  log.clear();
  sounds.Shown();
  EXPECT_EQ(log, (Log{"load mainMenuBGM", "play 0 mainMenuBGM 80 loop", "load button_Click",
                      "shot 2 button_Click"}));
}

TEST(GameSounds, AfterThePictureAPlayMakesItsClipAndTheRestComeOnceEach) {
  Log log;
  app::GameSounds sounds(std::make_unique<DeviceLog>(&log));
  sounds.Shown();
  sounds.PlayOneShot(3, "bell", 1);
  sounds.PlayOneShot(3, "bell", 1);
  EXPECT_EQ(log, (Log{"load bell", "shot 3 bell", "shot 3 bell"}));
  log.clear();
  int made = 0;
  while (sounds.MakeNext()) ++made;
  EXPECT_TRUE(sounds.AllMade());
  const auto all = scene::GameClipLengths();
  EXPECT_EQ(made + 1, static_cast<int>(all.size()));
  for (const auto& clip : all) {
    const std::string name = clip.name;
    const int loads = static_cast<int>(std::count(log.begin(), log.end(), "load " + name));
    EXPECT_EQ(loads, name == "bell" ? 0 : 1) << name;
  }
  // A name the game does not make goes to the device as it is, which decides what to do.
  log.clear();
  sounds.Play(0, "noSuchSound", 1, false);
  EXPECT_EQ(log, Log{"play 0 noSuchSound 100"});
}

}  // namespace
