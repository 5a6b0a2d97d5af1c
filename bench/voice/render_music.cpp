// The game's two tunes as WAV files, for measuring the voice's loudness beside them with sox:
// the samples the game synthesises, at the clip's own level (the music source plays them at
// its volume on top of that).
//
//   render_music OUT_DIR      writes mainMenuBGM.wav and gamePlayBGM.wav
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/backend/sdl/wav_memory.h"
#include "scene/audio/clip_synth.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_music OUT_DIR\n");
    return 2;
  }
  for (const char* name : {"mainMenuBGM", "gamePlayBGM"}) {
    const engine::backend::ClipData clip = scene::SynthesiseGameClip(name);
    const auto wav = engine::backend::sdl::MakeWav(clip.samples, engine::backend::kSampleRate);
    const std::string path = std::string(argv[1]) + "/" + name + ".wav";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    if (!out) {
      std::fprintf(stderr, "render_music: could not write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
