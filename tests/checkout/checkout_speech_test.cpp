// What the till says while a child serves: the price when the item stops and on a tap, the
// digits as they are keyed, a kind word after a wrong price and praise now and then for a
// right one, the total, the step prompts (with each step on a tutorial level, otherwise only
// after a while without progress, and once), and the level's end.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "checkout/calculator.h"
#include "checkout_fixture_play.h"
#include "core/step_prompt.h"
#include "core/voice_lines.h"
#include "engine/services/voice.h"
#include "engine/services/voice_bank.h"

namespace testing_game {
namespace {

class TillSpeechTest : public TillFixture {
 protected:
  // A till level up to the moment its first item has stopped and the calculator is up.
  void ReachThePrice(int row) {
    StartLevel(row);
    play().Play();
    for (int f = 0; f < 12 * 60 && !Shown(play().calculator); ++f) Step();
    ASSERT_TRUE(Shown(play().calculator));
    ASSERT_NE(ItemOnBelt(), nullptr);
  }
  checkout::Calculator& Calc() { return *play().calculator->GetComponent<checkout::Calculator>(); }
  std::string KeyPath(const std::string& key) { return Path(play().calculator) + "/" + key; }
  int Price() { return Calc().CurrentItemCost(); }
  void KeyThePrice() {
    for (char digit : std::to_string(Price())) Tap(KeyPath(std::string("Key") + digit));
  }

  const std::deque<engine::Voice::Caption>& Said() { return scene.voice.Captions(); }
  std::vector<std::string> KeysSaid() {
    std::vector<std::string> keys;
    for (const auto& line : Said()) keys.push_back(line.key);
    return keys;
  }
  int Count(const std::string& key) {
    int n = 0;
    for (const auto& line : Said()) n += line.key == key ? 1 : 0;
    return n;
  }
  std::string LastKey() { return Said().empty() ? "" : Said().back().key; }
  std::string LastWords() { return Said().empty() ? "" : Said().back().words; }
};

TEST_F(TillSpeechTest, ThePriceIsSaidWhenTheItemStopsAndOnATapButNotOnADrag) {
  ReachThePrice(6);
  const int price = Price();
  ASSERT_GT(price, 0);
  ASSERT_EQ(PriceTag(*ItemOnBelt()), "$" + std::to_string(price));
  EXPECT_EQ(KeysSaid(), std::vector<std::string>{"Price"});
  EXPECT_EQ(LastWords(), core::AmountSpeech(price).words);

  // Tapped, on the item and on its tag: said again.
  Tap(ItemOnBelt()->Path());
  Tap(ItemOnBelt()->Path() + "/Tag");
  EXPECT_EQ(Count("Price"), 3);
  EXPECT_EQ(LastWords(), core::AmountSpeech(price).words);

  // Priced and dragged into the bag, from the tag: a drag, not a tap, so nothing is said.
  KeyThePrice();
  Tap(KeyPath("AddKey"));
  StepSeconds(0.5);
  const std::size_t before = Said().size();
  const int itemsLeft = queue().ItemsLeft();
  engine::GameObject& tag = Get(ItemOnBelt()->Path() + "/Tag");
  DragPoints({tag.position().x, tag.position().y},
             {play().shopingBag->position().x, play().shopingBag->position().y});
  EXPECT_EQ(queue().ItemsLeft(), itemsLeft - 1) << "the drag from the tag bagged the item";
  EXPECT_EQ(Said().size(), before);
}

// A device that notes the frame each line is handed to it in: what a front end plays at once.
class FrameNotingAudio final : public engine::backend::Audio {
 public:
  explicit FrameNotingAudio(engine::Scene& scene) : scene_(scene) {}
  void LoadClip(const engine::backend::ClipData&) override {}
  void Play(int, const std::string&, float, bool) override {}
  void PlayOneShot(int, const std::string&, float) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void PlayVoice(const std::vector<VoiceClip>& clips, float) override {
    for (const VoiceClip& clip : clips) played.push_back({scene_.time().frame, clip.key});
  }
  std::vector<std::pair<long long, std::string>> played;

