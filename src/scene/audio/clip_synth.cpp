#include "scene/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <utility>

#include "scene/audio/synth_voice.h"
#include "scene/audio/tunes.h"

namespace scene {

namespace {

using namespace synth;

int At(double seconds) {
  return Samples(seconds);
}

// Loudness targets (ShortTermLevel, fraction of full scale) and a peak ceiling. Effects sit
// near -12 dBFS, the machine and handling sounds 3 dB under them, and the music a further
// 1.5 dB under (4.5 dB under the effects), so the tunes stay in the background. Nothing peaks
// above -2.5 dBFS.
struct Level {
  float loudness;
  float maxPeak;
};
constexpr Level kEffect{0.25f, 0.75f};  // -12 dBFS
constexpr Level kQuiet{0.18f, 0.7f};    // -15 dBFS
constexpr Level kMusic{0.15f, 0.5f};    // -16.5 dBFS

// Timbres shared by several effects.
constexpr Partial kSine[] = {{1, 1.0f, 0}};
constexpr Partial kBeepTone[] = {{1, 1.0f, 0}, {2, 0.06f, 0}, {3, 0.04f, 0}};
constexpr Partial kCelesta[] = {{1, 1.0f, 0.2f}, {2, 0.25f, 0.08f}, {4, 0.08f, 0.04f}};
constexpr Partial kBell[] = {{0.5f, 0.12f, 0.45f}, {1, 1.0f, 0.32f},     {2, 0.4f, 0.18f},
                             {3, 0.18f, 0.1f},     {4.2f, 0.08f, 0.06f}, {5.4f, 0.04f, 0.04f}};
constexpr Partial kBrass[] = {
    {1, 1.0f, 1.2f}, {2, 0.5f, 0.9f}, {3, 0.28f, 0.7f}, {4, 0.14f, 0.5f}, {5, 0.07f, 0.4f}};

// Multiplies the buffer by a slow envelope given as a function of time in seconds.
template <typename F>
void Shape(Buffer& b, F&& gain) {
  for (std::size_t i = 0; i < b.size(); ++i) {
    b[i] *= gain(static_cast<float>(i) / kRate);
  }
}

void ButtonClick(Buffer& b) {
  constexpr Partial pop[] = {{1, 1.0f, 0.01f}, {2, 0.15f, 0.005f}};
  AddTone(b, 0, At(0.04), 900.0f, 1.0f, Tone{pop, 0.0015f, 0.01f, 0, 0, 0.4f});
  Noise noise(11);
  AddNoise(b, 0, At(0.008), 0.5f, Burst{2500.0f, 0.7f, Pass::Band, 0, 0.0005f, 0.002f}, noise);
}

void PosButton(Buffer& b) {
  constexpr Partial square[] = {{1, 1.0f, 0.09f}, {3, 0.28f, 0.06f}, {5, 0.1f, 0.04f}};
  AddTone(b, 0, At(0.06), 784.0f, 1.0f, Tone{square, 0.003f, 0.02f});
  Soften(b, 4500.0f);
}

void ConveyorBelt(Buffer& b) {
  constexpr Partial motor[] = {
      {1, 0.5f, 0}, {2, 0.6f, 0}, {3, 0.35f, 0}, {4, 0.2f, 0}, {5, 0.1f, 0}};
  AddTone(b, 0, At(1.0), 98.0f, 0.5f, Tone{motor, 0.04f, 0.1f, 6.0f, 0.01f});
  Noise noise(23);
  AddNoise(b, 0, At(1.0), 1.2f, Burst{350.0f, 0.7f, Pass::Low, 0, 0.04f, 0, 0.1f}, noise);
  // Roller clatter: a band of noise pulsing seven times a second.
  Buffer clatter = Silence(1.0);
  AddNoise(clatter, 0, At(1.0), 1.0f, Burst{700.0f, 1.2f, Pass::Band, 0, 0.02f, 0, 0.1f}, noise);
  const std::uint32_t step = PhaseStep(7.0f);
  std::uint32_t phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float pulse = 0.5f + 0.5f * Sine(phase);
    b[i] += clatter[i] * pulse * pulse;
    phase += step;
  }
  Shape(b, [](float t) {
    const float fadeIn = std::min(1.0f, t / 0.04f);
    const float fadeOut = t < 0.25f ? 1.0f : 1.0f - (t - 0.25f) / 0.75f;
    return fadeIn * fadeOut * fadeOut;
  });
  LowPass(b, 2500.0f);
}

void Barcode(Buffer& b) {
  AddTone(b, 0, At(0.15), 1568.0f, 1.0f, Tone{kBeepTone, 0.005f, 0.025f});
}

// Paper noise: band-passed noise whose loudness jumps about every few milliseconds.
void AddCrinkle(Buffer& b, int start, int length, float amp, float hz, float decay, Noise& noise) {
  Buffer burst(static_cast<std::size_t>(length), 0.0f);
  AddNoise(burst, 0, length, 1.0f, Burst{hz, 0.9f, Pass::Band, 0, 0.004f, decay, 0.01f}, noise);
  const int hold = At(0.004);
  float jitter = 1.0f;
  for (int i = 0; i < length && start + i < static_cast<int>(b.size()); ++i) {
    if (i % hold == 0) jitter = 0.35f + 0.65f * noise.Unit();
    b[static_cast<std::size_t>(start + i)] += amp * jitter * burst[static_cast<std::size_t>(i)];
  }
}

void PaperBag(Buffer& b) {
  Noise noise(37);
  AddCrinkle(b, At(0.0), At(0.11), 1.0f, 2200.0f, 0.04f, noise);
  AddCrinkle(b, At(0.09), At(0.09), 0.7f, 3000.0f, 0.03f, noise);
  AddCrinkle(b, At(0.16), At(0.13), 0.9f, 1800.0f, 0.045f, noise);
  AddCrinkle(b, At(0.27), At(0.12), 0.6f, 2600.0f, 0.035f, noise);
  LowPass(b, 4500.0f);
}

void CashRegister(Buffer& b) {
  Noise noise(41);
  // "Cha": the latch and a little thunk.
  AddNoise(b, 0, At(0.07), 0.9f, Burst{1500.0f, 0.7f, Pass::Band, 0, 0.002f, 0.02f}, noise);
  AddTone(b, 0, At(0.08), 160.0f, 0.5f, Tone{kSine, 0.002f, 0.02f, 0, 0, 0.5f});
  // "Ching": the bell, struck twice.
  const Tone bell{kBell, 0.002f, 0.12f};
  AddTone(b, At(0.07), At(0.53), 1046.5f, 0.55f, bell);
  AddTone(b, At(0.16), At(0.44), 1046.5f, 0.3f, bell);
  // The drawer rolling out.
  Buffer drawer = Silence(0.6);
  AddNoise(drawer, At(0.1), At(0.42), 1.0f, Burst{500.0f, 0.7f, Pass::Low, 0, 0.05f, 0, 0.1f},
           noise);
  const std::uint32_t step = PhaseStep(30.0f);
  std::uint32_t phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    b[i] += drawer[i] * (0.6f + 0.4f * Sine(phase)) * 0.5f;
    phase += step;
  }
  LowPass(b, 5000.0f);
}

