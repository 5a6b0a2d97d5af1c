#include "core/sound_manager.h"

#include "core/check.h"
#include "core/game_manager.h"
#include "engine/instance.h"
#include "progress/game_stats.h"

namespace core {

namespace {
engine::Handle<SoundManager> gInstance;
}

SoundManager* SoundManager::Instance() {
  return engine::FindInstance(gInstance);
}

void SoundManager::Awake() {
  gInstance = this;
}

void SoundManager::Start() {
  GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  if (auto* stats = gm->gameObject().GetComponent<progress::GameStats>()) {
    music = stats->MusicOn();
    sound = stats->SoundOn();
  }
}

void SoundManager::StopLoop() {
  if (loop) loop->Stop();
}
void SoundManager::StopOneShot() {
  if (oneshot) oneshot->Stop();
}
void SoundManager::StopBGM() {
  if (BGM) BGM->Stop();
}
void SoundManager::SetVolumes(float loopVolume, float bgmVolume, float oneshotVolume) {
  if (loop) loop->SetVolume(loopVolume);
  if (BGM) BGM->SetVolume(bgmVolume);
  if (oneshot) oneshot->SetVolume(oneshotVolume);
}

void SoundManager::SetGains(float effects, float musicShare) {
  if (loop) loop->SetGain(effects);
  if (oneshot) oneshot->SetGain(effects);
  if (BGM) BGM->SetGain(musicShare);
}

void SoundManager::Play_BGM(const std::string& clip) {
  if (!BGM) return;
  BGM->clip = clip;
  BGM->Play();
}

void SoundManager::Play_OneShot(const std::string& clip) {
  if (oneshot) oneshot->PlayOneShot(clip);
}

void SoundManager::Play_Loop(const std::string& clip) {
  if (!loop) return;
  loop->clip = clip;
  loop->Play();
}

void SoundManager::ToggleSound() {
  float volume = sound ? 0.0f : 0.5f;
  if (oneshot) oneshot->SetVolume(volume);
  if (loop) loop->SetVolume(volume);
  sound = !sound;
  if (GameManager* gm = managers.game.get())
    if (auto* stats = gm->gameObject().GetComponent<progress::GameStats>())
      stats->SoundSwitched(sound);
}

void SoundManager::ToggleMusic() {
  if (BGM) BGM->SetVolume(music ? 0.0f : 0.3f);
  music = !music;
  if (GameManager* gm = managers.game.get())
    if (auto* stats = gm->gameObject().GetComponent<progress::GameStats>())
      stats->MusicSwitched(music);
}

}  // namespace core
