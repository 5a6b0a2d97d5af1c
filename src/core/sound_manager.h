#pragma once
// The game's three audio sources, its named clips and the effects and music switches.
#include <string>

#include "core/managers.h"
#include "engine/audio_source.h"
#include "engine/component.h"

namespace core {

class SoundManager : public engine::Behaviour<SoundManager>, public UsesManagers {
 public:
  static constexpr const char* kTypeName = "SoundManager";
  static SoundManager* Instance();

  engine::Handle<engine::AudioSource> BGM;
  engine::Handle<engine::AudioSource> oneshot;
  engine::Handle<engine::AudioSource> loop;

  bool sound = true;
  bool music = true;

  std::string mainMenuBGM = "mainMenuBGM";
  std::string gamePlayBGM = "gamePlayBGM";
  std::string button_Click = "button_Click";
  std::string posButton = "posButton";
  std::string conveyorBelt = "conveyorBelt";
  std::string barcode = "barcode";
  std::string paperBagSound = "paperBagSound";
  std::string cashRegister = "cashRegister";
  std::string currency1 = "currency1";
  std::string currency2 = "currency2";
  std::string beep = "beep";
  std::string receipt = "receipt";
  std::string poof = "poof";
  std::string candy = "candy";
  std::string icecream = "icecream";
  std::string shimmer = "shimmer";
  std::string goodjob = "goodjob";
  std::string bell = "bell";
  std::string trumpet = "trumpet";
  std::string uhOh = "uhOh";  // a price that is not the one on the tag
  std::string footstep = "footstep";
  std::string clock = "clock";
  std::string wallet = "wallet";
  std::string card = "card";
  std::string receiptShuffle = "receiptShuffle";
  // A soft, friendly "not this one": a locked thing, a wrong item, a piece let go off target.
  std::string bonk = "bonk";

  void Play_BGM(const std::string& clip);
  void Play_OneShot(const std::string& clip);
  void Play_Loop(const std::string& clip);
  void ToggleSound();
  void ToggleMusic();

  // What screens do to the sources directly.
  void StopLoop();
  void StopOneShot();
  void StopBGM();
  void SetVolumes(float loopVolume, float bgmVolume, float oneshotVolume);
  // The grown-ups' shares of every volume (0..1): effects for the one-shot and loop sources,
  // music for the music.
  void SetGains(float effects, float musicShare);

  void Awake() override;
  void Start() override;
};

}  // namespace core
