// The home screen: the privacy notice, the switches, the coin balance, the rotating picture
// and the buttons that leave it.
#include "screens/main_menu.h"

#include <algorithm>

#include "core/sound_manager.h"
#include "game_fixture.h"
#include "services/consent.h"
#include "services/game_config.h"

namespace testing_game {
namespace {

using core::GameState;

const std::string kMenu = "Canvas/MainMenu";
const std::string kNotice = kMenu + "/GDPRPopup";

class MainMenuTest : public GameFixture {
 protected:
  // Leaves both consent keys unset, so a plain Boot() is a first start. Tests that want a
  // returning player call BootReturning() instead.
  void SetUp() override {
    GameFixture::SetUp();
    services::Consent::ResetFirstRun();
  }
  // A returning player: consent given and the notice confirmed in an earlier run.
  void BootReturning() {
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    Boot();
  }
  // Looks the menu up anew on each call. A reference should not be kept across a push, since a
  // showing can be destroyed when another screen replaces it.
  screens::MainMenu& Menu() { return *Get(kMenu).GetComponent<screens::MainMenu>(); }
  // A new showing, as when coming back from another full screen.
  void ShowMenuAfresh() {
    // Pushes the menu even when it is already on top; the second entry makes a fresh showing.
    menus().PushMenu(GameState::MainMenu);
    Step(2);
  }
  // The fallback of -1 tells a key that was never written from one stored as 0.
  int Key(const char* key) { return scene.settings->GetInt(key, -1); }
  bool HasScreen(GameState state) {
    const auto& list = menus().menus;
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& m) { return m && m->state == state; });
  }
  // Whether the notice is in its first state: tick box and greyed OK, nothing ticked.
  bool NoticeInFirstState() {
    // Ticking the box swaps both pairs at once, so all four parts are checked to catch a notice
    // that is only half reset.
    return Shown(kNotice + "/AccetptButton") && !Shown(kNotice + "/AfterAccetpt") &&
           Shown(kNotice + "/OkButton") && !Shown(kNotice + "/AfterOk");
  }
};

TEST_F(MainMenuTest, FirstStartShowsConsentOverNoticeAndBothCatchTaps) {
  Boot();
  EXPECT_TRUE(Shown("ConsentCanvas/Consent/AcceptButton"));
  EXPECT_TRUE(Shown(kNotice));
  EXPECT_TRUE(NoticeInFirstState());
  EXPECT_EQ(Key("GDRPEnable"), 0) << "the notice writes 0 on its first frame";

  // Neither the consent card nor the notice lets a tap through to Play.
  Tap(kMenu + "/PlayButton");
  Tap("ConsentCanvas/Consent/AcceptButton");
  EXPECT_FALSE(Shown("ConsentCanvas/Consent"));
  Tap(kMenu + "/PlayButton");
  EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
  // The stack alone would not prove it: a push refused for want of the screen leaves the stack
  // unchanged as well, but it logs this error.
  EXPECT_FALSE(scene.log.ContainsError("No screen for state ScenarioSelection"));
}

TEST_F(MainMenuTest, NoticeConfirmsOnceAndWithdrawingShowsItAgain) {
  scene.settings->SetInt("ConsentValue", 2);
  Boot();
  ASSERT_TRUE(Shown(kNotice));

  Tap(kNotice + "/OkButton");  // greyed until the box is ticked
  EXPECT_TRUE(Shown(kNotice));
  Tap(kNotice + "/AccetptButton");
  EXPECT_FALSE(Shown(kNotice + "/AccetptButton"));
  EXPECT_TRUE(Shown(kNotice + "/AfterAccetpt"));
  EXPECT_FALSE(Shown(kNotice + "/OkButton"));
  EXPECT_TRUE(Shown(kNotice + "/AfterOk"));
  // Ticking the box saves nothing yet; the key turns to 1 with the tap on AfterOk.
  EXPECT_EQ(Key("GDRPEnable"), 0);
  Tap(kNotice + "/AfterOk");
  EXPECT_FALSE(Shown(kNotice));
  EXPECT_EQ(Key("GDRPEnable"), 1);

  // Withdrawing: "no" only closes the question.
  Tap(kMenu + "/WithdrawButton");
  EXPECT_TRUE(Shown(kMenu + "/SettingsPopup"));
  Tap(kMenu + "/SettingsPopup/NoButton");
  EXPECT_FALSE(Shown(kMenu + "/SettingsPopup"));
  EXPECT_FALSE(Shown(kNotice));

  // "yes" brings the notice back as it first was, in this same showing, key untouched.
  Tap(kMenu + "/WithdrawButton");
  Tap(kMenu + "/SettingsPopup/YesButton");
  EXPECT_FALSE(Shown(kMenu + "/SettingsPopup"));
  EXPECT_TRUE(Shown(kNotice));
  EXPECT_TRUE(NoticeInFirstState());
  EXPECT_EQ(Key("GDRPEnable"), 1);

  Tap(kNotice + "/AccetptButton");
  Tap(kNotice + "/AfterOk");
  EXPECT_FALSE(Shown(kNotice));
  EXPECT_EQ(Key("GDRPEnable"), 1);

  ShowMenuAfresh();
  EXPECT_FALSE(Shown(kNotice)) << "a confirmed notice stays away on later showings";
}

