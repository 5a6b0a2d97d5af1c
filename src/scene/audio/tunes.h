#pragma once
// The two background tunes, composed as note lists and rendered with the synth voices. Each
// is a whole number of bars long and every note finishes inside the loop, so the clip starts
// and ends in silence and repeats without a seam.
#include "scene/audio/synth_voice.h"

namespace scene::synth {

// Calm waltz in C major for the menus: 3/4 at 105 bpm, 8 bars (about 13.7 s).
Buffer MenuTune();
// Brighter tune in G major while playing: 4/4 at 120 bpm, 8 bars (16 s).
Buffer PlayTune();
// Their lengths in samples, from the score alone.
int MenuTuneSamples();
int PlayTuneSamples();

}  // namespace scene::synth