void Currency1(Buffer& b) {
  Noise noise(53);
  AddNoise(b, 0, At(0.09), 1.0f, Burst{1200.0f, 1.2f, Pass::Band, 3000.0f, 0.003f, 0.03f}, noise);
  AddNoise(b, At(0.05), At(0.1), 0.5f, Burst{1600.0f, 1.2f, Pass::Band, 3400.0f, 0.003f, 0.025f},
           noise);
  LowPass(b, 4000.0f);
}

void Currency2(Buffer& b) {
  constexpr Partial metal[] = {
      {1, 1.0f, 0.06f}, {1.47f, 0.6f, 0.045f}, {2.09f, 0.35f, 0.03f}, {2.56f, 0.2f, 0.02f}};
  const Tone clink{metal, 0.001f, 0.03f};
  AddTone(b, 0, At(0.25), 1700.0f, 1.0f, clink);
  AddTone(b, At(0.075), At(0.175), 2050.0f, 0.55f, clink);
  Noise noise(59);
  AddNoise(b, 0, At(0.05), 0.6f, Burst{400.0f, 0.7f, Pass::Low, 0, 0.002f, 0.015f}, noise);
  LowPass(b, 5000.0f);
}

void CardBeep(Buffer& b) {
  const Tone tone{kBeepTone, 0.005f, 0.02f};
  AddTone(b, 0, At(0.11), 1174.7f, 1.0f, tone);
  AddTone(b, At(0.15), At(0.13), 1568.0f, 0.9f, tone);
}

