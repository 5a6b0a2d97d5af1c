#include "engine/backend/sdl/video_offscreen.h"

#include "engine/backend/sdl/offscreen_target.h"

namespace engine::backend::sdl {
namespace {

// Nothing is drawn headless but screenshots, so the drawing surface, renderer and fonts are
// made for the first one: most headless runs never take any and start that much sooner.
class OffscreenVideo final : public Video {
 public:
  Vec2 WindowSize() const override { return {kCanvasWidth, kCanvasHeight}; }
  void PollEvents(std::vector<InputEvent>&, double) override {}
  void Present(const Frame&) override {}
  bool SavePng(const Frame& frame, const std::string& path) override {
    if (!target_) {
      target_ =
          OffscreenTarget::Create(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
    }
    return target_ && target_->SavePng(frame, path);
  }

 private:
  std::unique_ptr<OffscreenTarget> target_;
};

}  // namespace

std::unique_ptr<Video> MakeOffscreenVideo() {
  return std::make_unique<OffscreenVideo>();
}

}  // namespace engine::backend::sdl
