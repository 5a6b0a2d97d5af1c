// The consent card: its text (fetched, web page, failure, offline), its answers, and how the
// answers carry across runs of the game.
#include "services/consent.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/backend/sdl/web_curl.h"
#include "engine/services/web.h"
#include "engine/ui/button.h"
#include "game_fixture.h"
#include "motion/tween.h"
#include "services/game_config.h"
#include "services/language_manager.h"
#include "support/finger_events.h"
#include "support/local_http_server.h"

using engine::backend::sdl::MakeCurlWebClient;

namespace testing_game {
namespace {

using services::kBuiltInPolicyText;
using testing_support::LocalHttpServer;

const std::string kCard = "ConsentCanvas/Consent";

bool ButtonsShown(engine::Scene& s) {
  int shown = 0;
  for (const char* b : {"AcceptButton", "DeclineButton", "PrivacyPolicyButton"})
    if (engine::GameObject* o = s.FindPath(kCard + "/" + b); o && o->activeInHierarchy()) ++shown;
  EXPECT_TRUE(shown == 0 || shown == 3) << "the three buttons show together";
  return shown == 3;
}
std::string Body(engine::Scene& s) {
  return s.FindPath(kCard + "/mText")->GetComponent<engine::Text>()->text;
}

// A plain-text policy, a web page, a missing page, a slow one, and one far too long.
std::map<std::string, LocalHttpServer::Answer> Answers() {
  std::string longText;
  for (int i = 0; i < 400; ++i) longText += "words ";
  return {
      {"/policy.txt", {.body = "We count finished levels only.\nNothing else."}},
      {"/policy.fr.txt", {.body = "Nous ne comptons que les niveaux finis."}},
      {"/page.txt", {.body = "<div>Our privacy</div>"}},
      {"/slow.txt", {.body = "too late", .delayMs = 3000}},
      {"/long.txt", {.body = longText}},
      {"/ahead.txt", {.body = "Go ahead and play! We keep no element of your data."}},
      {"/gzip.txt", {.body = std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03Hi", 12)}},
      {"/bidi.txt", {.body = "We share \u202Eatad ruoy\u202C with nobody."}},
      {"/binary.txt", {.body = "policy \xff\xfe\xfd"}},
  };
}

class ConsentTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    services::Consent::ResetFirstRun();
  }
  // The card's text comes from `path` of the local server.
  void UsePolicyAt(const std::string& path) {
    services::GameConfig config = services::Config();
    config.privacyTextLink = server.Url(path);
    services::SetConfig(config);
  }
  void BootOnline() {
    scene.web = MakeCurlWebClient({.timeoutSeconds = 0.5, .maxBytes = 64 * 1024});
    scene.platform.ForceReachability(engine::Platform::Reach::Online);
    scene.resources.SetDataDir(engine::Resources::FindDataDir());
    scene::BuildGame(scene);
    Step(1);
  }
  // Frames until the buttons show, for at most a few seconds of real time.
  bool WaitForButtons() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ButtonsShown(scene)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Step(1);
    }
    return true;
  }
  LocalHttpServer server{Answers()};
};

TEST_F(ConsentTest, OfflineShowsTheBuiltInTextAndButtonsAtOnceWithoutARequest) {
  UsePolicyAt("/policy.txt");
  scene.web = MakeCurlWebClient();
  Boot(1);
  EXPECT_EQ(Get(kCard + "/Heading").GetComponent<engine::Text>()->text, "Consent Required!");
  EXPECT_EQ(Body(scene), kBuiltInPolicyText);
  EXPECT_TRUE(ButtonsShown(scene));
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_FALSE(scene.settings->HasKey("ConsentValue")) << "nothing is written before an answer";
  EXPECT_FALSE(services::Consent::firstRunOnly);
}

