#pragma once
// Every sound the game plays, synthesised in code at start-up (no sound files are shipped).
#include <string_view>
#include <vector>

#include "engine/backend/backend.h"

namespace scene {

// Builds all game clips, mono 16-bit at engine::backend::kSampleRate, each name once:
// the two looping tunes "mainMenuBGM" and "gamePlayBGM", the looping "footstep" and "clock",
// and the one-shot effects (till, shop, reward and interface sounds). Deterministic: every
// call gives the same samples. The music sits a few dB under the effects in loudness.
std::vector<engine::backend::ClipData> SynthesiseGameClips();

// Every clip's name and length in samples, without making any: a run that plays no sound
// needs only how long each clip would last.
struct GameClipLength {
  const char* name;
  int samples;
};
std::vector<GameClipLength> GameClipLengths();

// One clip, the same samples SynthesiseGameClips gives it; no samples for an unknown name.
engine::backend::ClipData SynthesiseGameClip(std::string_view name);

}  // namespace scene
