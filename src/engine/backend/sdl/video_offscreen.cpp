#include "engine/backend/sdl/video_offscreen.h"

#include "engine/backend/sdl/offscreen_target.h"

namespace engine::backend::sdl {
namespace {

class OffscreenVideo final : public Video {
 public:
  explicit OffscreenVideo(std::unique_ptr<OffscreenTarget> target) : target_(std::move(target)) {}
  Vec2 WindowSize() const override { return {kCanvasWidth, kCanvasHeight}; }
  void PollEvents(std::vector<InputEvent>&, double) override {}
  void Present(const Frame&) override {}
  bool SavePng(const Frame& frame, const std::string& path) override {
    return target_->SavePng(frame, path);
  }

 private:
  std::unique_ptr<OffscreenTarget> target_;
};

}  // namespace

std::unique_ptr<Video> MakeOffscreenVideo() {
  auto target =
      OffscreenTarget::Create(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
  if (!target) return nullptr;
  return std::make_unique<OffscreenVideo>(std::move(target));
}

}  // namespace engine::backend::sdl
