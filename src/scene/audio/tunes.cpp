#include "scene/audio/tunes.h"

#include <algorithm>
#include <array>
#include <span>

namespace scene::synth {

namespace {

// One note of a line: its length in beats and MIDI note (0: a rest).
struct Step {
  float beats;
  int note;
};

// A bar of harmony: bass root and the three chord tones above it.
struct Chord {
  int root;
  std::array<int, 3> tones;
};

// Renders each distinct note once and mixes copies of it: the tunes repeat the same chord and
// bass notes many times, and mixing a copy is far cheaper than synthesising it again.
class NoteCache {
 public:
  void Add(Buffer& out, int start, int length, float hz, float amp, const Tone& tone) {
    length = std::min(length, static_cast<int>(out.size()) - start);
    if (start < 0 || length <= 1) return;
    const Buffer& note = Find(length, hz, amp, tone);
    float* dst = out.data() + start;
    for (int i = 0; i < length; ++i) dst[i] += note[static_cast<std::size_t>(i)];
  }

 private:
  struct Entry {
    const Tone* tone;
    float hz, amp;
    int length;
    Buffer samples;
  };

  const Buffer& Find(int length, float hz, float amp, const Tone& tone) {
    for (const Entry& e : entries_) {
      if (e.tone == &tone && e.hz == hz && e.amp == amp && e.length == length) return e.samples;
    }
    Entry& e = entries_.emplace_back(
        Entry{&tone, hz, amp, length, Buffer(static_cast<std::size_t>(length), 0.0f)});
    AddTone(e.samples, 0, length, hz, amp, tone);
    return e.samples;
  }

