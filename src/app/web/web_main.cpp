// The game in a browser page: the app core on the browser front end. The page's loop calls
// tt_web_step once per animation frame; TinyTill.dump() and TinyTill.runScript(text), set up in
// engine/backend/web/js/page_events.js, call the other exports, the same state dump and script
// driver as the desktop's --dump and --script.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/demo_loop.h"
#include "app/game_host.h"
#include "app/script/frame_driver.h"
#include "app/script/script_parser.h"
#include "app/script/script_runner.h"
#include "app/state_dump.h"
#include "app/window_loop.h"
#include "engine/backend/web/web_front_end.h"
#include "engine/services/voice_bank.h"
#include "engine/services/voice_words.h"

// In js/page_events.js.
extern "C" {
char* ttPageQuery(const char* name);
void ttPageSetConfigLink(const char* path, const char* key, const char* relative);
void ttPageLoop();
void ttPageCaption(const char* words);
}
// In js/page_language.js.
extern "C" {
char* ttPageLanguage(char** bytes, int* size, char** notes);
char* ttPageSystemLanguages();
}

namespace app {
namespace {

constexpr const char* kStorageKey = "tinytill.settings";
// Where the build puts the shipped data in the page's file system.
constexpr const char* kDataDir = "/data";
constexpr float kScriptFrameSeconds = 1.0f / 60.0f;

struct Page {
  std::unique_ptr<GameHost> host;
  std::unique_ptr<Presenter> presenter;
  std::unique_ptr<RealTimeStepper> stepper;
  std::string answer;                                    // the last text handed to JavaScript
  std::shared_ptr<const engine::VoiceBank> voiceBank;    // once the page has fetched it
  std::shared_ptr<const engine::VoiceWords> voiceWords;  // its words, in another language
  engine::Voice::Caption caption;                        // the last one mirrored to the page
  std::size_t captions = 0;
  bool prefersReducedMotion = false;       // the device's setting, as the page last told it
  std::string language = "en";             // the one the page fetched the files of
  std::string askedAtStart;                // the language the run asked for (?lang=CODE)
  std::vector<std::string> languageNotes;  // for the log, once the game is up
};

Page& ThePage() {
  static Page page;
  return page;
}

std::string Taken(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

std::string Query(const char* name) {
  return Taken(ttPageQuery(name));
}

// The policy text is served beside the page, so the page fetches it from its own origin and
// from nowhere else; the shipped configuration names the desktop's address.
void PointPolicyTextHere() {
  const std::string path = std::string(kDataDir) + "/config.json";
  ttPageSetConfigLink(path.c_str(), "privacyTextLink", "privacy.txt");
}

// ?seed=N does what --seed N does; anything else there leaves the seed to the clock.
AppOptions PageOptions() {
  AppOptions options;
  options.dataDir = kDataDir;
  // ?lang=CODE does what --lang CODE does: this visit only, nothing saved.
  options.language = Query("lang");
  // ?reduced-motion=1, or the page's prefers-reduced-motion (tt_web_set_reduced_motion).
  options.reducedMotion = Query("reduced-motion") == "1" || ThePage().prefersReducedMotion;
  const std::string seed = Query("seed");
  if (!seed.empty()) {
    std::vector<std::string> args{"--seed", seed};
    ParsedOptions parsed = ParseAppOptions(args);
    if (parsed.error.empty()) {
      options.seed = parsed.options.seed;
    } else {
      std::cerr << "tinytill: ignoring ?seed=" << seed << " (" << parsed.error << ")" << std::endl;
    }
  }
  return options;
}

FrontEnd BrowserFrontEnd() {
  using namespace engine::backend::web;
  FrontEnd frontEnd;
  frontEnd.video = MakeCanvasVideo();
  frontEnd.audio = MakeWebAudio();
  frontEnd.openSettings = [](engine::Log& log) { return OpenBrowserSettings(kStorageKey, log); };
  frontEnd.makeWebClient = [] { return MakeFetchWebClient(); };
  frontEnd.networkReachable = [] { return BrowserOnline(); };
  frontEnd.openLink = [](const std::string& url) { return OpenBrowserLink(url); };
  frontEnd.voiceWordsWithBank = true;
  std::istringstream languages(Taken(ttPageSystemLanguages()));
  for (std::string line; std::getline(languages, line);)
    if (!line.empty()) frontEnd.systemLanguages.push_back(line);
  return frontEnd;
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
}

// A language file the page fetched, into the page's file system where the game reads its data;
// false (with a line for the log) when it cannot be written.
bool PutLanguageFile(Page& page, const std::string& name, std::string_view bytes) {
  // C's stdio, already in the game: a file stream of C++'s would add its code to every page.
  const std::string path = std::string(kDataDir) + "/lang/" + name;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  const bool closed = out && std::fclose(out) == 0;
  if (written && closed) return true;
  page.languageNotes.push_back("languages: " + path + " could not be written");
  return false;
}

// The language the page chose before the game's code ran (js/page_language.js), and its
// catalogue: the game reads it where it reads every language's, so it picks the same one
// from the same saved choice and navigator.languages.
void TakeLanguage(Page& page) {
  char* bytes = nullptr;
  char* notes = nullptr;
  int size = 0;
  page.language = Taken(ttPageLanguage(&bytes, &size, &notes));
  if (bytes) {
    PutLanguageFile(page, page.language + ".cat",
                    std::string_view(bytes, static_cast<std::size_t>(std::max(size, 0))));
    std::free(bytes);
  }
  std::istringstream lines(Taken(notes));
  for (std::string line; std::getline(lines, line);) page.languageNotes.push_back(line);
}

// A run of the game, as the desktop's is one start of the program.
void StartGame(Page& page) {
  AppOptions options = PageOptions();
  page.host =
      std::make_unique<GameHost>(options, BrowserFrontEnd(), options.seed.value_or(ClockSeed()));
  page.presenter = std::make_unique<Presenter>(*page.host);
  page.stepper = std::make_unique<RealTimeStepper>(*page.host, *page.presenter);
  if (page.voiceBank) page.host->scene().voice.SetBank(page.voiceBank);
  if (page.voiceWords) page.host->scene().voice.SetWords(page.voiceWords);
  for (const std::string& note : page.languageNotes) page.host->scene().log.Error(note);
  page.languageNotes.clear();
  page.askedAtStart = page.host->scene().platform.RequestedLanguage();
}

// A language picked in the grown-ups' corner asks the platform for itself. The page holds only
// the files of the language it started in (its catalogue, its letters, its voice), so for
// another one it starts again: the choice is saved already and the page picks it from there.
bool WantsOtherLanguage(const Page& page) {
  const std::string& asked = page.host->scene().platform.RequestedLanguage();
  return asked != page.askedAtStart && asked != page.language;
}

// What the voice said, for a screen reader: each new caption goes to the page's live region.
// The voice never says the grown-ups' gate or the consent card, so neither do the captions.
void MirrorCaptions(Page& page) {
  const auto& captions = page.host->scene().voice.Captions();
  if (captions.empty()) return;
  const engine::Voice::Caption& last = captions.back();
  if (captions.size() == page.captions && last.frame == page.caption.frame &&
      last.key == page.caption.key && last.words == page.caption.words)
    return;
  page.captions = captions.size();
  page.caption = last;
  ttPageCaption(last.words.c_str());
}

// A level is being played: from the top of the screens, its screen (the till or the shop)
// comes before any screen that is not part of a level (a menu, a level's end). The pop-ups
// over a level (pause, a shortage, the goals, the store reached from one) belong to it.
bool InLevel(engine::Scene& scene) {
  const nlohmann::json stack = DumpSection(scene, "stack");
  if (!stack.is_array()) return false;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    const std::string state = it->is_string() ? it->get<std::string>() : "";
    if (state == "GamePlay" || state == "Shopping") return true;
    if (state == "MainMenu" || state == "ScenarioSelection" || state == "LevelSelection" ||
        state == "LevelComplete" || state == "LevelFailed")
      return false;
  }
  return false;
}

// The game has quit: it ends as the desktop's program does, its sounds stopped with it.
void EndGame(Page& page) {
  page.stepper.reset();
  page.presenter.reset();
  page.host.reset();
}

// A script from the page: fixed 1/60 s frames, as fast as the page can run them, the picture
// shown when it is over.
class PageScriptDriver final : public script::FrameDriver {
 public:
  explicit PageScriptDriver(GameHost& host) : host_(host) {}
  engine::Scene& scene() override { return host_.scene(); }
  bool Step(const std::vector<engine::backend::InputEvent>& events) override {
    host_.Frame(kScriptFrameSeconds, events);
    return true;
  }
  bool SaveScreenshot(const std::string& path) override { return host_.SaveScreenshot(path); }

