#pragma once
// The narrow seam between the engine and a front end. A front end draws a frame's list of
// shapes, glyphs and texts, reports pointer and key events, and plays sound clips. The engine
// and the game never see SDL; a second front end implements these two interfaces, and brings
// the device's services (settings, web, links, reachability) through the app's FrontEnd.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine::backend {

// Canvas reference size: every draw item and pointer position is in these units.
inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

enum class Align { Left, Center, Right };

// The smallest pixel size a text is shrunk to so that it fits its rectangle.
inline constexpr int kLeastFitPixels = 10;
// Any other text that does not fit its rectangle (more lines than it is high, or a word wider
// than it) is drawn smaller too, but not below this share of its size, so that the game's own
// words stay big for a young reader; the words of another language are the usual cause.
inline constexpr float kLeastFitShare = 0.6f;
// The least size a text is drawn at to fit, in pixels.
inline int LeastFitPixels(int pixelSize, bool fitHeight) {
  const int share = static_cast<int>(static_cast<float>(pixelSize) * kLeastFitShare + 0.5f);
  return fitHeight ? kLeastFitPixels : (share > kLeastFitPixels ? share : kLeastFitPixels);
}

struct DrawItem {
  enum class Kind { Shape, Glyph, Text };
  Kind kind = Kind::Shape;
  // Destination rectangle in canvas units, origin top-left, y down. Rotation is about the
  // centre, in degrees, counter-clockwise as seen on screen.
  Rect rect;
  float angle = 0;
  bool mirror = false;  // glyphs: flipped left-right (a figure turned around)
  Color color;          // shapes: fill; glyphs: alpha used as opacity; text: colour
  float radius = 0;     // shapes: corner radius
  Color border{0, 0, 0, 0};
  float borderWidth = 0;
  // Part of the rectangle that is drawn (fill amounts); in canvas units, unrotated.
  bool clipped = false;
  Rect clip;
  // Glyph: one emoji or symbol sequence. Text: UTF-8 text, emoji inside are drawn in colour.
  std::string text;
  float fontSize = 24;
  bool bold = false;
  Align align = Align::Center;
  bool preserveAspect = true;
  // Text: drawn smaller, but not below kLeastFitPixels, until its lines fit the rectangle.
  bool fitHeight = false;
  bool operator==(const DrawItem&) const = default;
};

struct Frame {
  Color clear{30, 30, 40, 255};
  std::vector<DrawItem> items;
  bool operator==(const Frame&) const = default;
};

struct InputEvent {
  // After Key, what the device's system says of the app as a whole (phones and tablets, and a
  // desktop window that is minimised and brought back): it is about to go, or has gone, into
  // the background (not seen; the system may stop it there without a word), is coming back,
  // is being ended, or memory runs short. A system sends "will" and "did" in turn; a front
  // end that knows only one of them sends that.
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    BackKey,
    Quit,
    Resized,
    Key,
    WillEnterBackground,
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground,
    Terminating,
    LowMemory,
  };
  Type type = Type::PointerMove;
  // Pointer position in window pixels.
  float x = 0, y = 0;
  // Key: a key of a desktop keyboard that presses a control: '0' to '9', '\b' (Backspace),
  // '\r' (Enter) or ' ' (Space).
  char key = 0;
};

class Video {
 public:
  virtual ~Video() = default;
  // Window size in pixels (the headless front end reports the canvas size).
  virtual Vec2 WindowSize() const = 0;
  // Window pixels per millimetre of the real screen; 0 when unknown (the headless front end).
  virtual float PixelsPerMm() const { return 0; }
  // Appends pending events; waits up to waitSeconds for the first one when none is pending.
  virtual void PollEvents(std::vector<InputEvent>& out, double waitSeconds) = 0;
  virtual void Present(const Frame& frame) = 0;
  // Renders the frame at the canvas reference size into a PNG file; false on failure.
  virtual bool SavePng(const Frame& frame, const std::string& path) = 0;
};

// Mono 16-bit samples at kSampleRate.
inline constexpr int kSampleRate = 22050;
// The desktop mixer's buffer, in samples: 512 (23 ms) lets a sound asked for in one frame
// leave the mixer before the next frame is over (a keyed digit is heard at once); 1024 took
// up to 46 ms, nearly three frames (bench/voice/voice_latency.cpp).
inline constexpr int kMixerBufferSamples = 512;
struct ClipData {
  std::string name;
  std::vector<std::int16_t> samples;
};

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void LoadClip(const ClipData& clip) = 0;
  // A source is a numbered voice. Play restarts it with the clip; loop repeats until Stop.
  virtual void Play(int source, const std::string& clip, float volume, bool loop) = 0;
  // One-shot clips on a source overlap each other; Stop on the source cuts them all.
  virtual void PlayOneShot(int source, const std::string& clip, float volume) = 0;
  virtual void Stop(int source) = 0;
  virtual void SetVolume(int source, float volume) = 0;
  // False when nothing is heard (no device, headless): the clips need not be made at all.
  virtual bool Audible() const { return true; }

  // The voice: one channel of encoded clips (Ogg Opus or Vorbis) from a language's voice bank.
  // PlayVoice cuts whatever the voice was saying and says the clips one after another; the
  // music ducks under it. A clip is decoded the first time it is played and kept by its key.
  // The bytes stay valid while the bank that holds them lives. Front ends with no voice keep
  // these defaults and say nothing.
  struct VoiceClip {
    std::string key;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
  };
  virtual void PlayVoice(const std::vector<VoiceClip>& /*clips*/, float /*volume*/) {}
  virtual void StopVoice() {}

  // While the app is in the background nothing may be heard: every channel, the voice's too,
  // holds where it is and goes on from there when the app comes back.
  virtual void SetSuspended(bool /*suspended*/) {}
};

}  // namespace engine::backend
