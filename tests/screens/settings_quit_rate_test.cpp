// The pop-ups of the home side: settings over play, the quit question, rate-us.
#include "core/sound_manager.h"
#include "game_fixture.h"
#include "screens/main_menu.h"
#include "services/consent.h"
#include "services/game_config.h"

namespace testing_game {
namespace {

using core::GameState;

// Opens the settings, quit and rate-us pop-ups over the main menu, taps their buttons and checks
// what is left behind: the screen stack, the volumes and switches of the sound manager, and the
// links and quit request recorded by the platform. The stack changes as soon as a button is
// tapped, while a closed pop-up is checked as gone only after a further Step. Tests that open a
// pop-up again run that frame first.
class HomePopupTest : public GameFixture {
 protected:
  // The consent values go in after the base SetUp and before Boot, since the game decides at its
  // start whether to show the card and the notice.
  void SetUp() override {
    GameFixture::SetUp();
    services::Consent::ResetFirstRun();
    // A returning player: no consent card, no privacy notice.
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    Boot();
  }
  core::SoundManager& Sound() { return *core::SoundManager::Instance(); }
  // Checks the sources' own volumes, which are separate from the sound and music switches.
  void ExpectVolumes(float loop, float bgm, float oneshot) {
    EXPECT_FLOAT_EQ(Sound().loop->volume(), loop);
    EXPECT_FLOAT_EQ(Sound().BGM->volume(), bgm);
    EXPECT_FLOAT_EQ(Sound().oneshot->volume(), oneshot);
  }
  const std::vector<std::string>& Links() { return scene.platform.OpenedLinks(); }
};

// As the play screens open it: lightbulb hidden, pushed, play stood still.
TEST_F(HomePopupTest, SettingsQuietensPlayAndCloseRestoresUsualVolumesWhateverTheSwitches) {
  gm().lightbulb->SetActive(false);
  menus().PushMenu(GameState::Settings);
  scene.SetTimeScale(0);
  gm().lightbulb->SetActive(true);  // shown again by something else meanwhile
  // With time standing still, one frame is enough for the open pop-up to hide the lightbulb again,
  // so this work does not depend on the time scale.
  Step(1);
  ExpectVolumes(0, 0.1f, 0);
  EXPECT_FALSE(gm().lightbulb->activeSelf());

  Tap("Canvas/Settings/SoundButton");
  Tap("Canvas/Settings/MusicButton");
  EXPECT_FALSE(Sound().sound);
  EXPECT_FALSE(Sound().music);
  EXPECT_TRUE(Shown("Canvas/Settings/SoundButton/soundOff"));
  EXPECT_TRUE(Shown("Canvas/Settings/MusicButton/musicOff"));
  // The effects were already silent; the music switch takes away the last 0.1 of the background
  // music.
  ExpectVolumes(0, 0, 0);

  Tap("Canvas/Settings/CloseButton");
  ExpectVolumes(0.5f, 0.4f, 0.5f);
  EXPECT_FALSE(Sound().sound) << "closing sets volumes, not the switches";
  EXPECT_FLOAT_EQ(scene.timeScale(), 1.0f);
  EXPECT_TRUE(gm().lightbulb->activeSelf());
  EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
  Step(1);
  EXPECT_FALSE(Shown("Canvas/Settings"));
}

// Opened again, the pop-up shows the switches as they were left, not as it was built.
TEST_F(HomePopupTest, SettingsShowsTheSwitchesAsTheyStand) {
  // A switch button and its two child marks, of which the one matching the current state is shown.
  struct Case {
    const char* button;
    const char* on;
    const char* off;
  };
  const Case cases[] = {{"SoundButton", "soundOn", "soundOff"},
                        {"MusicButton", "musicOn", "musicOff"},
                        {"VoiceButton", "voiceOn", "voiceOff"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string button = std::string("Canvas/Settings/") + c.button;
    menus().PushMenu(GameState::Settings);
    Step(1);
    EXPECT_TRUE(Shown(button + "/" + c.on));
    Tap(button);
    Tap("Canvas/Settings/CloseButton");
    Step(1);
    // Closing and opening again between the tap and the checks means the marks must come from the
    // stored state, not from the tap itself.
    menus().PushMenu(GameState::Settings);
    Step(1);
    EXPECT_FALSE(Shown(button + "/" + c.on));
    EXPECT_TRUE(Shown(button + "/" + c.off));
    Tap(button);  // back on for the next case
    Tap("Canvas/Settings/CloseButton");
    Step(1);
  }
}

TEST_F(HomePopupTest, SettingsRateUsOpensTheStorePageAndStaysOpen) {
  menus().PushMenu(GameState::Settings);
  Step(1);
  Tap("Canvas/Settings/RateUsButton");
  ASSERT_EQ(Links().size(), 1u);
  EXPECT_EQ(Links().back(), services::Config().rateUsURL);
  // Unlike the rate-us panel, which closes after Yes, settings stays on top once the link is
  // opened.
  EXPECT_EQ(Stack().back(), GameState::Settings);
}

TEST_F(HomePopupTest, QuitNoGoesBackToTheSameMenuAndYesQuits) {
  // The reference turns false if the menu is destroyed. Comparing addresses alone could be fooled
  // by a new menu built in the same place.
  engine::ObjectRef menu = Find("Canvas/MainMenu");
  Tap("Canvas/MainMenu/QuitButton");
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::QuitPopup}));
  EXPECT_TRUE(Shown("Canvas/Quit"));
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
  Tap("Canvas/MainMenu/RateUsButton");  // under the question's shade: nothing happens
  // A tap that got through would have put the rate-us panel on top.
  EXPECT_EQ(Stack().back(), GameState::QuitPopup);

  Tap("Canvas/Quit/NoButton");
  Step(1);
  EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
  EXPECT_FALSE(Shown("Canvas/Quit"));
  ASSERT_TRUE(menu) << "the menu beneath a pop-up is not made afresh";
  EXPECT_EQ(Find("Canvas/MainMenu"), menu.get());
  // The menu's repeating coin update is still scheduled, so the question did not stop it.
  EXPECT_TRUE(menu->GetComponent<screens::MainMenu>()->IsInvoking("UpdateCoins"));
  EXPECT_FALSE(scene.platform.QuitRequested());

  Tap("Canvas/MainMenu/QuitButton");
  Tap("Canvas/Quit/YesButton");
  EXPECT_TRUE(scene.platform.QuitRequested());
  EXPECT_EQ(Sound().oneshot->lastOneShot(), "button_Click");
}

TEST_F(HomePopupTest, RateUsYesOpensTheStorePageThenClosesNoOnlyCloses) {
  for (auto [button, opens] : {std::pair{"YesButton", true}, {"NoButton", false}}) {
    SCOPED_TRACE(button);
    // Links add up over the whole test, so each turn compares with its own start: Yes goes from 0
    // to 1, No stays at 1.
    std::size_t before = Links().size();
    Tap("Canvas/MainMenu/RateUsButton");
    ASSERT_EQ(Stack().back(), GameState::RateUsPanel);
    Tap(std::string("Canvas/RateUsPanel/") + button);
    EXPECT_EQ(Links().size(), before + (opens ? 1 : 0));
    if (opens) {
      EXPECT_EQ(Links().back(), services::Config().rateUsURL);
    }
    EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
    // Lets the closed panel go before the next turn opens it again.
    Step(1);
  }
}

}  // namespace
}  // namespace testing_game