void Receipt(Buffer& b) {
  constexpr Partial buzz[] = {{1, 1.0f, 0},  {2, 0.5f, 0}, {3, 0.33f, 0},
                              {4, 0.25f, 0}, {5, 0.2f, 0}, {6, 0.15f, 0}};
  AddTone(b, 0, At(2.0), 180.0f, 0.5f, Tone{buzz, 0.03f, 0.08f});
  // The print head steps sixteen times a second: each step a surge and a tiny click.
  constexpr float kStepHz = 16.0f;
  const float stepLen = kRate / kStepHz;
  const int rise = static_cast<int>(stepLen * 0.1f);
  const float fall = std::exp(-3.0f / stepLen);
  for (int k = 0; k * stepLen < static_cast<float>(b.size()); ++k) {
    const int from = static_cast<int>(static_cast<float>(k) * stepLen);
    const int to = std::min(static_cast<int>(b.size()), static_cast<int>((k + 1) * stepLen));
    float surge = 1.0f;
    for (int i = from; i < to; ++i) {
      const int u = i - from;
      const float g = u < rise ? static_cast<float>(u) / static_cast<float>(rise) : surge;
      if (u >= rise) surge *= fall;
      b[static_cast<std::size_t>(i)] *= 0.35f + 0.65f * g;
    }
  }
  Noise noise(61);
  for (int k = 0; k < static_cast<int>(2.0f * kStepHz); ++k) {
    AddNoise(b, static_cast<int>(static_cast<float>(k) * stepLen), At(0.02), 0.5f,
             Burst{1200.0f, 1.0f, Pass::Band, 0, 0.001f, 0.005f}, noise);
  }
  Shape(b, [](float t) { return std::min({1.0f, t / 0.03f, (2.0f - t) / 0.08f}); });
  LowPass(b, 3500.0f);
}

void Poof(Buffer& b) {
  Noise noise(67);
  AddNoise(b, 0, At(0.3), 1.0f, Burst{2500.0f, 0.9f, Pass::Low, 150.0f, 0.012f, 0.08f, 0.03f},
           noise);
  AddTone(b, 0, At(0.2), 120.0f, 0.25f, Tone{kSine, 0.01f, 0.05f, 0, 0, 0.5f});
  LowPass(b, 4000.0f);
}

// Notes played one after another `gap` seconds apart, each ringing to the end of the clip.
void AddArpeggio(Buffer& b, std::initializer_list<float> notes, float gap, float amp,
                 const Tone& tone, float detune = 0) {
  float t = 0;
  for (float note : notes) {
    const int start = At(t);
    const int length = static_cast<int>(b.size()) - start;
    AddTone(b, start, length, MidiHz(note), amp, tone);
    if (detune != 0) AddTone(b, start, length, MidiHz(note + detune), amp * 0.5f, tone);
    t += gap;
  }
}

void Candy(Buffer& b) {
  AddArpeggio(b, {72, 76, 79, 84}, 0.07f, 0.5f, Tone{kCelesta, 0.003f, 0.06f});
}

