#include <algorithm>

#include "engine/backend/web/frame_painter.h"
#include "engine/backend/web/web_front_end.h"

// In js/page_events.js.
extern "C" {
void ttPageAttach();
void ttPageSize(float* out);
int ttTakeEvents(float* out, int max);
int ttSaveScreenshot(const char* path);
}

namespace engine::backend::web {
namespace {

constexpr int kEventBatch = 64;

// The page's canvas. Sizes and pointer positions are in CSS pixels, as the page lays itself
// out; the picture is painted at the device pixel ratio.
class CanvasVideo final : public Video {
 public:
  CanvasVideo() {
    ttPageAttach();
    current_ = this;
  }
  ~CanvasVideo() override {
    if (current_ == this) current_ = nullptr;
  }

  static CanvasVideo* Current() { return current_; }

  // The next picture is painted whatever it shows, with text measured afresh.
  void Forget() {
    painter_.Forget();
    painted_ = false;
  }

  Vec2 WindowSize() const override {
    float size[4] = {};
    ttPageSize(size);
    return Vec2{size[0], size[1]};
  }

  // Pointer positions come in CSS pixels, which phones and tablets make about a
  // density-independent pixel: 1/160 inch.
  float PixelsPerMm() const override { return 160.0f / 25.4f; }

  // The page's loop calls the game once per animation frame, so there is never anything to
  // wait for here: the events that came in since the last frame are all there is.
  void PollEvents(std::vector<InputEvent>& out, double) override {
    float batch[kEventBatch * 3];
    int n = 0;
    while ((n = ttTakeEvents(batch, kEventBatch)) > 0) {
      for (int i = 0; i < n; ++i) {
        InputEvent e;
        const int type = static_cast<int>(batch[i * 3]);
        if (type < 0 || type > static_cast<int>(InputEvent::Type::LowMemory)) continue;
        e.type = static_cast<InputEvent::Type>(type);
        if (e.type == InputEvent::Type::Key) {
          // A keypad key: the page sends its character code in place of a position.
          e.key = static_cast<char>(batch[i * 3 + 1]);
        } else {
          e.x = batch[i * 3 + 1];
          e.y = batch[i * 3 + 2];
        }
        out.push_back(e);
      }
      if (n < kEventBatch) break;
    }
  }

  // The game also presents while a timed step is near, picture changed or not; an unchanged
  // picture on an unchanged canvas is not painted again, so a still screen costs no drawing.
  void Present(const Frame& frame) override {
    float size[4] = {};
    ttPageSize(size);
    const int w = static_cast<int>(size[2]), h = static_cast<int>(size[3]);
    if (painted_ && w == paintedW_ && h == paintedH_ && frame == last_) return;
    painter_.Paint(frame, w, h, false);
    last_ = frame;
    paintedW_ = w;
    paintedH_ = h;
    painted_ = true;
  }

  bool SavePng(const Frame& frame, const std::string& path) override {
    painter_.Paint(frame, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight), true);
    return ttSaveScreenshot(path.c_str()) != 0;
  }

 private:
  static inline CanvasVideo* current_ = nullptr;
  FramePainter painter_;
  Frame last_;
  int paintedW_ = 0, paintedH_ = 0;
  bool painted_ = false;
};

}  // namespace

std::unique_ptr<Video> MakeCanvasVideo() {
  return std::make_unique<CanvasVideo>();
}

void ForgetTextMeasures() {
  if (CanvasVideo* video = CanvasVideo::Current()) video->Forget();
}

}  // namespace engine::backend::web
