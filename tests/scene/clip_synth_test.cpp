/*
 * Checks the game's synthesised sounds against a hand-kept table of names, length limits and
 * looping, and against each other. One shared set of clips is made on first use and read by the
 * tests, which look clips up by name and measure raw 16-bit samples for length, peak, quiet edges
 * and loudness. The last two tests make sounds afresh and demand identical samples, so any
 * randomness or state carried between clips would show up there.
 */
#include "scene/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::backend::ClipData;
using engine::backend::kSampleRate;

struct Expected {
  const char* name;
  double minSeconds, maxSeconds;
  bool loops;
};

// The table has to name the whole set: a new clip without a row fails the size check in the first
// test. The last column only picks the rows for the loop test; it is not compared with the clip
// data.
constexpr Expected kClips[] = {
    {"mainMenuBGM", 8, 16, true},         {"gamePlayBGM", 8, 16, true},
    {"button_Click", 0.02, 0.1, false},   {"posButton", 0.03, 0.12, false},
    {"conveyorBelt", 0.6, 1.5, false},    {"barcode", 0.08, 0.3, false},
    {"paperBagSound", 0.2, 0.7, false},   {"cashRegister", 0.3, 1.0, false},
    {"currency1", 0.08, 0.3, false},      {"currency2", 0.1, 0.4, false},
    {"beep", 0.15, 0.5, false},           {"receipt", 1.8, 2.2, false},
    {"poof", 0.15, 0.5, false},           {"candy", 0.2, 0.6, false},
    {"icecream", 0.3, 0.9, false},        {"shimmer", 0.6, 1.5, false},
    {"goodjob", 0.6, 1.5, false},         {"bell", 0.4, 1.2, false},
    {"trumpet", 0.8, 1.6, false},         {"uhOh", 0.4, 0.8, false},
    {"footstep", 0.3, 0.8, true},         {"clock", 0.9, 1.1, true},
    {"wallet", 0.15, 0.5, false},         {"card", 0.15, 0.5, false},
    {"receiptShuffle", 0.15, 0.5, false}, {"bonk", 0.15, 0.5, false},
};

constexpr int kFullScale = 32767;

// The function-local static synthesises the set once, on the first call; later calls return the
// same vector.
const std::vector<ClipData>& Clips() {
  static const std::vector<ClipData> clips = scene::SynthesiseGameClips();
  return clips;
}

// Widening to int before abs lets -32768 count as 32768, which int16 cannot hold. An empty clip
// gives 0.
int Peak(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// Largest absolute sample among the first or last `count` samples.
int EdgePeak(const std::vector<std::int16_t>& s, std::size_t count, bool atEnd) {
  // A clip shorter than `count` is measured whole instead of being read out of bounds.
  count = std::min(count, s.size());
  int peak = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::int16_t v = atEnd ? s[s.size() - 1 - i] : s[i];
    peak = std::max(peak, std::abs(static_cast<int>(v)));
  }
  return peak;
}

TEST(ClipSynth, EveryClipIsPresentExactlyOnce) {
  // Equal sizes plus one match per row leave no room for an unlisted or duplicated clip.
  EXPECT_EQ(Clips().size(), std::size(kClips));
  for (const Expected& e : kClips) {
    EXPECT_EQ(std::count_if(Clips().begin(), Clips().end(),
                            [&](const ClipData& c) { return c.name == e.name; }),
              1)
        << e.name;
  }
}

TEST(ClipSynth, ClipsHaveSensibleLengthAndLevel) {
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    auto it = std::find_if(Clips().begin(), Clips().end(),
                           [&](const ClipData& c) { return c.name == e.name; });
    // ASSERT rather than EXPECT: a missing clip must end the test before `it` is dereferenced.
    ASSERT_NE(it, Clips().end());
    const auto& s = it->samples;
    ASSERT_FALSE(s.empty());
    const double seconds = static_cast<double>(s.size()) / kSampleRate;
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);
    EXPECT_LT(Peak(s), 0.85 * kFullScale);  // no clipping, headroom for mixing
    EXPECT_GT(Peak(s), 0.2 * kFullScale);   // clearly audible
    // Every clip fades in from and out to silence, so starting or stopping it cannot click.
    EXPECT_LT(std::abs(static_cast<int>(s.front())), 0.01 * kFullScale);
    EXPECT_LT(std::abs(static_cast<int>(s.back())), 0.01 * kFullScale);
  }
}