void IceCream(Buffer& b) {
  constexpr Partial bright[] = {
      {1, 1.0f, 0.25f}, {2, 0.3f, 0.1f}, {3, 0.1f, 0.06f}, {4, 0.1f, 0.05f}};
  AddArpeggio(b, {79, 84, 88, 91, 96}, 0.06f, 0.45f, Tone{bright, 0.003f, 0.08f, 7.0f, 0.003f},
              0.08f);
  LowPass(b, 5000.0f);
}

void Shimmer(Buffer& b) {
  // Pentatonic run up two octaves; a slightly detuned twin makes it sparkle.
  AddArpeggio(b, {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96}, 0.045f, 0.3f,
              Tone{kCelesta, 0.004f, 0.2f, 6.0f, 0.002f}, 0.1f);
  LowPass(b, 5000.0f);
}

void GoodJob(Buffer& b) {
  const Tone shortNote{kBrass, 0.015f, 0.03f};
  AddTone(b, At(0.0), At(0.11), MidiHz(72), 0.5f, shortNote);
  AddTone(b, At(0.12), At(0.11), MidiHz(76), 0.5f, shortNote);
  AddTone(b, At(0.24), At(0.11), MidiHz(79), 0.5f, shortNote);
  const Tone longNote{kBrass, 0.03f, 0.2f, 5.5f, 0.006f};
  AddTone(b, At(0.38), At(0.62), MidiHz(84), 0.5f, longNote);
  AddTone(b, At(0.38), At(0.62), MidiHz(76), 0.22f, longNote);
  AddTone(b, At(0.38), At(0.62), MidiHz(79), 0.22f, longNote);
  Soften(b, 4000.0f);
}

void Bell(Buffer& b) {
  AddTone(b, 0, At(0.8), 880.0f, 1.0f, Tone{kBell, 0.003f, 0.15f});
}

// "Uh-oh": two soft, round notes, the second a third lower and sinking a little, like a
// grown-up's gentle "oops". Kind enough to hear many times over.
void UhOh(Buffer& b) {
  constexpr Partial round[] = {{1, 1.0f, 0}, {2, 0.22f, 0.12f}, {3, 0.06f, 0.08f}};
  AddTone(b, At(0.0), At(0.2), MidiHz(67), 0.8f, Tone{round, 0.02f, 0.06f});
  AddTone(b, At(0.24), At(0.34), MidiHz(63), 0.9f, Tone{round, 0.02f, 0.16f, 5.0f, 0.004f, 0.94f});
  LowPass(b, 3000.0f);
}

// "Bonk": a soft, round knock that bounces down a little, like a ball on a cushion. It says
// "not this one" without scolding, so it can be heard again and again.
void Bonk(Buffer& b) {
  constexpr Partial wood[] = {{1, 1.0f, 0.09f}, {2.4f, 0.18f, 0.04f}, {3.9f, 0.05f, 0.02f}};
  AddTone(b, 0, At(0.16), 330.0f, 0.9f, Tone{wood, 0.004f, 0.06f, 0, 0, 0.7f});
  AddTone(b, At(0.12), At(0.14), 262.0f, 0.45f, Tone{wood, 0.004f, 0.07f, 0, 0, 0.75f});
  Noise noise(97);
  AddNoise(b, 0, At(0.03), 0.2f, Burst{600.0f, 0.8f, Pass::Low, 0, 0.002f, 0.015f}, noise);
  LowPass(b, 2200.0f);
}

