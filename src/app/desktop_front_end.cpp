#include "app/desktop_front_end.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/save_journal.h"
#include "engine/backend/sdl/audio_mixer.h"
#include "engine/backend/sdl/file_reader.h"
#include "engine/backend/sdl/links.h"
#include "engine/backend/sdl/reachability.h"
#include "engine/backend/sdl/save_path.h"
#include "engine/backend/sdl/video_offscreen.h"
#include "engine/backend/sdl/video_window.h"
#include "engine/backend/sdl/web_curl.h"
#include "engine/backend/silent_audio.h"
#include "engine/services/settings_store.h"

namespace app {

namespace sdl = engine::backend::sdl;

namespace {

void AddDesktopServices(FrontEnd& frontEnd, const AppOptions& options) {
  const std::string savePath = options.savePath.empty() ? sdl::DefaultSavePath() : options.savePath;
  const bool fresh = options.freshSave;
  frontEnd.openSettings = [savePath, fresh](engine::Log& log) {
    if (fresh) DeleteSaveFiles(savePath);
    auto store = engine::OpenSqliteSettings(savePath, log);
    // Said where a grown-up starting the game from a terminal sees it, too.
    if (!store->ProgressKept())
      std::fprintf(stderr, "tinytill: %s\n", store->NotKeptReason().c_str());
    return JournalSaves(std::move(store));
  };
  frontEnd.makeWebClient = [] { return sdl::MakeCurlWebClient(); };
  frontEnd.networkReachable = sdl::AnyNetworkInterfaceUp;
  frontEnd.readFile = sdl::ReadFileWithSdl;
}

}  // namespace

FrontEnd MakeWindowFrontEnd(const AppOptions& options) {
  sdl::WindowOptions windowOptions;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  windowOptions.fullscreen = options.fullscreen;
  FrontEnd frontEnd;
  frontEnd.video = sdl::MakeWindowVideo(windowOptions);
  if (!frontEnd.video) return frontEnd;
  frontEnd.audio = sdl::MakeSdlAudio();
  frontEnd.voiceBankFromData = true;
  AddDesktopServices(frontEnd, options);
  frontEnd.openLink = sdl::OpenUrl;
  frontEnd.systemLanguages = SystemLanguages();
  return frontEnd;
}

FrontEnd MakeHeadlessFrontEnd(const AppOptions& options) {
  FrontEnd frontEnd;
  frontEnd.video = sdl::MakeOffscreenVideo();
  if (!frontEnd.video) return frontEnd;
  frontEnd.audio = engine::backend::MakeSilentAudio();
  AddDesktopServices(frontEnd, options);
  return frontEnd;
}

std::vector<std::string> SystemLanguages() {
  // The order the C library reads them in for messages: the first one set wins.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return {value};
  }
  return {};
}

void DeleteSaveFiles(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
}

}  // namespace app
