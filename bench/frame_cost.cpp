// frame_cost: what one frame of a game screen costs in the game's own window. A script
// (bench/screens/*.tts) brings the game to the screen at full speed; then, after a few frames to
// fill the texture caches, the next N frames are each stepped and presented exactly as the
// window does it (GameHost::Frame, GameHost::Present) and measured.
//
//   frame_cost SCRIPT [--frames N] [--warmup N] [--layout FILE] [--save FILE] [--keep-save]
//
// Prints one line: frames, cpu_us and wall_us per frame, the main thread's CPU in the scene's
// step and in drawing and presenting, peak memory, and the mean count of shapes, texts and
// glyphs in the draw list. --layout writes the primitives of every frame drawn, warm-up
// frames first, for bare_frame to draw the same pictures in the same order (writing them is
// not measured); with --frames 0 nothing is measured and --layout gets the frame the script
// ended on (after an empty script, the game's very first frame). --keep-save starts
// from the save file as it is instead of a new one. Needs a display (Xvfb) or
// SDL_VIDEODRIVER=dummy.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/desktop_front_end.h"
#include "app/game_host.h"
#include "app/script/frame_driver.h"
#include "app/script/script_runner.h"
#include "engine/backend/silent_audio.h"
#include "layout_file.h"
#include "measure.h"

namespace {

using engine::backend::DrawItem;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr std::uint64_t kSeed = 7;

// Reaching the screen is not measured: frames are stepped and never drawn.
class FastDriver final : public app::script::FrameDriver {
 public:
  explicit FastDriver(app::GameHost& host) : host_(host) {}
  engine::Scene& scene() override { return host_.scene(); }
  bool Step(const std::vector<engine::backend::InputEvent>& events) override {
    host_.Frame(kFrameSeconds, events);
    return true;
  }
  bool SaveScreenshot(const std::string& path) override { return host_.SaveScreenshot(path); }

 private:
  app::GameHost& host_;
};

bench::LayoutItem ToLayout(const DrawItem& d) {
  bench::LayoutItem item;
  item.kind = d.kind == DrawItem::Kind::Shape ? 'S' : d.kind == DrawItem::Kind::Text ? 'T' : 'G';
  item.x = d.rect.x, item.y = d.rect.y, item.w = d.rect.w, item.h = d.rect.h;
  item.radius = d.radius, item.borderWidth = d.borderWidth;
  item.r = d.color.r, item.g = d.color.g, item.b = d.color.b, item.a = d.color.a;
  item.br = d.border.r, item.bg = d.border.g, item.bb = d.border.b, item.ba = d.border.a;
  item.angle = d.angle, item.mirror = d.mirror ? 1 : 0;
  if (d.clipped) item.cx = d.clip.x, item.cy = d.clip.y, item.cw = d.clip.w, item.ch = d.clip.h;
  item.fontSize = d.fontSize, item.bold = d.bold ? 1 : 0;
  item.text = d.text;
  return item;
}

struct Args {
  std::string script;
  std::string layout;
  std::string save = "/tmp/tinytill-frame-cost.db";
  int frames = 300;
  int warmup = 2;
  bool keepSave = false;
};

bool Parse(int argc, char** argv, Args& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0) {
      args.script = arg;
      continue;
    }
    if (arg == "--keep-save") {
      args.keepSave = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--frames") {
      args.frames = std::atoi(value);
    } else if (arg == "--warmup") {
      args.warmup = std::atoi(value);
    } else if (arg == "--layout") {
      args.layout = value;
    } else if (arg == "--save") {
      args.save = value;
    } else {
      return false;
    }
  }
  return !args.script.empty() && args.frames >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!Parse(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: frame_cost SCRIPT [--frames N] [--warmup N] [--layout FILE] "
                 "[--save FILE] [--keep-save]\n");
    return 2;
  }
  app::AppOptions options;
  options.offline = true;
  options.savePath = args.save;
  options.freshSave = !args.keepSave;
  // The game's own window and save file, as a player's run has them.
  app::FrontEnd frontEnd = app::MakeWindowFrontEnd(options);
  if (!frontEnd.video) return 1;
  // No sound: the bare program plays none, and a mixer thread would blur the comparison.
  frontEnd.audio = engine::backend::MakeSilentAudio();
  app::GameHost host(options, std::move(frontEnd), kSeed);
  FastDriver driver(host);
  if (app::script::RunScriptFile(args.script, driver, false) != app::script::kScriptPassed)
    return 1;
  if (args.frames == 0) {
    std::vector<bench::LayoutItem> layout;
    for (const DrawItem& item : host.scene().LastDrawList().items) layout.push_back(ToLayout(item));
    return args.layout.empty() || bench::WriteLayout(args.layout, layout) ? 0 : 1;
  }

  std::unique_ptr<bench::LayoutWriter> writer;
  if (!args.layout.empty()) writer = std::make_unique<bench::LayoutWriter>(args.layout);
  std::vector<bench::LayoutItem> layout;
  const auto record = [&] {
    if (!writer) return;
    layout.clear();
    for (const DrawItem& item : host.scene().LastDrawList().items) layout.push_back(ToLayout(item));
    writer->Frame(layout);
  };
  for (int i = 0; i < args.warmup; ++i) {
    host.Frame(kFrameSeconds, {});
    host.Present();
    record();
  }
  long long shapes = 0, texts = 0, glyphs = 0;
  bench::FrameMeter meter;
  meter.Begin();
  for (int i = 0; i < args.frames; ++i) {
    meter.TimePart(0, [&] { host.Frame(kFrameSeconds, {}); });
    meter.TimePart(1, [&] { host.Present(); });
    meter.Exclude([&] {
      for (const DrawItem& item : host.scene().LastDrawList().items) {
        shapes += item.kind == DrawItem::Kind::Shape;
        texts += item.kind == DrawItem::Kind::Text;
        glyphs += item.kind == DrawItem::Kind::Glyph;
      }
      record();
    });
  }
  meter.End(args.frames);
  meter.Print("step", "draw");
  std::printf(" shapes=%.0f texts=%.0f glyphs=%.0f\n", static_cast<double>(shapes) / args.frames,
              static_cast<double>(texts) / args.frames, static_cast<double>(glyphs) / args.frames);
  if (writer && !writer->Good()) {
    std::fprintf(stderr, "frame_cost: cannot write %s\n", args.layout.c_str());
    return 1;
  }
  return 0;
}