TEST(ClipSynth, LoopsJoinWithoutAJump) {
  for (const Expected& e : kClips) {
    if (!e.loops) continue;
    SCOPED_TRACE(e.name);
    auto it = std::find_if(Clips().begin(), Clips().end(),
                           [&](const ClipData& c) { return c.name == e.name; });
    ASSERT_NE(it, Clips().end());
    const auto& s = it->samples;
    // Quiet over the first and last millisecond, and the wrap-around step is tiny.
    const std::size_t ms = kSampleRate / 1000;
    EXPECT_LT(EdgePeak(s, ms, false), 0.05 * kFullScale);
    EXPECT_LT(EdgePeak(s, ms, true), 0.05 * kFullScale);
    // Stricter than the two edges alone: ends of 300 and -300 each pass the 327 limit of the fade
    // check, but their step of 600 fails here.
    EXPECT_LT(std::abs(static_cast<int>(s.back()) - static_cast<int>(s.front())),
              0.01 * kFullScale);
  }
}

// RMS of the loudest ~46 ms (1024 samples, hop 256), as a fraction of full scale.
double LoudestStretch(const std::vector<std::int16_t>& s) {
  // Needs at least one sample, as the sum is divided by the window. A clip under 1024 samples is
  // measured as a single window.
  const std::size_t window = std::min<std::size_t>(1024, s.size());
  double loudest = 0;
  // Only full windows count: with 1500 samples they start at 0 and 256, and the last 220 samples
  // go unmeasured.
  for (std::size_t start = 0; start + window <= s.size(); start += 256) {
    double sum = 0;
    for (std::size_t i = start; i < start + window; ++i) sum += static_cast<double>(s[i]) * s[i];
    loudest = std::max(loudest, sum);
  }
  return std::sqrt(loudest / static_cast<double>(window)) / kFullScale;
}

TEST(ClipSynth, MusicSitsUnderTheEffects) {
  std::vector<double> effects;
  double music = 0;
  for (const ClipData& c : Clips()) {
    if (c.name.ends_with("BGM")) {
      music = std::max(music, LoudestStretch(c.samples));
    } else {
      effects.push_back(LoudestStretch(c.samples));
    }
  }
  ASSERT_FALSE(effects.empty());
  std::sort(effects.begin(), effects.end());
  // The median keeps one very loud or soft effect from shifting the limit. At a median of 0.2, the
  // louder music track must stay below 0.158.
  const double median = effects[effects.size() / 2];
  EXPECT_GT(music, 0.03);           // still clearly there (-30 dBFS)
  EXPECT_LT(music, median * 0.79);  // at least 2 dB under a typical effect
}

TEST(ClipSynth, Deterministic) {
  // Calls the synthesiser directly, since Clips() would only hand back the stored set.
  const std::vector<ClipData> again = scene::SynthesiseGameClips();
  ASSERT_EQ(again.size(), Clips().size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].name, Clips()[i].name);
    EXPECT_TRUE(again[i].samples == Clips()[i].samples) << again[i].name;
  }
}

}  // namespace

namespace {

TEST(ClipSynth, EachClipAloneAndItsLengthUnmadeMatchTheWholeSet) {
  // Clips are made one at a time when first needed, and silent runs only ask their lengths:
  // both must agree with the full set, clip for clip.
  const std::vector<scene::GameClipLength> lengths = scene::GameClipLengths();
  // Lengths and clips are paired by index below, so both lists must have the same size and order.
  ASSERT_EQ(lengths.size(), Clips().size());
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    SCOPED_TRACE(Clips()[i].name);
    EXPECT_EQ(lengths[i].name, Clips()[i].name);
    EXPECT_EQ(static_cast<std::size_t>(lengths[i].samples), Clips()[i].samples.size());
    const ClipData alone = scene::SynthesiseGameClip(Clips()[i].name);
    EXPECT_EQ(alone.name, Clips()[i].name);
    EXPECT_TRUE(alone.samples == Clips()[i].samples);
  }
  // An unknown name yields a clip with no samples.
  EXPECT_TRUE(scene::SynthesiseGameClip("noSuchSound").samples.empty());
}

}  // namespace