 private:
  GameHost& host_;
};

}  // namespace
}  // namespace app

extern "C" {

// One turn of the game: 1 while something moves, 0 on a still screen (the page then waits
// for an event or a tenth of a second), -1 once the game has quit, -2 when the page must start
// again in the language just picked.
EMSCRIPTEN_KEEPALIVE int tt_web_step() {
  app::Page& page = app::ThePage();
  if (!page.stepper) return -1;
  if (!page.stepper->Step(0)) {
    app::EndGame(page);
    return -1;
  }
  app::MirrorCaptions(page);
  if (app::WantsOtherLanguage(page)) return -2;
  return page.stepper->NextWait() > 0 ? 0 : 1;
}

// After a quit, the game starts again as a fresh start of the program would (a browser tab
// cannot close itself); 0 while it is still running.
EMSCRIPTEN_KEEPALIVE int tt_web_restart() {
  app::Page& page = app::ThePage();
  if (page.host) return 0;
  app::StartGame(page);
  return 1;
}

// The device's reduced-motion preference, from the page's matchMedia('(prefers-reduced-motion:
// reduce)'), as it is now and whenever it changes.
EMSCRIPTEN_KEEPALIVE void tt_web_set_reduced_motion(int on) {
  app::Page& page = app::ThePage();
  page.prefersReducedMotion = on != 0;  // also for a game started afresh after a quit
  if (page.host) page.host->scene().reducedMotionPreferred = page.prefersReducedMotion;
}

// The same JSON as --dump writes.
EMSCRIPTEN_KEEPALIVE const char* tt_web_dump() {
  app::Page& page = app::ThePage();
  if (!page.host) return "null";
  page.answer = app::DumpState(page.host->scene())
                    .dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  return page.answer.c_str();
}

// Whether a web request the game waits on is still out: a page script starts once none is.
EMSCRIPTEN_KEEPALIVE int tt_web_waiting_for_web() {
  app::Page& page = app::ThePage();
  return page.host && page.host->scene().WaitingForWeb() ? 1 : 0;
}

// Runs a script as --script does; answers {"status": 0|1|2, "messages": "..."} with the
// lines the desktop prints on stderr.
EMSCRIPTEN_KEEPALIVE const char* tt_web_run_script(const char* text) {
  app::Page& page = app::ThePage();
  std::ostringstream messages;
  std::streambuf* before = std::cerr.rdbuf(messages.rdbuf());
  int status = app::script::kScriptInvalid;
  if (page.host) {
    const app::script::ParsedScript parsed = app::script::ParseScript(text ? text : "");
    for (const app::script::ParseError& error : parsed.errors)
      std::cerr << "page script:" << error.line << ": " << error.message << std::endl;
    if (parsed.errors.empty()) {
      app::PageScriptDriver driver(*page.host);
      status =
          app::script::RunScript("page script", parsed.commands, driver, app::LogEchoRequested());
      page.presenter->Present();
    }
  } else {
    std::cerr << "tinytill: the game is not running" << std::endl;
  }
  std::cerr.rdbuf(before);
  page.answer = nlohmann::json{{"status", status}, {"messages", messages.str()}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  return page.answer.c_str();
}

// The last picture at 1280x720 on the page's screenshot canvas (and as a PNG in the page's
// file system), for a screenshot from outside.
EMSCRIPTEN_KEEPALIVE int tt_web_screenshot() {
  app::Page& page = app::ThePage();
  return page.host && page.host->SaveScreenshot("/tmp/screenshot.png") ? 1 : 0;
}

// The player robot plays levels in the page as --demo --headless does, at 1/60 s a frame as
// fast as the page runs (the benchmarks use it); answers {"completed": N, "failure": "..."}.
EMSCRIPTEN_KEEPALIVE const char* tt_web_play_levels(int category, int first, int last) {
  app::Page& page = app::ThePage();
  if (!page.host) return "null";
  const app::RobotRun run = app::PlayLevelsFlatOut(*page.host, category, first, last);
  page.presenter->Present();
  page.answer = nlohmann::json{{"completed", run.completed}, {"failure", run.failure}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  return page.answer.c_str();
}

// More of the text font has come: the picture is measured and painted again.
EMSCRIPTEN_KEEPALIVE void tt_web_fonts_changed() {
  engine::backend::web::ForgetTextMeasures();
  app::Page& page = app::ThePage();
  if (page.presenter) page.presenter->Present();
}

// The voice bank the page fetched after its first picture: its index and its clips. A bank
// that does not load leaves the game playing without a voice, with one line in its log.
EMSCRIPTEN_KEEPALIVE int tt_web_voice_bank(const char* index, int indexSize, const char* bytes,
                                           int bytesSize) {
  app::Page& page = app::ThePage();
  auto bank = std::make_shared<engine::VoiceBank>();
  std::string error;
  const bool loaded = index && bytes && indexSize >= 0 && bytesSize >= 0 &&
                      bank->Load(std::string_view(index, static_cast<std::size_t>(indexSize)),
                                 std::string(bytes, static_cast<std::size_t>(bytesSize)), &error);
  if (loaded && bank->Empty()) error = "it holds no clips";
  if (!loaded || bank->Empty()) {
    if (page.host)
      page.host->scene().log.Error("voice: the voice bank cannot be used (" + error +
                                   "); playing on without the voice");
    return 0;
  }
  page.voiceBank = std::move(bank);
  // The captions of another language come from its bank's words (English's are the game's own).
  page.voiceWords = nullptr;
  if (page.language != "en") {
    auto words = std::make_shared<engine::VoiceWords>();
    if (words->Load(std::string_view(index, static_cast<std::size_t>(indexSize)), nullptr))
      page.voiceWords = std::move(words);
  }
  if (page.host) {
    page.host->scene().voice.SetBank(page.voiceBank);
    if (page.voiceWords) page.host->scene().voice.SetWords(page.voiceWords);
    page.host->scene().log.Info("voice: " + std::to_string(page.voiceBank->Count()) +
                                " clips in the voice bank");
  }
  return 1;
}

// A line about the voice from the page (a bank that could not be fetched, a clip the browser
// cannot decode): an error line, or a plain one when error is 0.
EMSCRIPTEN_KEEPALIVE void tt_web_voice_note(const char* text, int error) {
  app::Page& page = app::ThePage();
  if (!page.host || !text) return;
  if (error)
    page.host->scene().log.Error(text);
  else
    page.host->scene().log.Info(text);
}

EMSCRIPTEN_KEEPALIVE int tt_web_voice_ready() {
  app::Page& page = app::ThePage();
  return page.host && page.host->scene().voice.HasBank() ? 1 : 0;
}

// Says a line as the game does (TinyTill.say, for the tests): clip keys separated by spaces.
EMSCRIPTEN_KEEPALIVE void tt_web_say(const char* key, const char* clips, const char* words) {
  app::Page& page = app::ThePage();
  if (!page.host) return;
  std::vector<std::string> keys;
  std::istringstream in(clips ? clips : "");
  for (std::string clip; in >> clip;) keys.push_back(clip);
  page.host->scene().voice.Say(key ? key : "", keys, words ? words : "");
}

// The chosen language's numbers in words, fetched after the first picture: the game reads them
// at the next number it says in words (until then, in English).
EMSCRIPTEN_KEEPALIVE int tt_web_language_numbers(const char* bytes, int size) {
  app::Page& page = app::ThePage();
  if (!bytes || size < 0) return 0;
  const bool put = app::PutLanguageFile(page, page.language + ".numbers",
                                        std::string_view(bytes, static_cast<std::size_t>(size)));
  if (page.host) {
    for (const std::string& note : page.languageNotes) page.host->scene().log.Error(note);
    page.languageNotes.clear();
  }
  return put ? 1 : 0;
}

// 1 while a level is being played (a new build of the page waits for its end).
EMSCRIPTEN_KEEPALIVE int tt_web_in_level() {
  app::Page& page = app::ThePage();
  return page.host && app::InLevel(page.host->scene()) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int tt_web_progress_kept() {
  app::Page& page = app::ThePage();
  return page.host && page.host->scene().settings && page.host->scene().settings->ProgressKept()
             ? 1
             : 0;
}

}  // extern "C"

int main() {
  app::PointPolicyTextHere();
  app::TakeLanguage(app::ThePage());
  app::StartGame(app::ThePage());
  ttPageLoop();
  return 0;
}
