// The grown-ups' corner of the settings pop-up: behind the gate, each choice saved at once and
// felt at once (the customers' time, the volumes, less motion), and starting again only after
// a second yes, keeping the grown-ups' own choices.
#include <string>
#include <vector>

#include "checkout_fixture_play.h"
#include "core/saved_fields.h"
#include "core/sound_manager.h"
#include "engine/services/catalogue.h"
#include "motion/tween.h"
#include "progress/game_stats.h"
#include "services/game_config.h"
#include "services/grown_up_gate.h"
#include "services/language_manager.h"

namespace testing_game {
namespace {

const std::string kCorner = "Canvas/Settings/GrownUps";
const std::string kGate = "GateCanvas/GrownUpGate";

class GrownUpsCornerTest : public TillFixture {
 protected:
  void SetUp() override {
    TillFixture::SetUp();
    services::GameConfig config = services::Config();
    config.grownUpGate = true;  // the corner stands behind it
    services::SetConfig(config);
  }
  services::GrownUpGate& Gate() { return *scene.FindObjectOfType<services::GrownUpGate>(); }
  int Saved(const char* key) { return scene.settings->GetInt(key); }
  bool Showing(const std::string& path) { return GameFixture::Shown(path); }
  // The till of a plain level with the settings pop-up over it and the corner open.
  void OpenTheCorner() {
    StartLevel(8);
    Tap(Path(play().gameObject().Find("HUD/SettingsButton")));
    Step(2);
    Tap("Canvas/Settings/GrownUpsButton");
    Step();
    ASSERT_TRUE(Gate().Asking()) << "the corner is a grown-up's: the gate asks first";
    EXPECT_FALSE(Showing(kCorner));
    for (char digit : std::to_string(Gate().Answer()))
      Tap(kGate + "/Keypad/Key" + std::string(1, digit));
    Step();
    ASSERT_TRUE(Showing(kCorner));
  }
};

TEST_F(GrownUpsCornerTest, EveryChoiceIsSavedUnderItsOwnKeyAndTakesEffect) {
  OpenTheCorner();
  // First start: today's game.
  EXPECT_EQ(Saved("TimeSlowdown"), 0);
  EXPECT_EQ(Saved("ReducedMotion"), 0);
  EXPECT_EQ(Saved("EffectsVolume"), 100);

  Tap(kCorner + "/Time2");
  EXPECT_EQ(Saved("TimeSlowdown"), 2);
  EXPECT_EQ(gm().TimeFactor(), 4);
  EXPECT_TRUE(Showing(kCorner + "/Time2/Tick"));
  EXPECT_FALSE(Showing(kCorner + "/Time0/Tick"));

  Tap(kCorner + "/MotionButton");
  EXPECT_EQ(Saved("ReducedMotion"), 1);
  EXPECT_TRUE(scene.ReducedMotion());

  struct Case {
    const char* button;
    const char* key;
    int percent;
  };
  const Case cases[] = {{"EffectsDown", "EffectsVolume", 75}, {"EffectsDown", "EffectsVolume", 50},
                        {"MusicDown", "MusicVolume", 75},     {"VoiceDown", "VoiceVolume", 75},
                        {"VoiceUp", "VoiceVolume", 100},      {"VoiceUp", "VoiceVolume", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Tap(kCorner + "/" + c.button);
    EXPECT_EQ(Saved(c.key), c.percent);
  }
  core::SoundManager& sound = *core::SoundManager::Instance();
  EXPECT_FLOAT_EQ(sound.oneshot->gain(), 0.5f);
  EXPECT_FLOAT_EQ(sound.loop->gain(), 0.5f);
  EXPECT_FLOAT_EQ(sound.BGM->gain(), 0.75f);
  EXPECT_FLOAT_EQ(scene.voice.Volume(), 1.0f);
  EXPECT_EQ(Get(kCorner + "/EffectsValue").GetComponent<engine::Text>()->text, "50%");
  // What the game set stays what it set: the grown-up's share comes on top.
  EXPECT_FLOAT_EQ(sound.oneshot->volume(), 0);  // quiet under the settings pop-up

  Tap(kCorner + "/BackButton");
  EXPECT_FALSE(Showing(kCorner));
}

TEST_F(GrownUpsCornerTest, SlowerTimeDrainsTheBarTwiceOrFourTimesAsSlowly) {
  // One run per setting, side by side: the bar's loss over the same seconds of play.
  float lost[3] = {};
  for (int slowdown = 0; slowdown < 3; ++slowdown) {
    StartLevel(8, 1, [&] { gm().timeSlowdown = slowdown; });
    play().Play();
    for (int f = 0; f < 10 * 60 && !Shown(play().timer); ++f) Step();
    ASSERT_TRUE(Shown(play().timer));
    StepSeconds(0.6);  // past the timer's first half second
    const float before = Fill();
    StepSeconds(4);
    lost[slowdown] = before - Fill();
    ASSERT_GT(lost[slowdown], 0);
    menus().PushMenu(core::GameState::MainMenu);
    Step(2);
  }
  EXPECT_NEAR(lost[0] / lost[1], 2, 0.01);
  EXPECT_NEAR(lost[0] / lost[2], 4, 0.01);
}

TEST_F(GrownUpsCornerTest, StartingAgainNeedsASecondYesAndKeepsTheGrownUpsChoices) {
  OpenTheCorner();
  gm().coins = 400;
  gm().level = 9;
  progress::GameStats::levelStars[0] = 3;
  gm().CalculateStars();
  Tap(kCorner + "/Time1");  // saves the progress above with it
  ASSERT_EQ(Saved("Coins"), 400);

  Tap(kCorner + "/StartAgainButton");
  EXPECT_TRUE(Showing(kCorner + "/Confirm"));
  EXPECT_EQ(Saved("Coins"), 400) << "nothing is cleared at the first tap";
  Tap(kCorner + "/Confirm/NoButton");
  EXPECT_FALSE(Showing(kCorner + "/Confirm"));
  EXPECT_EQ(gm().coins, 400);

  Tap(kCorner + "/StartAgainButton");
  Tap(kCorner + "/Confirm/YesButton");
  Step(2);
  for (const core::SavedField& f : core::kSavedFields) {
    if (f.grownUps) continue;
    EXPECT_EQ(gm().*f.field, f.fallback) << f.name;
    EXPECT_EQ(Saved(f.key), f.fallback) << f.key;
  }
  EXPECT_EQ(progress::GameStats::GetIntArray("LevelStars"), std::vector<int>(120, 0));
  EXPECT_EQ(Saved("TimeSlowdown"), 1) << "the grown-ups' choice stays";
  EXPECT_EQ(menus().NavigationStackPeek(), core::GameState::MainMenu);
  EXPECT_EQ(scene.timeScale(), 1);
}

TEST_F(GrownUpsCornerTest, WithLessMotionAPulseRestsAtItsSize) {
  StartLevel(8);
  engine::GameObject& add = *play().candyButton;
  auto* pulse = add.GetComponent<motion::ScaleTween>();
  ASSERT_NE(pulse, nullptr);
  ASSERT_NE(pulse->repeat, motion::Repeat::Once);
  pulse->PlayForward();
  StepSeconds(0.3);
  EXPECT_NE(add.localScale.x, 1.0f) << "pulsing as usual";
  scene.reducedMotionPreferred = true;  // as the browser's prefers-reduced-motion sets it
  Step();
  EXPECT_EQ(add.localScale.x, 1.0f);
  StepSeconds(0.5);
  EXPECT_EQ(add.localScale.x, 1.0f);
}

// The language is a grown-up's pick from a list of every language in its own script; picking
// another one puts it on at once: the game is made again in it from the save and opens at the
// main menu, with the progress, the grown-ups' choices and the effects switch as they were.
TEST_F(GrownUpsCornerTest, PickingALanguagePutsItOnAtOnceAndKeepsEverything) {
  StartLevel(8);
  gm().coins = 321;
  gm().level = 9;
  Tap(Path(play().gameObject().Find("HUD/SettingsButton")));
  Step(2);
  Tap("Canvas/Settings/SoundButton");  // the effects off: not saved, but kept by the switch
  ASSERT_FALSE(core::SoundManager::Instance()->sound);
  Tap("Canvas/Settings/GrownUpsButton");
  Step();
  for (char digit : std::to_string(Gate().Answer()))
    Tap(kGate + "/Keypad/Key" + std::string(1, digit));
  Step();
  ASSERT_TRUE(Showing(kCorner));
  Tap(kCorner + "/Time2");  // saves the progress above with it
  ASSERT_EQ(Saved("Coins"), 321);

  const std::string picker = kCorner + "/LanguagePicker";
  Tap(kCorner + "/LanguageButton");
  ASSERT_TRUE(Showing(picker));
  std::vector<std::string> names;
  for (int i = 0; i < 7; ++i) {
    names.push_back(Get(picker + "/Language" + std::to_string(i) + "/Label")
                        .GetComponent<engine::Text>()
                        ->text);
    EXPECT_EQ(Showing(picker + "/Language" + std::to_string(i) + "/Tick"), i == 0);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"English", "Español", "Português (Brasil)", "Français",
                                             "हिन्दी", "العربية", "简体中文"}));
  Tap(picker + "/Language0");  // the one on: the list goes, nothing else
  EXPECT_FALSE(Showing(picker));
  EXPECT_TRUE(Showing(kCorner));

