#pragma once
// Small building blocks for the sounds synthesised at start-up: a polynomial sine, seeded noise,
// additive tones with per-partial decay, two filters and the final conversion to 16-bit PCM.
// Everything works on float buffers at engine::backend::kSampleRate and is deterministic.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/backend/backend.h"

namespace scene::synth {

inline constexpr float kRate = static_cast<float>(engine::backend::kSampleRate);
using Buffer = std::vector<float>;

// Number of samples in a duration, rounded to the nearest sample.
int Samples(double seconds);
// A silent buffer of the given duration.
Buffer Silence(double seconds);
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float MidiHz(float note);

// Phase is a 32-bit turn: 2^32 is one full cycle, so integer overflow wraps for free and a
// harmonic k of a phase p is simply p * k.
std::uint32_t PhaseStep(float hz);
// Sine of a phase, in [-1, 1], from a short polynomial (error below 4e-6). Branch-free and
// table-free, so loops over it vectorise.
inline float Sine(std::uint32_t phase) {
  // The phase as a signed fraction of half a turn, x in [-1, 1) for angles [-pi, pi).
  const float x = static_cast<float>(static_cast<std::int32_t>(phase)) * (1.0f / 2147483648.0f);
  // Fold onto [-1/2, 1/2] (sin(pi x) = sin(pi (1 - x))), then a 9th-order odd Taylor series.
  const float fold = (x > 0 ? 1.0f : -1.0f) - x;
  const float y = (x > 0.5f || x < -0.5f) ? fold : x;
  const float y2 = y * y;
  return y * (3.14159265f +
              y2 * (-5.16771278f + y2 * (2.55016404f + y2 * (-0.59926453f + y2 * 0.08214589f))));
}

// Seeded white noise (xorshift32), in [-1, 1).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
  }
  // Uniform in [0, 1).
  float Unit() { return White() * 0.5f + 0.5f; }

 private:
  std::uint32_t state_;
};

// One partial of a tone: frequency ratio to the note, relative amplitude, and the time in
// seconds for it to decay to 1/e (0: no decay, the partial sustains).
struct Partial {
  float ratio = 1;
  float amp = 1;
  float decay = 0;
};

struct Tone {
  std::span<const Partial> partials;
  float attack = 0.005f;   // seconds, linear rise from silence
  float release = 0.03f;   // seconds, linear fall to silence at the end of the note
  float vibratoHz = 0;     // pitch wobble rate
  float vibratoDepth = 0;  // pitch wobble as a fraction of the frequency
  float glide = 1;         // end pitch / start pitch, swept exponentially over the note
};

// Adds a note of `length` samples from `start` (release included; clipped to the buffer so a
// note never rings past the end, which keeps loops clean).
void AddTone(Buffer& out, int start, int length, float hz, float amp, const Tone& tone);

// Topology-preserving state-variable filter (stable for any cutoff below Nyquist).
class Svf {
 public:
  Svf(float hz, float q) { Set(hz, q); }
  void Set(float hz, float q);
  void Process(float x);
  float low = 0, band = 0, high = 0;

 private:
  float g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float s1_ = 0, s2_ = 0;
};

// One-pole low-pass, for gently taking the edge off a sound.
class OnePole {
 public:
  explicit OnePole(float hz);
  float Low(float x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  float a_ = 1, y_ = 0;
};

enum class Pass { Low, Band, High };

// A burst of filtered noise: linear attack, exponential decay, short linear release at the end.
struct Burst {
  float hz = 1000;  // filter cutoff or centre
  float q = 0.7f;
  Pass pass = Pass::Band;
  float endHz = 0;  // when > 0, the cutoff sweeps exponentially to this over the burst
  float attack = 0.003f;
  float decay = 0.05f;  // seconds to 1/e; 0: no decay
  float release = 0.005f;
};

// Adds `length` samples of filtered noise from `start`, clipped to the buffer.
void AddNoise(Buffer& out, int start, int length, float amp, const Burst& burst, Noise& noise);

// Filters a whole buffer in place with a one-pole low-pass (6 dB per octave).
void Soften(Buffer& buffer, float hz);
// Filters a whole buffer in place with a two-pole Butterworth low-pass (12 dB per octave),
// for noisy sounds whose top end should be kept well away from small ears.
void LowPass(Buffer& buffer, float hz);
// Linear fades at the ends: the first and last samples become exactly zero.
void FadeEdges(Buffer& buffer, float inSeconds, float outSeconds);
// Loudness of a buffer: the RMS of its loudest stretch of about 50 ms, as a fraction of full
// scale. Short clicks and long hums compare fairly this way.
float ShortTermLevel(const Buffer& buffer);
// Fades the very ends, scales the buffer so that its ShortTermLevel is `level` (or less, if its
// peak would pass `maxPeak`) and converts it to 16-bit samples.
std::vector<std::int16_t> ToPcm(Buffer buffer, float level, float maxPeak);

}  // namespace scene::synth
