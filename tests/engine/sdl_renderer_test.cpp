// The SDL front end's drawing, checked on real pixels: frames are drawn offscreen (no window,
// no video driver), saved as PNG and read back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/video_offscreen.h"
#include "services_temp_dir.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::backend::DrawItem;
using engine::backend::Frame;
namespace sdl = engine::backend::sdl;

constexpr Color kBackground{250, 240, 220, 255};

DrawItem Shape(Rect rect, Color color) {
  DrawItem item;
  item.kind = DrawItem::Kind::Shape;
  item.rect = rect;
  item.color = color;
  return item;
}

// Pixels of a drawn image, whatever format it was loaded in (the image stays the caller's).
class Pixels {
 public:
  explicit Pixels(SDL_Surface* surface)
      : surface_(surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)
                         : nullptr) {}
  ~Pixels() { SDL_FreeSurface(surface_); }
  bool Ok() const { return surface_ != nullptr; }
  int W() const { return surface_->w; }
  int H() const { return surface_->h; }
  Color At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    Color c;
    SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  int Count(Rect r, const std::function<bool(Color)>& test) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) n += test(At(x, y));
    }
    return n;
  }

 private:
  SDL_Surface* surface_;
};

bool Near(Color a, Color b) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) < 12 && d(a.g, b.g) < 12 && d(a.b, b.b) < 12;
}

