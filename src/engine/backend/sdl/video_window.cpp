#include "engine/backend/sdl/video_window.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/pointer_events.h"
#include "engine/backend/sdl/renderer.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_init.h"

namespace engine::backend::sdl {
namespace {

// Without vsync a busy animation would spin a core; this caps it near 60 frames a second.
constexpr Uint32 kMinFrameMs = 16;

// Quits the video subsystem after everything made with it is gone (declared first).
struct VideoSubsystem {
  ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

bool Requested(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && SDL_strcasecmp(asked, driver) == 0;
}

UniqueRenderer MakeRenderer(SDL_Window* window) {
  // SDL_CreateRenderer honours SDL_RENDER_DRIVER itself; these are fallbacks when it fails.
  const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                             SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_SOFTWARE, 0};
  for (Uint32 flags : attempts) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
      return UniqueRenderer(renderer);
    }
  }
  return nullptr;
}

class WindowVideo final : public Video {
 public:
  WindowVideo(UniqueWindow window, UniqueRenderer renderer)
      : window_(std::move(window)),
        renderer_(std::move(renderer)),
        frameRenderer_(std::make_unique<FrameRenderer>(renderer_.get())) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
      vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
  }

  Vec2 WindowSize() const override {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  float PixelsPerMm() const override {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0)
      return 0;
    // The DPI counts the display's pixels; events count the window's, which a high-density
    // display packs several of its pixels into.
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    const float density = w > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    return dpi / density / 25.4f;
  }

  void PollEvents(std::vector<InputEvent>& out, double waitSeconds) override {
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
      Handle(event, out);
      any = true;
    }
    if (any || waitSeconds <= 0) return;
    // Nothing is happening: sleep in SDL until something does, instead of spinning.
    const int ms = std::max(1, static_cast<int>(std::ceil(waitSeconds * 1000)));
    if (SDL_WaitEventTimeout(&event, ms)) {
      Handle(event, out);
      while (SDL_PollEvent(&event)) Handle(event, out);
    }
  }

  void Present(const Frame& frame) override {
    Show(frame);
    if (!hasLast_ || !(last_ == frame)) last_ = frame;
    hasLast_ = true;
  }

  bool SavePng(const Frame& frame, const std::string& path) override {
    if (!offscreen_) {
      offscreen_ =
          OffscreenTarget::Create(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
    }
    return offscreen_ && offscreen_->SavePng(frame, path);
  }

 private:
  void Show(const Frame& frame) {
    frameRenderer_->Draw(frame);
    if (!vsync_) {
      const Uint32 since = SDL_GetTicks() - lastPresentMs_;
      if (since < kMinFrameMs) SDL_Delay(kMinFrameMs - since);
    }
    SDL_RenderPresent(renderer_.get());
    lastPresentMs_ = SDL_GetTicks();
  }

  void Handle(const SDL_Event& event, std::vector<InputEvent>& out) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (pointer_.Translate(event, w, h, out)) return;
    // The window system lost the picture or the textures; draw the last frame again, since
    // the engine draws only when something changes.
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
      frameRenderer_->DropTextures();
      if (hasLast_) Show(last_);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED &&
               hasLast_) {
      Show(last_);
    }
  }

  VideoSubsystem subsystem_;
  UniqueWindow window_;
  UniqueRenderer renderer_;
  std::unique_ptr<FrameRenderer> frameRenderer_;
  std::unique_ptr<OffscreenTarget> offscreen_;
  PointerEvents pointer_;
  Frame last_;
  bool hasLast_ = false;
  bool vsync_ = false;
  Uint32 lastPresentMs_ = 0;
};

}  // namespace

std::unique_ptr<Video> MakeWindowVideo(const WindowOptions& options) {
  if (!InitSubsystem(SDL_INIT_VIDEO)) {
    std::fprintf(stderr, "tinytill: no display for a window (%s)\n", SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy") && !Requested(name.c_str())) {
    std::fprintf(stderr, "tinytill: no display for a window (only the %s video driver)\n",
                 name.c_str());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  UniqueWindow window(SDL_CreateWindow("Tiny Till", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags));
  UniqueRenderer renderer = window ? MakeRenderer(window.get()) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "tinytill: could not open the window (%s)\n", SDL_GetError());
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window.get(), 320, 180);
  EnsureTtf();
  return std::make_unique<WindowVideo>(std::move(window), std::move(renderer));
}

}  // namespace engine::backend::sdl
