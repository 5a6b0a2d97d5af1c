#pragma once
// Owns one run of the game: the front end, the scene with its services, and the game built
// into it. The window and the headless driver both step the game through here.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "engine/backend/backend.h"
#include "engine/scene.h"

namespace app {

class GameSounds;

// What the game is shown on and heard through, and the device's services it uses. The video
// is required; anything else left empty gets the calm stand-in: silence, settings kept in
// memory, no web, no network, and links that are only recorded (as in a headless run).
struct FrontEnd {
  std::unique_ptr<engine::backend::Video> video;
  std::unique_ptr<engine::backend::Audio> audio;
  // Opens the player's settings; called once the log is set up, so that trouble shows.
  std::function<std::unique_ptr<engine::SettingsStore>(engine::Log& log)> openSettings;
  // The web client of a run that may go online (--offline never asks for one).
  std::function<std::unique_ptr<engine::WebClient>()> makeWebClient;
  // Whether the device has a network now (asked while reachability is not forced).
  std::function<bool()> networkReachable;
  // Really opens a link outside the game; false when it could not.
  std::function<bool(const std::string& url)> openLink;
  // Reads a shipped file by its full path (engine::Resources::FileReader); none reads the
  // native file system.
  std::function<std::optional<std::string>(const std::string& path)> readFile;
  // The languages the player's system asks for, first choice first ("fr_FR.UTF-8", "fr").
  std::vector<std::string> systemLanguages;
  // The host reads the voice bank of the game's language from the data folders (the desktop);
  // a front end that fetches the bank itself (the page) hands it to scene.voice instead.
  bool voiceBankFromData = false;
  // The page hands the words of its language's clips with the bank it fetched (the bank's index
  // holds them), so the host does not look for them in the data folders.
  bool voiceWordsWithBank = false;
};

class GameHost {
 public:
  // Sets up the services (settings file, web, sounds, data, seed) and builds the game.
  GameHost(const AppOptions& options, FrontEnd frontEnd, std::uint64_t seed);
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  engine::Scene& scene() { return scene_; }
  engine::backend::Video& video() { return *frontEnd_.video; }

  // One frame. Window size changes are applied before the scene sees the events; the sound
  // is held while the app is in the background.
  void Frame(float unscaledDelta, const std::vector<engine::backend::InputEvent>& events);
  void Present();
  // Whether sound clips are still to be made (the window then keeps stepping to make them).
  bool MakingSounds() const;
  // Takes the window's current size at once (the next pointer positions depend on it).
  void ApplyWindowSize() {
    scene_.SetScreenSize(frontEnd_.video->WindowSize());
    scene_.SetPixelsPerMm(frontEnd_.video->PixelsPerMm());
  }

  // The last frame through the same drawing code, at the canvas size.
  bool SaveScreenshot(const std::string& path);

  // The voice's language when no language manager says otherwise.
  static constexpr const char* kVoiceLanguage = "en";

 private:
  // The voice bank of the game's language, from the data folders, whenever the language
  // changes; without one (one line in the log) no voice is heard. The words of its clips come
  // with it, in every run, for the captions.
  void FollowVoiceLanguage();
  void LoadVoiceBank(const std::string& language);
  void LoadVoiceWords(const std::string& language);

  // Declared before the scene: sound sources stop their voices while the scene is torn down.
  FrontEnd frontEnd_;
  GameSounds* sounds_ = nullptr;  // frontEnd_.audio, when it is heard
  bool voiceHeard_ = false;       // a bank is read from the data folders for a device that is heard
  std::string voiceLanguage_;     // the language of the bank and words asked for last
  bool shown_ = false;
  bool suspended_ = false;  // the sound, while the app is in the background
  engine::Scene scene_;
};

// A headless run's clock stands while a web request is out: this waits, in real time, until
// the scene has no web wait left unanswered (it answered, or its wait's patience ran out), so
// that a script sees the answer at the same frame on every machine. The web clients end every
// request within their own time limit; one that does not is given up on after a minute, with
// a line in the log.
void HoldForWeb(engine::Scene& scene);

// TINYTILL_LOG=1 echoes the diagnostic log, and a script's commands, to stderr.
bool LogEchoRequested();

// The --screenshot and --dump files of the last frame; false (with a line on stderr) when one
// could not be written.
bool WriteExitFiles(GameHost& host, const AppOptions& options);

}  // namespace app