 private:
  engine::Scene& scene_;
};

TEST_F(TillSpeechTest, AKeyedDigitIsHeardInTheFrameOfTheTapOrTheNext) {
  ReachThePrice(6);
  // A bank with the ten digits (the device above plays nothing, so any bytes will do).
  std::string index;
  for (int d = 0; d <= 9; ++d)
    index += "num." + std::to_string(d) + "\t" + std::to_string(d) + "\t1\tdigit\n";
  auto bank = std::make_shared<engine::VoiceBank>();
  ASSERT_TRUE(bank->Load(index, "0123456789", nullptr));
  FrameNotingAudio audio(scene);
  scene.voice.SetAudio(&audio);
  scene.voice.SetBank(bank);
  for (const char* key : {"Key7", "Key3", "Key0"}) {
    const long long before = scene.time().frame;
    // A finger's down and up, through the scene's hit-testing, as the front end delivers them.
    Tap(KeyPath(key));
    const long long tapFrame = before + 1;
    Step();
    ASSERT_FALSE(audio.played.empty()) << key;
    EXPECT_EQ(audio.played.back().second, std::string("num.") + key[3]) << key;
    EXPECT_GE(audio.played.back().first, tapFrame) << key;
    EXPECT_LE(audio.played.back().first, tapFrame + 1) << key;
    EXPECT_EQ(Said().back().key, "Digit") << key;
    EXPECT_GE(Said().back().frame, tapFrame) << key;
    EXPECT_LE(Said().back().frame, tapFrame + 1) << key;
  }
  EXPECT_EQ(audio.played.size(), 3u);
  scene.voice.SetAudio(nullptr);
}

TEST_F(TillSpeechTest, DigitsClearTryAgainAndPraiseNowAndThen) {
  ReachThePrice(6);
  Tap(KeyPath("Key9"));
  Tap(KeyPath("Key0"));
  EXPECT_EQ(LastKey(), "Digit");
  EXPECT_EQ(LastWords(), "zero");
  Tap(KeyPath("ClearKey"));
  EXPECT_EQ(LastKey(), "Clear");
  EXPECT_EQ(LastWords(), "clear");

  // A wrong price: "try again" waits for the uh-oh to finish.
  Tap(KeyPath("Key9"));
  Tap(KeyPath("Key9"));
  Tap(KeyPath("AddKey"));
  EXPECT_EQ(Count("TryAgain"), 0);
  StepSeconds(1);
  EXPECT_EQ(LastKey(), "TryAgain");

  // ... and none when the child is already keying again.
  Tap(KeyPath("Key9"));
  Tap(KeyPath("Key9"));
  Tap(KeyPath("AddKey"));
  Tap(KeyPath("Key1"));
  StepSeconds(1);
  EXPECT_EQ(Count("TryAgain"), 1);
  Tap(KeyPath("ClearKey"));

  // Right prices: the first is praised, then every third.
  std::vector<std::string> praise;
  for (int i = 0; i < 7; ++i) {
    if (Price() == 0) Calc().SetItemCostInPOS(5 + i);
    KeyThePrice();
    Tap(KeyPath("AddKey"));
    if (LastKey() == "Praise") praise.push_back(LastWords());
  }
  EXPECT_EQ(praise, (std::vector<std::string>{"Yes!", "Well done!", "Great job!"}));
}

TEST_F(TillSpeechTest, APriceIsNotSaidOverAChildKeying) {
  ReachThePrice(6);
  Tap(KeyPath("Key1"));
  const std::size_t before = Said().size();
  play().orderControllers[0]->OrderAtFinalPosition();  // as the next item stopping would
  EXPECT_EQ(Said().size(), before);
  Tap(KeyPath("ClearKey"));
  play().orderControllers[0]->OrderAtFinalPosition();
  EXPECT_EQ(LastKey(), "Price");
}

TEST_F(TillSpeechTest, TheBarcodeReaderSaysThePriceItReadsNotItsDigitsAndNoTypingPrompt) {
  StartLevel(6, 1, [this] { gm().barcodeReader = 1; });
  play().Play();
  for (int f = 0; f < 12 * 60 && !Shown(play().calculator); ++f) Step();
  ASSERT_TRUE(Shown(play().barcodeReader));
  const int price = Price();
  ASSERT_GT(price, 0);
  StepSeconds(6);  // no prompt to type a price that is scanned
  EXPECT_EQ(Count("Prompt.KeyPrice"), 0);
  engine::GameObject& reader = *play().barcodeReader;
  engine::GameObject& item = *ItemOnBelt();
  DragPoints({reader.position().x, reader.position().y}, {item.position().x, item.position().y});
  ASSERT_EQ(Calc().Cost(), price) << "the sweep rang the price up";
  EXPECT_EQ(Count("Digit"), 0);
  EXPECT_EQ(LastKey(), "Price");
  EXPECT_EQ(LastWords(), core::AmountSpeech(price).words);
}

TEST_F(TillSpeechTest, PromptsComeAfterFiveIdleSecondsOnceAndProgressPutsThemOff) {
  ReachThePrice(6);
  StepSeconds(4.8);
  EXPECT_EQ(Count("Prompt.KeyPrice"), 0);
  StepSeconds(0.4);
  EXPECT_EQ(LastKey(), "Prompt.KeyPrice");
  EXPECT_EQ(LastWords(), "Type the price");
  StepSeconds(12);
  EXPECT_EQ(Count("Prompt.KeyPrice"), 1) << "once per step";

  // The whole price keyed: the next step, press add, waits its own five seconds; a key
  // pressed meanwhile (clear, then the price again) puts it off.
  KeyThePrice();
  StepSeconds(3);
  Tap(KeyPath("ClearKey"));
  KeyThePrice();
  StepSeconds(4.5);
  EXPECT_EQ(Count("Prompt.Add"), 0);
  StepSeconds(1);
  EXPECT_EQ(LastKey(), "Prompt.Add");
  Tap(KeyPath("AddKey"));
  StepSeconds(5.2);
  EXPECT_EQ(LastKey(), "Prompt.Bag");
}

TEST_F(TillSpeechTest, OnATutorialLevelEachStepIsPromptedAsItComesAndTheTotalSaysTheBill) {
  ReachThePrice(0);
  const int price = Price();
  StepSeconds(core::StepPrompt::kTutorialSeconds + 0.1);
  EXPECT_EQ(KeysSaid(), (std::vector<std::string>{"Price", "Prompt.KeyPrice"}));
  KeyThePrice();
  Tap(KeyPath("AddKey"));
  StepSeconds(core::StepPrompt::kTutorialSeconds + 0.1);
  EXPECT_EQ(LastKey(), "Prompt.Bag");
  Drag(ItemOnBelt()->Path(), Path(play().shopingBag));
  StepSeconds(core::StepPrompt::kTutorialSeconds + 0.1);
  EXPECT_EQ(LastKey(), "Prompt.Total");
  Tap(KeyPath("TotalKey"));
  EXPECT_EQ(LastKey(), "Total");
  EXPECT_EQ(LastWords(), core::AmountSpeech(price).words);
  // The wallet opens and the drawer with it 2 s later; then its prompt.
  StepSeconds(2 + core::StepPrompt::kTutorialSeconds + 0.1);
  EXPECT_EQ(LastKey(), "Prompt.Cash");
  EXPECT_EQ(LastWords(), "Take the money to the drawer");
}

TEST_F(TillSpeechTest, TimeRunningOutSaysTimesUpAndNoPromptAfterIt) {
  ReachThePrice(6);
  StepSeconds(play().levelRules.waitTime + 1);
  ASSERT_EQ(Stack().back(), core::GameState::SaveMePopup);
  EXPECT_EQ(LastKey(), "TimesUp");
  EXPECT_EQ(LastWords(), "Time's up!");
  const std::size_t before = Said().size();
  StepSeconds(10);
  EXPECT_EQ(Said().size(), before);
}

TEST_F(TillSpeechTest, TheLevelCompleteScreenSaysItsStars) {
  struct Case {
    float timeTaken;
    const char* key;
    const char* words;
  };
  const Case cases[] = {{70, "ThreeStars", "Three stars!"},
                        {40, "TwoStars", "Two stars!"},
                        {10, "OneStar", "One star!"}};
  StartLevel(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    play().timeTaken = c.timeTaken;
    menus().PushMenu(core::GameState::LevelComplete);
    Step(2);
    EXPECT_EQ(LastKey(), c.key);
    EXPECT_EQ(LastWords(), c.words);
    menus().PopMenu();
    Step(2);
  }
}

}  // namespace
}  // namespace testing_game
