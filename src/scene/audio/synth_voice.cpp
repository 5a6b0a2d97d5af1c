#include "scene/audio/synth_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scene::synth {

namespace {

constexpr double kTurn = 4294967296.0;  // 2^32, one cycle of phase

}  // namespace

int Samples(double seconds) {
  return std::max(0, static_cast<int>(std::lround(seconds * engine::backend::kSampleRate)));
}

Buffer Silence(double seconds) {
  return Buffer(static_cast<std::size_t>(Samples(seconds)), 0.0f);
}

float MidiHz(float note) {
  return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

std::uint32_t PhaseStep(float hz) {
  double step = static_cast<double>(hz) / kRate * kTurn;
  step = std::clamp(step, 0.0, kTurn / 2);
  return static_cast<std::uint32_t>(step);
}

void AddTone(Buffer& out, int start, int length, float hz, float amp, const Tone& tone) {
  const int size = static_cast<int>(out.size());
  if (start < 0) {
    length += start;
    start = 0;
  }
  length = std::min(length, size - start);
  if (length <= 1 || hz <= 0 || amp == 0) return;

  // Gains (envelope and decay) and pitch are worked out once per block of samples; inside a
  // block the gain ramps linearly and the pitch holds, so the inner loop carries no
  // floating-point recurrence. The envelope is piecewise linear, so a ramp across a block is
  // exact except at its two corners, and the last sample of the note is exactly silent.
  constexpr int kBlock = 16;
  const float attackN = std::max(1.0f, tone.attack * kRate);
  const float releaseN = std::max(1.0f, tone.release * kRate);
  const float last = static_cast<float>(length - 1);
  auto envelope = [&](int i) {
    const float t = static_cast<float>(i);
    return std::min(1.0f, t / attackN) * std::min(1.0f, (last - t) / releaseN);
  };
  const bool modulated = tone.vibratoDepth > 0 || tone.glide != 1.0f;
  const float maxPitch = (1.0f + tone.vibratoDepth) * std::max(1.0f, tone.glide);
  const float glideBlock =
      std::pow(tone.glide, static_cast<float>(kBlock) / static_cast<float>(length));
  const std::uint32_t lfoBlock = PhaseStep(tone.vibratoHz * kBlock);

  float* dst = out.data() + start;
  for (const Partial& p : tone.partials) {
    const float f = hz * p.ratio;
    if (f * maxPitch > 0.45f * kRate) continue;  // would alias
    float level = amp * p.amp;
    const float floor = std::abs(amp) * 1e-4f;  // -80 dB under the note: inaudible
    const float blockDecay = p.decay > 0 ? std::exp(-kBlock / (p.decay * kRate)) : 1.0f;
    const double baseInc = static_cast<double>(f) / kRate * kTurn;
    std::uint32_t phase = 0, lfo = 0;
    float glide = 1.0f;
    float g0 = 0;  // envelope at sample 0 is zero
    for (int i0 = 0; i0 < length; i0 += kBlock) {
      const int n = std::min(kBlock, length - i0);
      const float nextLevel = level * blockDecay;
      const float g1 = nextLevel * envelope(i0 + kBlock);
      const float slope = (g1 - g0) / kBlock;
      std::uint32_t inc = static_cast<std::uint32_t>(baseInc);
      if (modulated) {
        const float pitch = glide * (1.0f + tone.vibratoDepth * Sine(lfo));
        inc = static_cast<std::uint32_t>(baseInc * pitch);
        glide *= glideBlock;
        lfo += lfoBlock;
      }
      float* d = dst + i0;
      for (int j = 0; j < n; ++j) {
        const std::uint32_t ph = phase + inc * static_cast<std::uint32_t>(j);
        d[j] += (g0 + slope * static_cast<float>(j)) * Sine(ph);
      }
      phase += inc * static_cast<std::uint32_t>(n);
      level = nextLevel;
      g0 = g1;
      if (p.decay > 0 && std::abs(level) < floor) break;
    }
  }
}

void Svf::Set(float hz, float q) {
  hz = std::clamp(hz, 10.0f, 0.45f * kRate);
  g_ = std::tan(std::numbers::pi_v<float> * hz / kRate);
  k_ = 1.0f / std::max(0.1f, q);
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

void Svf::Process(float x) {
  const float v3 = x - s2_;
  const float v1 = a1_ * s1_ + a2_ * v3;
  const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
  s1_ = 2.0f * v1 - s1_;
  s2_ = 2.0f * v2 - s2_;
  low = v2;
  band = v1;
  high = x - k_ * v1 - v2;
}

void AddNoise(Buffer& out, int start, int length, float amp, const Burst& burst, Noise& noise) {
  const int size = static_cast<int>(out.size());
  if (start < 0) {
    length += start;
    start = 0;
  }
  length = std::min(length, size - start);
  if (length <= 1 || amp == 0) return;
  Svf filter(burst.hz, burst.q);
  const bool sweep = burst.endHz > 0;
  constexpr int kRetune = 16;  // samples between cutoff updates when sweeping
  const float sweepStep =
      sweep ? std::pow(burst.endHz / burst.hz, static_cast<float>(kRetune) / length) : 1.0f;
  float hz = burst.hz;
  const float attackN = std::max(1.0f, burst.attack * kRate);
  const float releaseN = std::max(1.0f, burst.release * kRate);
  const float d = burst.decay > 0 ? std::exp(-1.0f / (burst.decay * kRate)) : 1.0f;
  float level = amp;
  float* dst = out.data() + start;
  for (int i = 0; i < length; ++i) {
    if (sweep && i % kRetune == 0 && i > 0) {
      hz *= sweepStep;
      filter.Set(hz, burst.q);
    }
    filter.Process(noise.White());
    const float y = burst.pass == Pass::Low    ? filter.low
                    : burst.pass == Pass::High ? filter.high
                                               : filter.band;
    const float up = std::min(1.0f, static_cast<float>(i) / attackN);
    const float down = std::min(1.0f, static_cast<float>(length - 1 - i) / releaseN);
    dst[i] += y * level * up * down;
    level *= d;
  }
}

OnePole::OnePole(float hz) : a_(1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / kRate)) {}

void Soften(Buffer& buffer, float hz) {
  OnePole lp(hz);
  for (float& x : buffer) x = lp.Low(x);
}

void LowPass(Buffer& buffer, float hz) {
  Svf filter(hz, 0.7071f);
  for (float& x : buffer) {
    filter.Process(x);
    x = filter.low;
  }
}

void FadeEdges(Buffer& buffer, float inSeconds, float outSeconds) {
  const int n = static_cast<int>(buffer.size());
  if (n == 0) return;
  const int in = std::min(n, std::max(1, Samples(inSeconds)));
  const int out = std::min(n, std::max(1, Samples(outSeconds)));
  for (int i = 0; i < in; ++i) buffer[static_cast<std::size_t>(i)] *= static_cast<float>(i) / in;
  for (int i = 0; i < out; ++i) {
    buffer[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / out;
  }
}

float ShortTermLevel(const Buffer& buffer) {
  constexpr std::size_t kBlock = 256;  // 11.6 ms
  constexpr std::size_t kWindow = 4;   // blocks: about 46 ms
  std::vector<float> energy;
  energy.reserve(buffer.size() / kBlock + 1);
  for (std::size_t i = 0; i < buffer.size(); i += kBlock) {
    const std::size_t end = std::min(buffer.size(), i + kBlock);
    float sum = 0;
    for (std::size_t j = i; j < end; ++j) sum += buffer[j] * buffer[j];
    energy.push_back(sum);
  }
  const std::size_t window = std::min(kWindow, energy.size());
  if (window == 0) return 0;
  float loudest = 0;
  for (std::size_t i = 0; i + window <= energy.size(); ++i) {
    float sum = 0;
    for (std::size_t j = i; j < i + window; ++j) sum += energy[j];
    loudest = std::max(loudest, sum);
  }
  const std::size_t samples = std::min(buffer.size(), window * kBlock);
  return std::sqrt(loudest / static_cast<float>(samples));
}

std::vector<std::int16_t> ToPcm(Buffer buffer, float level, float maxPeak) {
  FadeEdges(buffer, 0.002f, 0.006f);
  float peak = 0;
  for (float x : buffer) peak = std::max(peak, std::abs(x));
  const float loudness = ShortTermLevel(buffer);
  const float gain =
      peak > 0 && loudness > 0 ? 32767.0f * std::min(level / loudness, maxPeak / peak) : 0.0f;
  std::vector<std::int16_t> pcm(buffer.size());
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const float v = std::clamp(buffer[i] * gain, -32767.0f, 32767.0f);
    pcm[i] = static_cast<std::int16_t>(v + (v < 0 ? -0.5f : 0.5f));
  }
  return pcm;
}

}  // namespace scene::synth
