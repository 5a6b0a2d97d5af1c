#include "app/game_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/game_sounds.h"
#include "app/state_dump.h"
#include "engine/audio_source.h"
#include "engine/backend/silent_audio.h"
#include "engine/services/resources.h"
#include "engine/services/settings_store.h"
#include "engine/services/voice_bank.h"
#include "engine/services/voice_words.h"
#include "engine/services/web.h"
#include "scene/audio/clip_synth.h"
#include "scene/game_boot.h"
#include "services/language_manager.h"

namespace app {

namespace {

void SetClipLengths() {
  // Sources tell from the length whether a clip still plays, with or without a device.
  for (const scene::GameClipLength& clip : scene::GameClipLengths()) {
    engine::AudioSource::SetClipLength(
        clip.name, static_cast<double>(clip.samples) / engine::backend::kSampleRate);
  }
}

}  // namespace

GameHost::GameHost(const AppOptions& options, FrontEnd frontEnd, std::uint64_t seed)
    : frontEnd_(std::move(frontEnd)) {
  // Echo first, so that trouble opening the save file shows too.
  scene_.log.SetEcho(LogEchoRequested());
  scene_.random.Seed(seed);
  scene_.log.Info("random seed " + std::to_string(seed));

  scene_.resources.SetDataDir(options.dataDir.empty() ? engine::Resources::FindDataDir()
                                                      : options.dataDir);
  if (frontEnd_.readFile) scene_.resources.SetFileReader(frontEnd_.readFile);

  if (frontEnd_.openSettings) scene_.settings = frontEnd_.openSettings(scene_.log);

  if (frontEnd_.networkReachable) scene_.platform.SetReachabilityProbe(frontEnd_.networkReachable);
  if (options.offline) {
    scene_.platform.ForceReachability(engine::Platform::Reach::Offline);
    scene_.web = engine::MakeOfflineWebClient();
  } else if (frontEnd_.makeWebClient) {
    scene_.web = frontEnd_.makeWebClient();
  }

  if (!frontEnd_.audio) frontEnd_.audio = engine::backend::MakeSilentAudio();
  SetClipLengths();
  // Nothing is made for a device that plays nothing; otherwise the clips come as they are
  // needed, none before the first picture.
  if (frontEnd_.audio->Audible()) {
    auto sounds = std::make_unique<GameSounds>(std::move(frontEnd_.audio));
    sounds_ = sounds.get();
    frontEnd_.audio = std::move(sounds);
  }
  scene_.audio = frontEnd_.audio.get();
  scene_.voice.SetAudio(scene_.audio);
  // Only a device that is heard gets a bank: a headless run keeps the captions alone.
  voiceHeard_ = frontEnd_.voiceBankFromData && scene_.audio->Audible();

  if (frontEnd_.openLink) scene_.platform.SetLinkOpener(frontEnd_.openLink);

  ApplyWindowSize();
  scene_.reducedMotionPreferred = options.reducedMotion;
  // Before the game is built: its screens are made in the language chosen.
  scene_.platform.SetLanguages(options.language, frontEnd_.systemLanguages);
  scene::BuildGame(scene_);
  FollowVoiceLanguage();
}

void GameHost::FollowVoiceLanguage() {
  const auto* language = services::LanguageManager::Instance();
  const std::string code = language ? language->Current().code : kVoiceLanguage;
  if (code == voiceLanguage_) return;
  voiceLanguage_ = code;
  LoadVoiceWords(code);
  if (voiceHeard_) LoadVoiceBank(code);
}

void GameHost::LoadVoiceWords(const std::string& language) {
  // Every run writes its captions in the language that is on, heard or not; English's words
  // are the game's own.
  scene_.voice.SetWords(nullptr);
  if (language == kVoiceLanguage || frontEnd_.voiceWordsWithBank) return;
  std::string error;
  auto words = engine::LoadVoiceWords(scene_.resources, language, &error);
  if (!words) {
    scene_.log.Error("voice: " + error + "; the captions are in English");
    return;
  }
  scene_.voice.SetWords(std::move(words));
}

void GameHost::LoadVoiceBank(const std::string& language) {
  // The bank's bytes are read now (a few hundred kilobytes, no decoding): the front end
  // decodes each clip the first time it is said. A language without a bank is not spoken in
  // another's voice: it has none.
  scene_.voice.Stop();
  std::string error;
  auto bank = engine::LoadVoiceBank(scene_.resources, language, &error);
  scene_.voice.SetBank(bank);
  if (!bank) {
    scene_.log.Error("voice: " + error + "; playing without a voice");
    return;
  }
  scene_.log.Info("voice: " + language + " bank of " + std::to_string(bank->Count()) + " clips");
}

void GameHost::Frame(float unscaledDelta, const std::vector<engine::backend::InputEvent>& events) {
  for (const engine::backend::InputEvent& event : events)
    if (event.type == engine::backend::InputEvent::Type::Resized) ApplyWindowSize();
  // Once the first picture is up: what waited for its clip sounds now, and one more clip is
  // made each frame, so that none is made while a child waits for the screen.
  if (sounds_ && shown_) {
    sounds_->Shown();
    sounds_->MakeNext();
  }
  // The player may have picked another language in Settings.
  FollowVoiceLanguage();
  scene_.Frame(unscaledDelta, events);
  // Nothing is heard from an app in the background; it picks up where it was on coming back.
  if (scene_.InBackground() != suspended_) {
    suspended_ = scene_.InBackground();
    if (scene_.audio) scene_.audio->SetSuspended(suspended_);
  }
}

void GameHost::Present() {
  frontEnd_.video->Present(scene_.LastDrawList());
  shown_ = true;
}

bool GameHost::MakingSounds() const {
  return sounds_ && !sounds_->AllMade();
}

bool GameHost::SaveScreenshot(const std::string& path) {
  return frontEnd_.video->SavePng(scene_.LastDrawList(), path);
}

void HoldForWeb(engine::Scene& scene) {
  constexpr auto kLongestHold = std::chrono::seconds(60);
  const auto start = std::chrono::steady_clock::now();
  while (scene.WaitingForWeb()) {
    if (std::chrono::steady_clock::now() - start > kLongestHold) {
      scene.log.Error("a web request gave no answer within a minute; the game goes on");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool LogEchoRequested() {
  const char* echo = std::getenv("TINYTILL_LOG");
  return echo != nullptr && std::strcmp(echo, "1") == 0;
}

bool WriteExitFiles(GameHost& host, const AppOptions& options) {
  bool ok = true;
  if (!options.screenshotPath.empty() && !host.SaveScreenshot(options.screenshotPath)) {
    std::fprintf(stderr, "tinytill: could not write the screenshot %s\n",
                 options.screenshotPath.c_str());
    ok = false;
  }
  if (!options.dumpPath.empty() && !WriteStateDump(host.scene(), options.dumpPath)) {
    std::fprintf(stderr, "tinytill: could not write the state dump %s\n", options.dumpPath.c_str());
    ok = false;
  }
  return ok;
}

}  // namespace app