  std::vector<Entry> entries_;
};

struct Grid {
  int samplesPerBeat;
  int Beat(float beat) const { return static_cast<int>(beat * static_cast<float>(samplesPerBeat)); }
};

// Plays a melody line from beat 0; each note sounds for `legato` of its length.
void AddLine(NoteCache& notes, Buffer& out, const Grid& grid, std::span<const Step> line,
             const Tone& tone, float amp, float legato) {
  float beat = 0;
  for (const Step& s : line) {
    if (s.note > 0) {
      notes.Add(out, grid.Beat(beat), grid.Beat(s.beats * legato),
                MidiHz(static_cast<float>(s.note)), amp, tone);
    }
    beat += s.beats;
  }
}

// Voices. Music-box melody, warm plucked chords, round bass: all soft, few upper partials.
constexpr Partial kMusicBox[] = {
    {1, 1.0f, 0.7f}, {2, 0.22f, 0.3f}, {3, 0.06f, 0.15f}, {4, 0.05f, 0.08f}};
constexpr Partial kOcarina[] = {
    {1, 1.0f, 1.5f}, {2, 0.1f, 0.6f}, {3, 0.2f, 0.5f}, {5, 0.05f, 0.3f}};
constexpr Partial kPluck[] = {{1, 1.0f, 0.3f}, {2, 0.3f, 0.14f}, {3, 0.1f, 0.07f}};
constexpr Partial kStab[] = {{1, 1.0f, 0.12f}, {2, 0.35f, 0.07f}, {3, 0.12f, 0.04f}};
constexpr Partial kBass[] = {{1, 1.0f, 0.45f}, {2, 0.45f, 0.25f}, {3, 0.18f, 0.12f}};
constexpr Partial kKick[] = {{1, 1.0f, 0.07f}};

constexpr int kMenuBeatsPerBar = 3;
constexpr int kPlayBeatsPerBar = 4;
constexpr int kBars = 8;
constexpr Grid kMenuGrid{engine::backend::kSampleRate * 60 / 105};
constexpr Grid kPlayGrid{engine::backend::kSampleRate * 60 / 120};

}  // namespace

int MenuTuneSamples() {
  return kMenuGrid.samplesPerBeat * kMenuBeatsPerBar * kBars;
}

int PlayTuneSamples() {
  return kPlayGrid.samplesPerBeat * kPlayBeatsPerBar * kBars;
}

Buffer MenuTune() {
  constexpr int kBeatsPerBar = kMenuBeatsPerBar;
  const Grid grid = kMenuGrid;
  Buffer out(static_cast<std::size_t>(MenuTuneSamples()), 0.0f);

  // C | Am | F | G | C | F | Dm | G7, and round again.
  constexpr Step kMelody[] = {
      {2, 76},    {1, 79},                  // E  G
      {2, 81},    {1, 76},                  // A  E
      {2, 77},    {1, 81},                  // F  A
      {2, 79},    {0.5f, 81}, {0.5f, 83},   // G  A B
      {1.5f, 84}, {0.5f, 83}, {1, 79},      // C  B G
      {2, 81},    {1, 77},                  // A  F
      {1, 74},    {1, 77},    {1, 81},      // D  F A
      {1.5f, 79}, {0.5f, 77}, {0.75f, 74},  // G  F D ... back to E
  };
  constexpr Chord kChords[kBars] = {
      {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
      {48, {60, 64, 67}}, {41, {57, 60, 65}}, {50, {57, 62, 65}}, {43, {55, 59, 65}},
  };

  const Tone melody{kMusicBox, 0.006f, 0.08f, 5.0f, 0.002f};
  NoteCache notes;
  AddLine(notes, out, grid, kMelody, melody, 0.5f, 0.97f);

  const Tone bass{kBass, 0.01f, 0.1f};
  const Tone pluck{kPluck, 0.008f, 0.06f};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    const float b0 = static_cast<float>(bar * kBeatsPerBar);
    notes.Add(out, grid.Beat(b0), grid.Beat(2.9f), MidiHz(static_cast<float>(c.root)), 0.32f, bass);
    for (int beat = 1; beat < kBeatsPerBar; ++beat) {
      for (int t : c.tones) {
        notes.Add(out, grid.Beat(b0 + static_cast<float>(beat)), grid.Beat(0.9f),
                  MidiHz(static_cast<float>(t)), 0.08f, pluck);
      }
    }
  }
  return out;
}

Buffer PlayTune() {
  constexpr int kBeatsPerBar = kPlayBeatsPerBar;
  const Grid grid = kPlayGrid;
  Buffer out(static_cast<std::size_t>(PlayTuneSamples()), 0.0f);

  // G | Em | C | D | G | C | Am | D, and round again.
  constexpr Step kMelody[] = {
      {0.5f, 74}, {0.5f, 79}, {1, 83},    {0.5f, 81}, {0.5f, 79}, {1, 74},  // D G B A G D
      {0.5f, 76}, {0.5f, 79}, {1, 83},    {0.5f, 81}, {0.5f, 79}, {1, 76},  // E G B A G E
      {0.5f, 76}, {0.5f, 79}, {1, 84},    {0.5f, 83}, {0.5f, 81}, {1, 79},  // E G C B A G
      {1, 78},    {1, 81},    {1, 74},    {1, 0},                           // F# A D -
      {0.5f, 83}, {0.5f, 81}, {0.5f, 79}, {0.5f, 81}, {1, 83},    {1, 79},  // B A G A B G
      {0.5f, 84}, {0.5f, 83}, {0.5f, 81}, {0.5f, 79}, {1, 76},    {1, 79},  // C B A G E G
      {0.5f, 81}, {0.5f, 79}, {0.5f, 76}, {0.5f, 74}, {1, 72},    {1, 76},  // A G E D C E
      {1, 78},    {0.5f, 81}, {0.5f, 78}, {1, 74},    {1, 0},               // F# A F# D -
  };
  constexpr Chord kChords[kBars] = {
      {43, {59, 62, 67}}, {40, {59, 64, 67}}, {48, {60, 64, 67}}, {50, {57, 62, 66}},
      {43, {59, 62, 67}}, {48, {60, 64, 67}}, {45, {57, 60, 64}}, {50, {57, 62, 66}},
  };

  const Tone melody{kOcarina, 0.012f, 0.05f, 5.0f, 0.004f};
  NoteCache notes;
  AddLine(notes, out, grid, kMelody, melody, 0.42f, 0.85f);

  const Tone bass{kBass, 0.008f, 0.06f};
  const Tone stab{kStab, 0.005f, 0.04f};
  const Tone kick{kKick, 0.002f, 0.05f, 0, 0, 0.4f};
  Noise noise(0x5EED0120u);
  const Burst shaker{3200.0f, 0.8f, Pass::Band, 0, 0.004f, 0.018f, 0.01f};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    const int fifth = c.root < 45 ? c.root + 7 : c.root - 5;
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const float b = static_cast<float>(bar * kBeatsPerBar + beat);
      const int bassNote = beat % 2 == 0 ? c.root : fifth;
      notes.Add(out, grid.Beat(b), grid.Beat(0.9f), MidiHz(static_cast<float>(bassNote)), 0.3f,
                bass);
      for (int t : c.tones) {
        notes.Add(out, grid.Beat(b + 0.5f), grid.Beat(0.35f), MidiHz(static_cast<float>(t)), 0.06f,
                  stab);
      }
      if (beat % 2 == 0) notes.Add(out, grid.Beat(b), grid.Beat(0.3f), 130.0f, 0.3f, kick);
      AddNoise(out, grid.Beat(b), grid.Beat(0.2f), 0.08f, shaker, noise);
      AddNoise(out, grid.Beat(b + 0.5f), grid.Beat(0.2f), 0.13f, shaker, noise);
    }
  }
  return out;
}

}  // namespace scene::synth
