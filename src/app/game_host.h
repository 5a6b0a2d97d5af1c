#pragma once
// Owns one run of the game: the front end, the scene with its services, and the game built
// into it. The window and the headless driver both step the game through here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "engine/backend/backend.h"
#include "engine/scene.h"

namespace app {

// What the game is shown on and heard through.
struct FrontEnd {
  std::unique_ptr<engine::backend::Video> video;
  std::unique_ptr<engine::backend::Audio> audio;
  bool opensLinks = false;  // a real device can open links; a headless run only records them
};

class GameHost {
 public:
  // Sets up the services (settings file, web, sounds, data, seed) and builds the game.
  GameHost(const AppOptions& options, FrontEnd frontEnd, std::uint64_t seed);
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  engine::Scene& scene() { return scene_; }
  engine::backend::Video& video() { return *frontEnd_.video; }

  // One frame. Window size changes are applied before the scene sees the events.
  void Frame(float unscaledDelta, const std::vector<engine::backend::InputEvent>& events);
  void Present() { frontEnd_.video->Present(scene_.LastDrawList()); }
  // Takes the window's current size at once (the next pointer positions depend on it).
  void ApplyWindowSize() { scene_.SetScreenSize(frontEnd_.video->WindowSize()); }

  // The last frame through the same drawing code, at the canvas size.
  bool SaveScreenshot(const std::string& path);

 private:
  // Declared before the scene: sound sources stop their voices while the scene is torn down.
  FrontEnd frontEnd_;
  engine::Scene scene_;
};

// TINYTILL_LOG=1 echoes the diagnostic log, and a script's commands, to stderr.
bool LogEchoRequested();

// The --screenshot and --dump files of the last frame; false (with a line on stderr) when one
// could not be written.
bool WriteExitFiles(GameHost& host, const AppOptions& options);

// Removes a settings file and the journal files SQLite keeps beside it.
void DeleteSaveFiles(const std::string& path);

}  // namespace app