// Sad-trombone "wah wah wah waah", soft: a brass tone whose brightness opens and closes on
// every note, the last note wobbling as it fades.
void Trumpet(Buffer& b) {
  struct WahNote {
    float start, length, hz;
  };
  constexpr WahNote notes[] = {{0.0f, 0.26f, 392.0f},
                               {0.28f, 0.26f, 370.0f},
                               {0.56f, 0.26f, 349.2f},
                               {0.84f, 0.36f, 329.6f}};
  constexpr int kHarmonics = 6;
  for (std::size_t n = 0; n < std::size(notes); ++n) {
    const WahNote& note = notes[n];
    const bool last = n + 1 == std::size(notes);
    const int start = At(note.start);
    const int length = std::min(At(note.length), static_cast<int>(b.size()) - start);
    const std::uint32_t lfoStep = PhaseStep(5.0f);
    std::uint32_t phase = 0, lfo = 0;
    const float inc = note.hz / kRate * 4294967296.0f;
    for (int i = 0; i < length; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(length);
      const float wobble = last ? Sine(lfo) : 0.0f;
      const float open = u < 0.3f ? u / 0.3f : (1.0f - u) / 0.7f;
      const float bright = 0.15f + 0.5f * open + (last ? 0.08f * wobble : 0.0f);
      float sum = 0, weight = 1.0f;
      for (int k = 1; k <= kHarmonics; ++k) {
        sum += weight / static_cast<float>(k) * Sine(phase * static_cast<std::uint32_t>(k));
        weight *= bright;
      }
      const float env = std::min({1.0f, static_cast<float>(i) / (0.03f * kRate),
                                  static_cast<float>(length - 1 - i) / (0.05f * kRate)});
      b[static_cast<std::size_t>(start + i)] += 0.5f * env * sum;
      phase += static_cast<std::uint32_t>(inc * (1.0f + (last ? 0.012f * wobble : 0.0f)));
      lfo += lfoStep;
    }
  }
  Soften(b, 2500.0f);
}

void AddStep(Buffer& b, float at, float pitch, float amp, Noise& noise) {
  constexpr Partial thud[] = {{1, 1.0f, 0.03f}};
  AddTone(b, At(at), At(0.09), 130.0f * pitch, amp, Tone{thud, 0.002f, 0.03f, 0, 0, 0.45f});
  AddNoise(b, At(at), At(0.08), 0.7f * amp,
           Burst{700.0f * pitch, 0.8f, Pass::Band, 0, 0.003f, 0.025f}, noise);
  AddNoise(b, At(at + 0.035f), At(0.06), 0.4f * amp,
           Burst{900.0f * pitch, 0.8f, Pass::Band, 0, 0.003f, 0.02f}, noise);
}

void Footstep(Buffer& b) {
  Noise noise(71);
  AddStep(b, 0.002f, 1.0f, 1.0f, noise);
  AddStep(b, 0.252f, 0.92f, 0.9f, noise);
  LowPass(b, 3000.0f);
}

void Clock(Buffer& b) {
  constexpr Partial wood[] = {{1, 1.0f, 0.014f}, {2.7f, 0.3f, 0.007f}};
  AddTone(b, At(0.002), At(0.1), 1900.0f, 1.0f, Tone{wood, 0.001f, 0.02f});
  AddTone(b, At(0.502), At(0.1), 1250.0f, 1.0f, Tone{wood, 0.001f, 0.02f});
  Noise noise(73);
  AddNoise(b, At(0.002), At(0.01), 0.3f, Burst{3000.0f, 0.8f, Pass::Band, 0, 0.0005f, 0.002f},
           noise);
  AddNoise(b, At(0.502), At(0.01), 0.3f, Burst{2200.0f, 0.8f, Pass::Band, 0, 0.0005f, 0.002f},
           noise);
  LowPass(b, 6000.0f);
}

void Wallet(Buffer& b) {
  Noise noise(79);
  // Zip teeth: clicks quickening from 50 to 90 a second.
  float t = 0.01f;
  while (t < 0.27f) {
    const float rate = 50.0f + 40.0f * t / 0.27f;
    AddNoise(b, At(t), At(0.012), 1.0f, Burst{2500.0f, 1.5f, Pass::Band, 0, 0.0005f, 0.003f},
             noise);
    t += 1.0f / rate;
  }
  AddNoise(b, 0, At(0.3), 0.15f, Burst{1500.0f, 0.6f, Pass::Band, 0, 0.02f, 0, 0.04f}, noise);
  Shape(b, [](float s) { return std::min({1.0f, s / 0.02f, (0.3f - s) / 0.04f}); });
  LowPass(b, 4500.0f);
}