::testing::AssertionResult IsColour(Color got, Color want) {
  if (Near(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got rgb(" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want rgb("
         << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

class SdlRendererTest : public ::testing::Test {
 protected:
  // Draws through the headless front end's screenshot path and loads the PNG back.
  sdl::UniqueSurface Draw(const Frame& frame) {
    auto video = sdl::MakeOffscreenVideo();
    if (!video) return nullptr;
    const std::string path = dir_.File("frame.png");
    if (!video->SavePng(frame, path)) return nullptr;
    return sdl::UniqueSurface(IMG_Load(path.c_str()));
  }

  engine_test::TempDir dir_;
};

TEST_F(SdlRendererTest, ShapesFillClipAndTurn) {
  const Color red{220, 30, 30, 255}, blue{30, 60, 220, 255}, green{40, 180, 60, 255};
  Frame frame;
  frame.clear = kBackground;
  auto rounded = Shape({100, 100, 200, 100}, red);
  rounded.radius = 30;
  frame.items.push_back(rounded);
  // A fill amount of one half: only the left half of the bar shows.
  auto half = Shape({400, 100, 200, 100}, blue);
  half.clipped = true;
  half.clip = {400, 100, 100, 100};
  frame.items.push_back(half);
  // A wide bar turned a quarter turn stands tall about the same centre (850, 330).
  auto turned = Shape({700, 300, 300, 60}, green);
  turned.angle = 90;
  frame.items.push_back(turned);

  Pixels px(Draw(frame).get());
  ASSERT_TRUE(px.Ok()) << IMG_GetError();
  ASSERT_EQ(px.W(), 1280);
  ASSERT_EQ(px.H(), 720);
  EXPECT_TRUE(IsColour(px.At(200, 150), red));
  EXPECT_TRUE(IsColour(px.At(102, 102), kBackground)) << "rounded corner left open";
  EXPECT_TRUE(IsColour(px.At(450, 150), blue));
  EXPECT_TRUE(IsColour(px.At(550, 150), kBackground)) << "clipped half drawn";
  EXPECT_TRUE(IsColour(px.At(850, 330 - 120), green));
  EXPECT_TRUE(IsColour(px.At(850, 330 + 120), green));
  EXPECT_TRUE(IsColour(px.At(850 - 120, 330), kBackground)) << "bar not turned";
}

TEST_F(SdlRendererTest, SeeThroughShapesBlendEachPixelOnce) {
  // Upright shapes are drawn as many rectangles; one drawn twice would show as a darker seam.
  Frame frame;
  frame.clear = kBackground;
  DrawItem panel = Shape({100, 100, 300, 200}, {0, 0, 200, 128});
  panel.radius = 40;
  panel.borderWidth = 6;
  panel.border = {200, 0, 0, 128};
  frame.items.push_back(panel);
  auto surface = Draw(frame);
  ASSERT_TRUE(surface);
  Pixels px(surface.get());
  const Color fill = px.At(250, 200), border = px.At(250, 102);
  EXPECT_TRUE(IsColour(fill, {125, 120, 210, 255}));
  EXPECT_TRUE(IsColour(border, {225, 120, 110, 255}));
  auto same = [](Color want) {
    return [want](Color c) { return c.r == want.r && c.g == want.g && c.b == want.b; };
  };
  // The inside away from the arcs, and the straight border bands, are each one colour.
  EXPECT_EQ(px.Count({146, 146, 208, 108}, same(fill)), 208 * 108);
  EXPECT_EQ(px.Count({140, 100, 220, 6}, same(border)), 220 * 6);
  EXPECT_EQ(px.Count({100, 140, 6, 120}, same(border)), 6 * 120);
  EXPECT_TRUE(IsColour(px.At(101, 101), kBackground)) << "rounded corner left open";
}

TEST_F(SdlRendererTest, GlyphAndTextDrawInsideTheirRects) {
  Frame frame;
  frame.clear = kBackground;
  DrawItem apple;
  apple.kind = DrawItem::Kind::Glyph;
  apple.rect = {100, 400, 120, 120};
  apple.text = "🍎";
  frame.items.push_back(apple);
  DrawItem hi;
  hi.kind = DrawItem::Kind::Text;
  hi.rect = {400, 400, 200, 80};
  hi.text = "Hi";
  hi.fontSize = 48;
  hi.color = {20, 20, 20, 255};
  frame.items.push_back(hi);
  // Turned counter-clockwise about its centre (900, 640): the line's right end rises.
  DrawItem turned = hi;
  turned.rect = {700, 600, 400, 80};
  turned.text = "MMMMMMMM";
  turned.angle = 30;
  frame.items.push_back(turned);

  Pixels px(Draw(frame).get());
  ASSERT_TRUE(px.Ok()) << IMG_GetError();
  const auto notBackground = [](Color c) { return !Near(c, kBackground); };
  const auto appleRed = [](Color c) { return c.r > 150 && c.g < 90 && c.b < 90; };
  const auto dark = [](Color c) { return c.r < 80 && c.g < 80 && c.b < 80; };
  // The emoji is drawn in colour, filling a good part of its square, and nothing spills out.
  EXPECT_GT(px.Count(apple.rect, notBackground), 120 * 120 / 4);
  EXPECT_GT(px.Count(apple.rect, appleRed), 120 * 120 / 10);
  EXPECT_EQ(px.Count({100, 530, 120, 40}, notBackground), 0);
  EXPECT_GT(px.Count(hi.rect, dark), 200);
  EXPECT_EQ(px.Count({400, 300, 200, 100}, dark), 0);
  EXPECT_GT(px.Count({1000, 530, 100, 70}, dark), 100);
  EXPECT_EQ(px.Count({1000, 680, 100, 40}, dark), 0);
}

TEST(SdlLetterbox, SquareOutputShowsCanvasInABandWithBlackBars) {
  Frame frame;
  frame.clear = kBackground;
  // Drawn past the canvas edge: the bars must stay black regardless.
  frame.items.push_back(Shape({-100, -100, 300, 300}, {220, 30, 30, 255}));
  sdl::UniqueSurface surface = sdl::RenderFrameToSurface(frame, 1000, 1000);
  Pixels px(surface.get());
  ASSERT_TRUE(px.Ok());
  const Color black{0, 0, 0, 255};
  // Scale 1000/1280: the canvas is 1000x562.5, centred, rows 219 to 780.
  EXPECT_TRUE(IsColour(px.At(500, 218), black));
  EXPECT_TRUE(IsColour(px.At(500, 219), kBackground));
  EXPECT_TRUE(IsColour(px.At(500, 780), kBackground));
  EXPECT_TRUE(IsColour(px.At(500, 781), black));
  EXPECT_TRUE(IsColour(px.At(50, 180), black)) << "shape drawn into the bar";
  EXPECT_TRUE(IsColour(px.At(50, 250), {220, 30, 30, 255}));
}

// A text from outside (a consent text of one 5000-letter word, 300 emoji) once ran off its card
// and off both sides of the screen. Broken to the width and, when it must fit, drawn smaller
// until its lines fit the height: no ink outside its rectangle.
TEST_F(SdlRendererTest, ATextThatMustFitStaysInsideItsRectangle) {
  const Rect box{200, 200, 880, 310};
  for (const std::string& text : {std::string(5000, 'A'), std::string(400, 'W'), [] {
                                    std::string party;
                                    for (int i = 0; i < 300; ++i) party += "🎉";
                                    return party;
                                  }()}) {
    SCOPED_TRACE(text.substr(0, 8));
    Frame frame;
    frame.clear = kBackground;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.rect = box;
    item.text = text;
    item.fontSize = 30;
    item.color = {20, 20, 20, 255};
    item.fitHeight = true;
    frame.items.push_back(item);
    auto surface = Draw(frame);
    ASSERT_TRUE(surface);
    Pixels px(surface.get());
    auto ink = [](Color c) { return !Near(c, kBackground); };
    EXPECT_GT(px.Count(box, ink), 1000) << "the text is drawn";
    EXPECT_EQ(px.Count({0, 0, 1280, box.y}, ink), 0) << "above";
    EXPECT_EQ(px.Count({0, box.y + box.h, 1280, 720 - box.y - box.h}, ink), 0) << "below";
    EXPECT_EQ(px.Count({0, 0, box.x, 720}, ink), 0) << "left";
    EXPECT_EQ(px.Count({box.x + box.w, 0, 1280 - box.x - box.w, 720}, ink), 0) << "right";
  }
}

}  // namespace