  Tap(kCorner + "/LanguageButton");
  Tap(picker + "/Language3");
  Step(3);
  const auto* language = services::LanguageManager::Instance();
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->Current().code, "fr");
  EXPECT_EQ(scene.settings->GetString("Language"), "fr");
  EXPECT_EQ(menus().Stack(), std::vector<core::GameState>{core::GameState::MainMenu});
  EXPECT_TRUE(GameFixture::Shown("Canvas/MainMenu"));
  // Everything on screen is made in French, the screens made later too.
  const std::string question = language->Text(services::TextKey::WithdrawQuestion);
  EXPECT_NE(question, "Withdraw your consent?");
  EXPECT_EQ(Get("Canvas/MainMenu/SettingsPopup/Question").GetComponent<engine::Text>()->text,
            question);
  EXPECT_EQ(Get("Templates/Settings/Title").GetComponent<engine::Text>()->text,
            language->Text(services::TextKey::SettingsTitle));
  EXPECT_EQ(
      Get("Templates/Settings/GrownUps/LanguageButton/Label").GetComponent<engine::Text>()->text,
      "🌐 Français");
  // One game, not two: the old one is gone.
  EXPECT_EQ(scene.FindObjectsOfType<core::GameManager>().size(), 1u);
  EXPECT_EQ(gm().coins, 321);
  EXPECT_EQ(gm().level, 9);
  EXPECT_EQ(gm().timeSlowdown, 2);
  EXPECT_EQ(Saved("Coins"), 321);
  EXPECT_FALSE(core::SoundManager::Instance()->sound);
  EXPECT_FLOAT_EQ(core::SoundManager::Instance()->oneshot->volume(), 0);

  // And plays on in it: the next level's goals read in French.
  gm().ChooseLevel(9);
  menus().PushMenu(core::GameState::GamePlay);
  menus().PushMenu(core::GameState::TargetScreen);
  Step(2);
  const std::string goal = Get("Canvas/Target/level").GetComponent<engine::Text>()->text;
  EXPECT_EQ(goal,
            engine::FillPlaceholder(language->Text(services::TextKey::TargetLevel), "n", "10"));
  EXPECT_NE(goal, "Level : 10");
}

// Starting again leaves the level that was being played behind for good: the main menu stands
// alone, with no till beneath it for the back key to return to.
TEST_F(GrownUpsCornerTest, StartingAgainLeavesOnlyTheMainMenu) {
  OpenTheCorner();
  Tap(kCorner + "/StartAgainButton");
  Tap(kCorner + "/Confirm/YesButton");
  Step(2);
  EXPECT_EQ(menus().Stack(), std::vector<core::GameState>{core::GameState::MainMenu});
  EXPECT_EQ(menus().LiveScreen(core::GameState::GamePlay), nullptr);
  EXPECT_TRUE(GameFixture::Shown("Canvas/MainMenu"));
}

}  // namespace
}  // namespace testing_game