void Card(Buffer& b) {
  Noise noise(83);
  AddNoise(b, 0, At(0.3), 1.0f, Burst{700.0f, 2.0f, Pass::Band, 2200.0f, 0.06f, 0, 0.1f}, noise);
  Shape(b, [](float s) { return std::sin(std::numbers::pi_v<float> * std::min(1.0f, s / 0.3f)); });
  LowPass(b, 4000.0f);
}

void ReceiptShuffle(Buffer& b) {
  Noise noise(89);
  AddCrinkle(b, 0, At(0.16), 1.0f, 1500.0f, 0.06f, noise);
  AddCrinkle(b, At(0.12), At(0.18), 0.8f, 1300.0f, 0.07f, noise);
  LowPass(b, 4000.0f);
}

// How each clip is made. Effects fill a buffer of their given length; the tunes render
// whole, their length following from the score. Music first: it is the first to be heard.
struct Recipe {
  const char* name;
  Level level;
  double seconds;
  void (*build)(Buffer&);
  Buffer (*tune)() = nullptr;
  int (*tuneSamples)() = nullptr;
};

constexpr Recipe kRecipes[] = {
    {"mainMenuBGM", kMusic, 0, nullptr, MenuTune, MenuTuneSamples},
    {"gamePlayBGM", kMusic, 0, nullptr, PlayTune, PlayTuneSamples},
    {"button_Click", kQuiet, 0.04, ButtonClick},
    {"posButton", kEffect, 0.06, PosButton},
    {"conveyorBelt", kQuiet, 1.0, ConveyorBelt},
    {"barcode", kEffect, 0.15, Barcode},
    {"paperBagSound", kEffect, 0.4, PaperBag},
    {"cashRegister", kEffect, 0.6, CashRegister},
    {"currency1", kEffect, 0.15, Currency1},
    {"currency2", kEffect, 0.25, Currency2},
    {"beep", kEffect, 0.3, CardBeep},
    {"receipt", kQuiet, 2.0, Receipt},
    {"poof", kEffect, 0.3, Poof},
    {"candy", kEffect, 0.4, Candy},
    {"icecream", kEffect, 0.6, IceCream},
    {"shimmer", kEffect, 1.0, Shimmer},
    {"goodjob", kEffect, 1.0, GoodJob},
    {"bell", kEffect, 0.8, Bell},
    {"trumpet", kEffect, 1.2, Trumpet},
    {"uhOh", kQuiet, 0.6, UhOh},
    {"footstep", kQuiet, 0.5, Footstep},
    {"clock", kEffect, 1.0, Clock},
    {"wallet", kQuiet, 0.3, Wallet},
    {"card", kQuiet, 0.3, Card},
    {"receiptShuffle", kQuiet, 0.3, ReceiptShuffle},
    {"bonk", kQuiet, 0.3, Bonk},
};

int LengthOf(const Recipe& r) {
  return r.tune ? r.tuneSamples() : Samples(r.seconds);
}

engine::backend::ClipData Make(const Recipe& r) {
  Buffer buffer;
  if (r.tune) {
    buffer = r.tune();
  } else {
    buffer = Silence(r.seconds);
    r.build(buffer);
  }
  return {r.name, ToPcm(std::move(buffer), r.level.loudness, r.level.maxPeak)};
}

}  // namespace

std::vector<GameClipLength> GameClipLengths() {
  std::vector<GameClipLength> lengths;
  for (const Recipe& r : kRecipes) lengths.push_back({r.name, LengthOf(r)});
  return lengths;
}

engine::backend::ClipData SynthesiseGameClip(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return Make(r);
  return {std::string(name), {}};
}

std::vector<engine::backend::ClipData> SynthesiseGameClips() {
  std::vector<engine::backend::ClipData> clips;
  for (const Recipe& r : kRecipes) clips.push_back(Make(r));
  return clips;
}

}  // namespace scene