TEST_F(MainMenuTest, NoticePrivacyButtonOpensThePolicy) {
  scene.settings->SetInt("ConsentValue", 2);
  Boot();
  Tap(kNotice + "/PrivacyButton");
  // Stops the test here if no link was opened, because back() on an empty list is undefined.
  ASSERT_FALSE(scene.platform.OpenedLinks().empty());
  EXPECT_EQ(scene.platform.OpenedLinks().back(), services::Config().privacyLink);
  EXPECT_TRUE(Shown(kNotice));
}

TEST_F(MainMenuTest, SwitchesSetVolumesSwapIconsAndWriteStats) {
  BootReturning();
  auto& sound = *core::SoundManager::Instance();
  auto& stats = *gm().gameObject().GetComponent<progress::GameStats>();
  // One row for each switch. The flag in the sound manager is a pointer to the live field and the
  // one in the stats a pointer to a getter, so both are read afresh after every tap.
  struct Case {
    const char* button;
    const char* on;
    const char* off;
    std::vector<engine::AudioSource*> sources;
    // The volume the sources return to when switched on: 0.5 for the effects, 0.3 for the music.
    float audible;
    bool* soundManagerFlag;
    bool (progress::GameStats::*statsFlag)() const;
  };
  const Case cases[] = {
      {"SoundButton",
       "soundOn",
       "soundOff",
       {sound.oneshot.get(), sound.loop.get()},
       0.5f,
       &sound.sound,
       &progress::GameStats::SoundOn},
      {"MusicButton",
       "musicOn",
       "musicOff",
       {sound.BGM.get()},
       0.3f,
       &sound.music,
       &progress::GameStats::MusicOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string button = kMenu + "/" + c.button;
    // Both switches start on, so the first tap turns them off and the second turns them on again.
    for (bool on : {false, true}) {
      Tap(button);
      for (engine::AudioSource* s : c.sources) EXPECT_FLOAT_EQ(s->volume(), on ? c.audible : 0.0f);
      EXPECT_EQ(Shown(button + "/" + c.on), on);
      EXPECT_EQ(Shown(button + "/" + c.off), !on);
      EXPECT_EQ(*c.soundManagerFlag, on);
      EXPECT_EQ((stats.*c.statsFlag)(), on);
      // The click is recorded even when the tap has just set the effects volume to 0.
      EXPECT_EQ(sound.oneshot->lastOneShot(), "button_Click");
    }
  }
  // A new showing draws the scene's icons, whatever the switches are now.
  Tap(kMenu + "/SoundButton");
  // Makes sure that the effects really are off; otherwise the "on" icon of the new showing would
  // prove nothing.
  ASSERT_FALSE(sound.sound);
  ShowMenuAfresh();
  EXPECT_TRUE(Shown(kMenu + "/SoundButton/soundOn"));
  EXPECT_FALSE(Shown(kMenu + "/SoundButton/soundOff"));
}

TEST_F(MainMenuTest, CoinTextFollowsTheBalanceWithinTwoSeconds) {
  BootReturning();
  EXPECT_EQ(Menu().coinsText->text, "50");
  // Changes the balance behind the menu's back. Nothing tells the text, so it has to find the new
  // value through its own refresh.
  gm().coins = 1234;
  StepSeconds(2.05);
  EXPECT_EQ(Menu().coinsText->text, "1234");
}

TEST_F(MainMenuTest, MoreGamesPictureChangesEveryThreeSecondsFromTheSixth) {
  BootReturning();
  // Time stands still when the new showing begins, and the showing is expected to set it running
  // again. Otherwise the waits below would not move the rotation.
  scene.SetTimeScale(0);
  menus().PushMenu(GameState::MainMenu);
  Step(1);  // the new showing's first frame
  EXPECT_FLOAT_EQ(scene.timeScale(), 1.0f);
  screens::MainMenu& menu = Menu();
  const std::string first = menu.moreGames->glyph;
  // With a single picture in the list, the next change can have just one result.
  menu.moreGamesImages = {"🦖"};
  // Counted from the first frame of the showing: 5.9 seconds is just short of the first change,
  // and the next 0.2 takes it to 6.1.
  StepSeconds(5.9);
  EXPECT_EQ(menu.moreGames->glyph, first);
  StepSeconds(0.2);
  EXPECT_EQ(menu.moreGames->glyph, "🦖");
  menu.moreGamesImages = {"🎨"};
  // At 8.9 seconds the old picture still stands although the list has changed; at 9.2 the change
  // due at nine has happened.
  StepSeconds(2.8);
  EXPECT_EQ(menu.moreGames->glyph, "🦖");
  StepSeconds(0.3);
  EXPECT_EQ(menu.moreGames->glyph, "🎨");
  // No pictures: the picture stays as it is.
  menu.moreGamesImages.clear();
  // Runs to 12.3 seconds, past the change due at twelve, which now finds an empty list.
  StepSeconds(3.1);
  EXPECT_EQ(menu.moreGames->glyph, "🎨");
}

TEST_F(MainMenuTest, PlayStopsTheMenuAndAsksForTheScenarioScreen) {
  BootReturning();
  // A handle turns false once its object is destroyed, so it can still be asked after the menu has
  // gone, which a reference could not.
  engine::Handle<screens::MainMenu> menu(&Menu());
  Tap(kMenu + "/PlayButton");
  EXPECT_EQ(core::SoundManager::Instance()->oneshot->lastOneShot(), "button_Click");
  // Covers a game with the scenario screen and one without it, since the same tap ends differently
  // in each.
  if (HasScreen(GameState::ScenarioSelection)) {
    EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::ScenarioSelection}));
    Step(1);
    EXPECT_FALSE(menu) << "the scenario screen replaces the menu";
  } else {
    // Refused without the screen: the menu stays, its refresh and rotation stopped.
    EXPECT_TRUE(scene.log.ContainsError("No screen for state ScenarioSelection"));
    EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
    ASSERT_TRUE(menu);
    // The tap stops both the coin refresh and the picture rotation before the push, so they stay
    // stopped even when the push is refused.
    EXPECT_FALSE(menu->IsInvoking("UpdateCoins"));
    EXPECT_EQ(menu->RunningRoutines("SwapImages"), 0);
  }
}

TEST_F(MainMenuTest, StoreButtonsChooseThePageAndMoreGamesOpensItsLink) {
  BootReturning();
  for (auto [button, upgrades] : {std::pair{"StoreButton", false}, {"UpgradesButton", true}}) {
    SCOPED_TRACE(button);
    // Sets the opposite page first, so that the tap has to change it and a leftover value cannot
    // pass.
    gm().StoreAskedFor(!upgrades);
    Tap(kMenu + "/" + button);
    EXPECT_EQ(gm().Upgrades(), upgrades);
    if (HasScreen(GameState::Store)) {
      EXPECT_EQ(Stack().back(), GameState::Store);
      // Takes the store off again, so the second button is tapped on the menu and the stack at the
      // end holds the menu alone.
      menus().PopMenu();
      Step(1);
    }
  }
  Tap(kMenu + "/MoreGamesButton");
  ASSERT_FALSE(scene.platform.OpenedLinks().empty());
  EXPECT_EQ(scene.platform.OpenedLinks().back(), services::Config().moreGamesURL);
  EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
}

}  // namespace
}  // namespace testing_game
