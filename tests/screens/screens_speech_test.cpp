// The voice around play: the switch in Settings turns only the voice off and is saved under
// "Voice", the sound switch leaves the voice alone, and the grown-ups' gate, the consent card
// and the privacy notice are never said, whatever is tapped on them.
#include <string>

#include "checkout_fixture_play.h"
#include "engine/services/voice.h"
#include "services/grown_up_gate.h"

namespace testing_game {
namespace {

class VoiceSwitchTest : public TillFixture {
 protected:
  using TillFixture::Shown;
  bool Shown(const std::string& path) { return GameFixture::Shown(path); }
  void ReachTheKeypad() {
    StartLevel(6);
    play().Play();
    for (int f = 0; f < 12 * 60 && !Shown(play().calculator); ++f) Step();
    ASSERT_TRUE(Shown(play().calculator));
  }
  void Key(const std::string& key) { Tap(Path(play().calculator) + "/" + key); }
  void OpenSettings() {
    menus().PushMenu(core::GameState::Settings);
    Step(2);
  }
  void CloseSettings() {
    Tap("Canvas/Settings/CloseButton");
    Step(2);
  }
  std::size_t Said() { return scene.voice.Captions().size(); }
};

TEST_F(VoiceSwitchTest, TheVoiceSwitchSilencesOnlyTheVoiceAndIsSaved) {
  ReachTheKeypad();
  EXPECT_EQ(scene.settings->GetInt("Voice", -1), 1) << "on, and written, from the first start";

  // The sound switch leaves the voice on.
  OpenSettings();
  Tap("Canvas/Settings/SoundButton");
  EXPECT_FALSE(core::SoundManager::Instance()->sound);
  CloseSettings();
  std::size_t before = Said();
  Key("Key3");
  EXPECT_EQ(Said(), before + 1);
  EXPECT_EQ(scene.voice.Captions().back().words, "three");

  // The voice switch: the voice goes quiet and the effects stay as they were.
  OpenSettings();
  EXPECT_TRUE(Shown("Canvas/Settings/VoiceButton/voiceOn"));
  Tap("Canvas/Settings/SoundButton");  // effects back on
  Tap("Canvas/Settings/VoiceButton");
  EXPECT_TRUE(Shown("Canvas/Settings/VoiceButton/voiceOff"));
  EXPECT_FALSE(Shown("Canvas/Settings/VoiceButton/voiceOn"));
  EXPECT_FALSE(scene.voice.On());
  EXPECT_TRUE(core::SoundManager::Instance()->sound);
  EXPECT_EQ(scene.settings->GetInt("Voice", -1), 0) << "saved at once";
  CloseSettings();
  before = Said();
  Key("ClearKey");
  Key("Key9");
  Tap(ItemOnBelt()->Path());
  StepSeconds(12);  // long enough for any prompt
  EXPECT_EQ(Said(), before);

  // The switch shows the saved state at the next showing, and brings the voice back.
  OpenSettings();
  EXPECT_TRUE(Shown("Canvas/Settings/VoiceButton/voiceOff"));
  Tap("Canvas/Settings/VoiceButton");
  EXPECT_TRUE(scene.voice.On());
  EXPECT_EQ(scene.settings->GetInt("Voice", -1), 1);
  CloseSettings();
  Key("Key1");
  EXPECT_EQ(scene.voice.Captions().back().words, "one");
}

TEST_F(VoiceSwitchTest, AGameStartedWithTheVoiceOffStaysQuiet) {
  scene.settings->SetInt("Voice", 0);
  ReachTheKeypad();
  EXPECT_FALSE(scene.voice.On());
  EXPECT_EQ(gm().voice, 0);
  Key("Key1");
  StepSeconds(6);
  EXPECT_TRUE(scene.voice.Captions().empty());
}

class SilentGateTest : public GameFixture {};

// The gate asks a grown-up a number; a child hears none of it, nor of the consent card or
// the privacy notice behind it.
TEST_F(SilentGateTest, TheGateTheConsentCardAndThePrivacyNoticeAreNeverSaid) {
  services::GameConfig config = services::Config();
  config.grownUpGate = true;
  services::SetConfig(config);
  services::Consent::ResetFirstRun();
  Boot();
  auto* gate = scene.FindObjectOfType<services::GrownUpGate>();
  ASSERT_NE(gate, nullptr);
  const std::string card = "ConsentCanvas/Consent";
  const std::string keys = "GateCanvas/GrownUpGate/Keypad/Key";
  ASSERT_TRUE(Shown(card));

  Tap(card + "/AcceptButton");
  ASSERT_TRUE(gate->Asking());
  const int wrong = gate->Answer() == 999 ? 998 : gate->Answer() + 1;
  for (char digit : std::to_string(wrong)) Tap(keys + std::string(1, digit));
  Tap("GateCanvas/GrownUpGate/CloseButton");
  Tap(card + "/PrivacyPolicyButton");
  ASSERT_TRUE(gate->Asking());
  Tap("GateCanvas/GrownUpGate/CloseButton");
  Tap(card + "/AcceptButton");
  for (char digit : std::to_string(gate->Answer())) Tap(keys + std::string(1, digit));
  ASSERT_FALSE(Shown(card));

  StepSeconds(0.5);
  ASSERT_TRUE(Shown("Canvas/MainMenu/GDPRPopup"));
  Tap("Canvas/MainMenu/GDPRPopup/AccetptButton");
  StepSeconds(0.3);
  Tap("Canvas/MainMenu/GDPRPopup/AfterOk");
  StepSeconds(6);
  EXPECT_TRUE(scene.voice.On());
  EXPECT_TRUE(scene.voice.Captions().empty()) << scene.voice.Captions().front().key;
}

}  // namespace
}  // namespace testing_game
