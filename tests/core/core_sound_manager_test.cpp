// The sound manager on the managers alone, with an audio front end that writes down what it is
// asked to play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/scene.h"
#include "progress/game_stats.h"
#include "scene/managers_builder.h"

namespace testing_game {
namespace {

// Looped or restartable plays and one-shots go into separate lists, so a test can tell which way a
// clip was started. Volumes are not recorded; the tests read them from the sources.
class RecordingAudio : public engine::backend::Audio {
 public:
  void LoadClip(const engine::backend::ClipData&) override {}
  void Play(int, const std::string& clip, float, bool) override { plays.push_back(clip); }
  void PlayOneShot(int, const std::string& clip, float) override { oneShots.push_back(clip); }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  std::vector<std::string> plays;
  std::vector<std::string> oneShots;
};

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    progress::GameStats::ResetStatics();
    // Set before the managers are built, so even the menu music of the first frames is recorded.
    scene.audio = &audio;
    scene.resources.Override("progression", "{}");
    managers = scene::BuildManagers(scene);
  }
  void TearDown() override { progress::GameStats::ResetStatics(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60, {});
  }
  core::SoundManager& sound() { return *core::SoundManager::Instance(); }
  progress::GameStats& stats() {
    return *managers.gameManager->GetComponent<progress::GameStats>();
  }

  engine::Scene scene;
  RecordingAudio audio;
  scene::Managers managers;
};

// The switches are set to different values before the first frame, so mixing them up, or not
// copying them, would show.
TEST_F(SoundManagerTest, FirstFrameStartsTheMenuMusicAndCopiesTheSwitches) {
  stats().SoundSwitched(false);
  stats().MusicSwitched(true);
  Step(2);
  core::SoundManager& s = sound();
  EXPECT_FALSE(s.sound);
  EXPECT_TRUE(s.music);
  EXPECT_EQ(s.BGM->clip, "mainMenuBGM");
  EXPECT_TRUE(s.BGM->isPlaying());
}

TEST_F(SoundManagerTest, EffectsToggleSetsBothEffectSourcesAndWritesTheSwitchBack) {
  Step(2);
  core::SoundManager& s = sound();
  s.ToggleSound();
  EXPECT_EQ(s.oneshot->volume(), 0.0f);
  EXPECT_EQ(s.loop->volume(), 0.0f);
  EXPECT_FALSE(s.sound);
  EXPECT_FALSE(stats().SoundOn());
  EXPECT_EQ(s.BGM->volume(), 0.3f) << "music untouched";

  // Closing the pause pop-up turns the effects up whatever the switch says...
  s.SetVolumes(0.5f, 0.4f, 0.5f);
  EXPECT_FALSE(s.sound);
  // ...and the next toggle switches them on, at 0.5.
  s.ToggleSound();
  // The toggle goes by the switch and not by the volume: the effects were already at 0.5, and
  // judging by that would have muted them.
  EXPECT_EQ(s.oneshot->volume(), 0.5f);
  EXPECT_EQ(s.loop->volume(), 0.5f);
  EXPECT_TRUE(s.sound);
  EXPECT_TRUE(stats().SoundOn());
}

TEST_F(SoundManagerTest, MusicToggleOffAndOnEndsAtThreeTenthsNotTheSceneVolume) {
  Step(2);
  core::SoundManager& s = sound();
  // A volume unlike the one the toggle restores, so that remembering the old volume and returning
  // to a fixed one give different results.
  s.BGM->SetVolume(0.8f);
  s.ToggleMusic();
  EXPECT_EQ(s.BGM->volume(), 0.0f);
  EXPECT_FALSE(s.music);
  EXPECT_FALSE(stats().MusicOn());
  s.ToggleMusic();
  // Back on, the music gets the fixed 0.3, not the 0.8 it had before it was muted.
  EXPECT_EQ(s.BGM->volume(), 0.3f);
  EXPECT_TRUE(s.music);
  EXPECT_TRUE(stats().MusicOn());
  EXPECT_EQ(s.oneshot->volume(), 0.5f) << "effects untouched";
}

TEST_F(SoundManagerTest, PlayOperationsUseTheirOwnSources) {
  Step(2);
  core::SoundManager& s = sound();
  // Forgets the menu music started in the first frames, so the list holds the plays of this test
  // alone.
  audio.plays.clear();
  s.Play_BGM(s.gamePlayBGM);
  s.Play_BGM(s.gamePlayBGM);
  s.Play_Loop(s.clock);
  // The clip is named by a pointer to the sound manager's member, and the call goes through the
  // components' managers rather than the instance used above.
  managers.components.PlayOneShot(&core::SoundManager::poof);
  // Music and loop both arrive through Play, in the order asked; the poof is a one-shot and must
  // not be in this list.
  EXPECT_EQ(audio.plays, (std::vector<std::string>{"gamePlayBGM", "gamePlayBGM", "clock"}))
      << "the same tune starts again from the beginning";
  EXPECT_EQ(s.BGM->clip, "gamePlayBGM");
  EXPECT_EQ(s.loop->clip, "clock");
  EXPECT_EQ(s.oneshot->lastOneShot(), "poof");
  EXPECT_EQ(audio.oneShots, std::vector<std::string>{"poof"});
}

}  // namespace
}  // namespace testing_game