// In another language the card asks for the text of that language, beside the English one, and
// without it (here Spanish, which the server does not have) keeps its built-in text in that
// language: never the English text under a French or Spanish heading.
TEST_F(ConsentTest, TheTextComesInTheLanguageOfTheGame) {
  struct Case {
    const char* language;
    const char* shown;  // nullptr: the language's built-in text
  };
  const Case cases[] = {{"fr", "Nous ne comptons que les niveaux finis."}, {"es", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    services::Consent::ResetFirstRun();
    for (const auto& root : scene.roots()) scene.Destroy(*root);
    Step();
    scene.platform.SetLanguages(c.language, {});
    UsePolicyAt("/policy.txt");
    BootOnline();
    ASSERT_TRUE(WaitForButtons());
    const auto* language = services::LanguageManager::Instance();
    ASSERT_EQ(language->Current().code, c.language);
    const std::string builtIn = language->Text(services::TextKey::ConsentBuiltIn);
    EXPECT_NE(builtIn, kBuiltInPolicyText);
    EXPECT_EQ(Body(scene), c.shown ? std::string(c.shown) : builtIn);
    EXPECT_EQ(Get(kCard + "/Heading").GetComponent<engine::Text>()->text,
              language->Text(services::TextKey::ConsentHeading));
  }
  EXPECT_EQ(services::PolicyTextLinkIn("https://tinytill.example/privacy.txt", "pt-BR"),
            "https://tinytill.example/privacy.pt-BR.txt");
  EXPECT_EQ(services::PolicyTextLinkIn("https://tinytill.example/privacy.txt", "en"),
            "https://tinytill.example/privacy.txt");
  EXPECT_EQ(services::PolicyTextLinkIn("https://tinytill.example/privacy", "fr"),
            "https://tinytill.example/privacy");
}

struct FetchCase {
  const char* path;
  const char* shown;  // nullptr: the built-in text
  bool errorLine;
  bool slow = false;  // the answer surely comes after the first frame
};
void PrintTo(const FetchCase& c, std::ostream* os) {
  *os << c.path;
}

class ConsentFetchTest : public ConsentTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(ConsentFetchTest, ShowsAFetchedPlainTextElseTheBuiltInOne) {
  const FetchCase& c = GetParam();
  UsePolicyAt(c.path);
  BootOnline();
  if (c.slow) {
    EXPECT_FALSE(ButtonsShown(scene)) << "no buttons while the text is on its way";
  }
  ASSERT_TRUE(WaitForButtons());
  EXPECT_EQ(Body(scene), c.shown ? c.shown : kBuiltInPolicyText);
  EXPECT_EQ(Get(kCard).GetComponent<services::Consent>()->policyText(), Body(scene));
  EXPECT_EQ(scene.log.ContainsError("Consent text could not be fetched"), c.errorLine);
  EXPECT_EQ(server.Requests(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentFetchTest,
    ::testing::Values(
        FetchCase{"/policy.txt", "We count finished levels only.\nNothing else.", false},
        FetchCase{"/page.txt", nullptr, false},
        FetchCase{"/ahead.txt", "Go ahead and play! We keep no element of your data.", false},
        FetchCase{"/gzip.txt", nullptr, false}, FetchCase{"/bidi.txt", nullptr, false},
        FetchCase{"/binary.txt", nullptr, false}, FetchCase{"/missing.txt", nullptr, true},
        FetchCase{"/slow.txt", nullptr, true, true}),
    [](const auto& info) {
      std::string name = info.param.path + 1;
      return name.substr(0, name.find('.'));
    });

// A web client whose one answer comes when the test says so.
class HeldWebClient : public engine::WebClient {
 public:
  std::shared_ptr<engine::WebResult> Get(const std::string&) override {
    result = std::make_shared<engine::WebResult>();
    return result;
  }
  std::shared_ptr<engine::WebResult> result;
};

// A text that is slow to come does not hold the card: after three seconds of real time the
// built-in text and the buttons show, and the fetched text takes its place when it arrives.
TEST_F(ConsentTest, WithoutLibcurlTheBuiltInTextShowsAndTheReasonIsLogged) {
  // A machine without libcurl: the library is looked for under a name nothing has.
  UsePolicyAt("/policy.txt");
  scene.web = MakeCurlWebClient({.timeoutSeconds = 0.5, .maxBytes = 64 * 1024},
                                {"libtinytill-no-such-curl.so.4"});
  scene.platform.ForceReachability(engine::Platform::Reach::Online);
  scene.resources.SetDataDir(engine::Resources::FindDataDir());
  testing::internal::CaptureStderr();
  scene::BuildGame(scene);
  Step(1);
  const bool shown = WaitForButtons();
  // A second request finds the library already missing and says so without looking again.
  auto again = scene.web->Get(server.Url("/policy.txt"));
  const std::string stderrText = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(shown);
  EXPECT_EQ(Body(scene), kBuiltInPolicyText);
  EXPECT_TRUE(scene.log.ContainsError("Consent text could not be fetched"));
  EXPECT_TRUE(scene.log.ContainsError("libcurl could not be loaded"));
  EXPECT_TRUE(again->done.load());
  EXPECT_FALSE(again->ok);
  EXPECT_NE(again->error.find("libcurl could not be loaded"), std::string::npos) << again->error;
  EXPECT_EQ(server.Requests(), 0);
  const std::string line = "tinytill: no web requests: libcurl could not be loaded";
  const std::size_t first = stderrText.find(line);
  EXPECT_NE(first, std::string::npos) << stderrText;
  EXPECT_EQ(stderrText.find(line, first + 1), std::string::npos) << "said once: " << stderrText;
  // The game goes on: the child's No needs no grown-up and closes the card.
  Tap(kCard + "/DeclineButton");
  EXPECT_FALSE(Shown(kCard));
  EXPECT_EQ(scene.settings->GetInt("ConsentValue"), services::kConsentDeclined);
}

TEST_F(ConsentTest, ASlowTextGivesWayToTheBuiltInOneThenReplacesIt) {
  auto web = std::make_unique<HeldWebClient>();
  HeldWebClient& held = *web;
  scene.web = std::move(web);
  scene.platform.ForceReachability(engine::Platform::Reach::Online);
  scene.resources.SetDataDir(engine::Resources::FindDataDir());
  double realNow = 0;
  scene.SetRealClock([&realNow] { return realNow; });
  scene::BuildGame(scene);
  // Game time alone never gives way (a headless run's clock stands while a request is out).
  StepSeconds(10);
  ASSERT_NE(held.result, nullptr) << "the text was asked for";
  EXPECT_FALSE(ButtonsShown(scene)) << "the text may still come in time";
  realNow = 2.9;
  Step(1);
  EXPECT_FALSE(ButtonsShown(scene)) << "the text may still come in time";
  realNow = 3.1;
  Step(1);
  ASSERT_TRUE(ButtonsShown(scene));
  EXPECT_EQ(Body(scene), kBuiltInPolicyText);

  held.result->ok = true;
  held.result->status = 200;
  held.result->text = "Late but plain.";
  held.result->done = true;
  Step(2);
  EXPECT_EQ(Body(scene), "Late but plain.");
  EXPECT_TRUE(ButtonsShown(scene));
}

TEST(ConsentAnswer, MarkupNotWordsMakesAWebPage) {
  struct Case {
    const char* text;
    bool page;
  } cases[] = {
      {"<!DOCTYPE html><p>Hi</p>", true},
      {"  \n<html lang=en>", true},
      {"\xEF\xBB\xBF<div>Hi</div>", true},
      {"Our policy.\n<BODY>\nHi", true},
      {"Read it <a href=x>here</a>", true},
      {"Go ahead, we keep no element of a script or div.", false},
      {"3 < 4 and <3 from us; <headline> is not a tag", false},
      // What a storage service answers for a file it does not have.
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Error><Code>NoSuchKey</Code></Error>", true},
  };
  for (const Case& c : cases) EXPECT_EQ(services::LooksLikeWebPage(c.text), c.page) << c.text;
}

TEST(ConsentAnswer, OnlyPlainReadableTextIsShownAsItCame) {
  struct Case {
    std::string text;
    bool plain;
  } cases[] = {
      {"Plain words.\r\nAnd a tab\there, emoji 🛒, ünïcödé.", true},
      {"bad \xff byte", false},
      {"overlong \xc0\xaf slash", false},
      {"encoded surrogate \xed\xa0\x80 half", false},
      {"last surrogate \xed\xbf\xbf half", false},
      {"just below them \xed\x9f\xbf fine", true},
      {std::string("a NUL \0 inside", 15), false},
      {"escape \x1b[31m red", false},
      {"C1 \xc2\x85 next line", false},
      {"right-to-left \u202E override", false},
      {"isolate \u2067 mark", false},
      {"mark \u200F here", false},
      {"\x1f\x8b\x08 gzip", false},
      {"PK\x03\x04 zip", false},
      {"BZh91AY&SY bzip2", false},
      {"BZh is no file's start here", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(services::PolicyTextProblem(c.text).empty(), c.plain) << c.text;
}

TEST_F(ConsentTest, LongFetchedTextIsCutToFitTheCard) {
  UsePolicyAt("/long.txt");
  BootOnline();
  ASSERT_TRUE(WaitForButtons());
  const std::string body = Body(scene);
  ASSERT_GE(body.size(), 3u);
  EXPECT_EQ(body.substr(body.size() - 3), "…");
  EXPECT_LE(body.size() - 3, static_cast<std::size_t>(services::kMaxPolicyChars));
  EXPECT_EQ(body.substr(0, 12), "words words ");
  EXPECT_NE(body[body.size() - 4], ' ');
}

TEST(PlainPolicyText, KeepsPrintableTextOnly) {
  const std::size_t kMax = services::kMaxPolicyChars;
  struct Case {
    std::string fetched, shown;
  } cases[] = {
      {"  Hello\r\nthere\t!  \n", "Hello\nthere !"},
      {"bad \xff\xfe bytes \xe2\x82 cut", "bad  bytes  cut"},
      {"bell\x07 and \xc2\x85 next line", "bell and  next line"},
      {"Emoji 🛒 stay", "Emoji 🛒 stay"},
      {" \n\t ", ""},
      // Exactly as long as the card takes: shown whole, no ellipsis; one more and it is cut.
      {std::string(kMax, 'a'), std::string(kMax, 'a')},
      {std::string(kMax - 1, 'a') + "🛒", std::string(kMax - 1, 'a') + "🛒"},
      {std::string(kMax + 1, 'a'), std::string(kMax, 'a') + "…"},
      {"\xed\xa0\x80surrogate dropped", "surrogate dropped"},
      // Line breaks use up a line each: eight of them leave room for no more.
      {"a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk", "a\nb\nc\nd\ne\nf\ng\nh…"},
  };
  for (const Case& c : cases) EXPECT_EQ(services::PlainPolicyText(c.fetched), c.shown) << c.fetched;
}

TEST_F(ConsentTest, PrivacyButtonOpensThePolicyAndTheCardStays) {
  Boot();
  Tap(kCard + "/PrivacyPolicyButton");
  ASSERT_FALSE(scene.platform.OpenedLinks().empty());
  EXPECT_EQ(scene.platform.OpenedLinks().back(), services::Config().privacyLink);
  EXPECT_TRUE(Shown(kCard));
}

// Consent is asked of a grown-up: Accept only counts once the grown-ups' gate is passed; a
// No needs no gate and leaves the whole game to play.
TEST_F(ConsentTest, AcceptNeedsTheGrownUpsGateDeclineDoesNot) {
  services::GameConfig config = services::Config();
  config.grownUpGate = true;
  services::SetConfig(config);
  Boot();
  auto* gate = scene.FindObjectOfType<services::GrownUpGate>();
  ASSERT_NE(gate, nullptr);
  const std::string keys = "GateCanvas/GrownUpGate/Keypad/Key";

  Tap(kCard + "/AcceptButton");
  ASSERT_TRUE(gate->Asking());
  EXPECT_FALSE(scene.settings->HasKey("ConsentValue")) << "a child's tap on Accept gives nothing";
  Tap("GateCanvas/GrownUpGate/CloseButton");
  EXPECT_TRUE(Shown(kCard));
  EXPECT_FALSE(scene.settings->HasKey("ConsentValue"));

  // The privacy page is a link out: it waits for the gate too.
  Tap(kCard + "/PrivacyPolicyButton");
  EXPECT_TRUE(gate->Asking());
  EXPECT_TRUE(scene.platform.OpenedLinks().empty());
  Tap("GateCanvas/GrownUpGate/CloseButton");

  Tap(kCard + "/AcceptButton");
  for (char digit : std::to_string(gate->Answer())) Tap(keys + std::string(1, digit));
  EXPECT_FALSE(gate->Asking());
  EXPECT_FALSE(Shown(kCard));
  EXPECT_EQ(scene.settings->GetInt("ConsentValue"), services::kConsentAccepted);
}

TEST_F(ConsentTest, DeclineAsksNoGrownUpAndTheGameGoesOn) {
  services::GameConfig config = services::Config();
  config.grownUpGate = true;
  services::SetConfig(config);
  scene.settings->SetInt("GDRPEnable", 1);  // the privacy note confirmed before
  Boot();
  Tap(kCard + "/DeclineButton");
  EXPECT_FALSE(scene.FindObjectOfType<services::GrownUpGate>()->Asking());
  EXPECT_FALSE(Shown(kCard));
  EXPECT_EQ(scene.settings->GetInt("ConsentValue"), services::kConsentDeclined);
  Tap("Canvas/MainMenu/PlayButton");
  Step(3);
  EXPECT_EQ(Stack().back(), core::GameState::ScenarioSelection);
}

// Whatever else, a card that is not answered "accepted" asks again with its text and buttons;
// a card left up without them would block the game.
TEST_F(ConsentTest, AsksWheneverNotAcceptedEvenAfterAnEarlierShowingThisRun) {
  services::Consent::firstRunOnly = false;
  Boot(1);
  EXPECT_TRUE(ButtonsShown(scene));
  EXPECT_EQ(Body(scene), kBuiltInPolicyText);
}

// Runs of the game one after another on one save file, each ended as the application quits.
class ConsentRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    progress::GameStats::ResetStatics();
    services::Consent::ResetFirstRun();
    services::GameConfig config;
    config.adsEnabled = false;
    config.grownUpGate = false;
    services::SetConfig(config);
    path_ = std::filesystem::temp_directory_path() /
            ("tinytill_consent_" + std::to_string(::getpid()) + ".db");
    Remove();
  }
  void TearDown() override {
    run_.reset();
    Remove();
    progress::GameStats::ResetStatics();
  }
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm"})
      std::filesystem::remove(path_.string() + suffix);
  }
  engine::Scene& Start() {
    run_ = std::make_unique<engine::Scene>();
    run_->settings = engine::OpenSqliteSettings(path_.string(), run_->log);
    run_->platform.ForceReachability(engine::Platform::Reach::Offline);
    run_->resources.SetDataDir(engine::Resources::FindDataDir());
    scene::BuildGame(*run_);
    run_->Frame(1.0f / 60, {});
    return *run_;
  }
  void End() { run_.reset(); }
  void Tap(const std::string& path) {
    engine::GameObject* o = run_->FindPath(path);
    ASSERT_NE(o, nullptr) << path;
    testing_support::FingerTap(*run_, *o);
  }
  bool CardShown() {
    engine::GameObject* o = run_->FindPath(kCard);
    return o != nullptr && o->activeInHierarchy();
  }

  std::filesystem::path path_;
  std::unique_ptr<engine::Scene> run_;
};

TEST_F(ConsentRunsTest, AcceptIsKeptForGoodDeclineIsAskedAgain) {
  Start();
  ASSERT_TRUE(CardShown());
  Tap(kCard + "/DeclineButton");
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(run_->settings->GetInt("ConsentValue"), 1);
  End();
  EXPECT_TRUE(services::Consent::firstRunOnly) << "quitting makes the next run a first run";

  engine::Scene& second = Start();
  EXPECT_TRUE(CardShown());
  EXPECT_TRUE(ButtonsShown(second));
  Tap(kCard + "/AcceptButton");
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(run_->settings->GetInt("ConsentValue"), 2);
  End();

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Start();
    EXPECT_FALSE(CardShown()) << "hidden from its first frame";
    End();
  }
}

// Under the consent card the menu's Play button rests: a still card asks for no frames, as a
// still menu does; once the card is answered it pulses again.
TEST_F(ConsentTest, UnderTheCardNothingPulsesOrAsksForFrames) {
  scene.platform.ForceReachability(engine::Platform::Reach::Offline);
  Boot();
  ASSERT_TRUE(Shown(kCard));
  engine::GameObject& play = Get("Canvas/MainMenu/PlayButton");
  auto* pulse = play.GetComponent<motion::ScaleTween>();
  ASSERT_NE(pulse, nullptr);
  pulse->PlayForward();  // as the menu lights it
  StepSeconds(1);
  EXPECT_EQ(play.localScale.x, 1.0f);
  EXPECT_FALSE(scene.Busy(0.0)) << "nothing under the card moves";

  Tap(kCard + "/DeclineButton");
  StepSeconds(0.4);
  EXPECT_NE(play.localScale.x, 1.0f) << "the card answered, the button pulses again";
}

}  // namespace
}  // namespace testing_game
