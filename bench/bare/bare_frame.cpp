// bare_frame: the least an SDL2 program must do to show what the game shows, as the yardstick
// for the game's start-up, frame cost and memory. It opens the window the game opens (1280x720,
// resizable, the same renderer flags and hints), finds the game's three fonts through fontconfig
// and draws, with none of the game's code:
//   bare_frame                              one frame (a shape, a text, a bold text, an emoji),
//                                           then exits: the start-up yardstick
//   bare_frame --layout FILE --frames N     a game screen's frames (bench/layout_file.h): the
//                                           first --warmup of them unmeasured, then N frames
//                                           in the order the game drew them (over again when
//                                           N is more than the file holds), then one line of
//                                           figures
//   bare_frame --shapes N --texts M --emoji K --frames F
//                                           a grid of that many primitives, F frames
// Texts and emoji are rendered once and kept as textures, as any program would.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "layout_file.h"
#include "measure.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kEmojiSize = 109;     // Noto Color Emoji's one bitmap size
constexpr Uint32 kMinFrameMs = 16;  // the same 60 fps cap the game keeps without vsync
constexpr float kPi = 3.14159265f;

struct Options {
  std::string layout;
  int shapes = -1, texts = 0, emoji = 0;
  int frames = 0;
  int warmup = 2;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--layout") {
      o.layout = value;
    } else if (arg == "--shapes") {
      o.shapes = std::atoi(value);
    } else if (arg == "--texts") {
      o.texts = std::atoi(value);
    } else if (arg == "--emoji") {
      o.emoji = std::atoi(value);
    } else if (arg == "--frames") {
      o.frames = std::atoi(value);
    } else if (arg == "--warmup") {
      o.warmup = std::atoi(value);
    } else {
      return false;
    }
  }
  return true;
}

std::string FontFile(const char* pattern, int& index) {
  FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  FcConfigSubstitute(nullptr, asked, FcMatchPattern);
  FcDefaultSubstitute(asked);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, asked, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (found && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
  }
  if (found) FcPatternDestroy(found);
  FcPatternDestroy(asked);
  return file;
}

class Fonts {
 public:
  Fonts() {
    FcInit();
    regular_ = FontFile("DejaVu Sans", regularIndex_);
    bold_ = FontFile("DejaVu Sans:bold", boldIndex_);
    const std::string emoji = FontFile("Noto Color Emoji", emojiIndex_);
    emoji_ = TTF_OpenFontIndex(emoji.c_str(), kEmojiSize, emojiIndex_);
  }
  ~Fonts() {
    for (Face& face : faces_) {
      if (face.font) TTF_CloseFont(face.font);
    }
    if (emoji_) TTF_CloseFont(emoji_);
  }
  // One face per weight, set to the size asked for: the least memory for any number of sizes.
  TTF_Font* Text(int size, bool bold) {
    Face& face = faces_[bold ? 1 : 0];
    if (!face.font) {
      face.font = bold ? TTF_OpenFontIndex(bold_.c_str(), size, boldIndex_)
                       : TTF_OpenFontIndex(regular_.c_str(), size, regularIndex_);
      face.size = size;
    } else if (face.size != size && TTF_SetFontSize(face.font, size) == 0) {
      face.size = size;
    }
    return face.font && face.size == size ? face.font : nullptr;
  }
  TTF_Font* Emoji() const { return emoji_; }

 private:
  std::string regular_, bold_;
  int regularIndex_ = 0, boldIndex_ = 0, emojiIndex_ = 0;
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  Face faces_[2];  // regular, bold
  TTF_Font* emoji_ = nullptr;
};

struct Texture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

class Painter {
 public:
  Painter(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
      vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  ~Painter() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
  }

  void Draw(const bench::LayoutFrames& layout, std::size_t frame) {
    SDL_SetRenderDrawColor(renderer_, 30, 30, 40, 255);
    SDL_RenderClear(renderer_);
    for (std::uint32_t index : layout.frames[frame]) {
      const bench::LayoutItem& item = layout.items[index];
      // A fill amount shows part of a picture: the renderer's clip, set only when it changes.
      const bool clipped = item.cw >= 0;
      if (clipped) {
        const int x0 = static_cast<int>(std::lround(item.cx));
        const int y0 = static_cast<int>(std::lround(item.cy));
        const SDL_Rect clip{x0, y0, static_cast<int>(std::lround(item.cx + item.cw)) - x0,
                            static_cast<int>(std::lround(item.cy + item.ch)) - y0};
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &clip);
      } else if (clipped_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
      clipped_ = clipped;
      if (item.kind == 'S') {
        Shape(item);
      } else {
        item.kind == 'T' ? Text(item) : Glyph(item);
      }
    }
    if (clipped_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
  }

  void Present() {
    if (!vsync_) {
      const Uint32 since = SDL_GetTicks() - lastPresent_;
      if (since < kMinFrameMs) SDL_Delay(kMinFrameMs - since);
    }
    SDL_RenderPresent(renderer_);
    lastPresent_ = SDL_GetTicks();
  }

 private:
  // Corner arcs clockwise from the top-right, in pixels, turned by angle about the centre;
  // as many segments a corner as the game cuts (a big circle looks round, a small one is cheap).
  static void Outline(float cx, float cy, float hw, float hh, float radius, float angle,
                      std::vector<SDL_FPoint>& out) {
    out.clear();
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    const int segments =
        radius < 0.5f ? 0
                      : std::clamp(static_cast<int>(std::ceil(std::sqrt(radius) * 1.6f)), 2, 24);
    const float turn = -angle * kPi / 180.0f, c = std::cos(turn), sn = std::sin(turn);
    const float ox[4] = {hw - radius, hw - radius, -hw + radius, -hw + radius};
    const float oy[4] = {-hh + radius, hh - radius, hh - radius, -hh + radius};
    for (int corner = 0; corner < 4; ++corner) {
      const float start = -kPi / 2 + corner * (kPi / 2);
      for (int i = 0; i <= segments; ++i) {
        const float a = segments == 0 ? start : start + (kPi / 2) * i / segments;
        const float lx = ox[corner] + radius * std::cos(a), ly = oy[corner] + radius * std::sin(a);
        out.push_back({cx + lx * c - ly * sn, cy + lx * sn + ly * c});
      }
    }
  }

  // A turned shape has no rows: triangles, one SDL_RenderGeometry call.
  void TurnedShape(const bench::LayoutItem& s, SDL_Color fill, SDL_Color border, bool bordered) {
    const float cx = s.x + s.w / 2, cy = s.y + s.h / 2, hw = s.w / 2, hh = s.h / 2;
    vertices_.clear();
    indices_.clear();
    auto fan = [&](const std::vector<SDL_FPoint>& outline, SDL_Color c) {
      const int base = static_cast<int>(vertices_.size());
      vertices_.push_back({{cx, cy}, c, {0, 0}});
      for (SDL_FPoint p : outline) vertices_.push_back({p, c, {0, 0}});
      const int n = static_cast<int>(outline.size());
      for (int i = 0; i < n; ++i)
        indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
    };
    Outline(cx, cy, hw, hh, s.radius, s.angle, outer_);
    if (!bordered || hw <= s.borderWidth || hh <= s.borderWidth) {
      fan(outer_, bordered ? border : fill);
    } else {
      const float r = std::clamp(s.radius, 0.0f, std::min(hw, hh));
      Outline(cx, cy, hw - s.borderWidth, hh - s.borderWidth, std::max(0.0f, r - s.borderWidth),
              s.angle, inner_);
      const int base = static_cast<int>(vertices_.size());
      const int n = static_cast<int>(std::min(outer_.size(), inner_.size()));
      for (int i = 0; i < n; ++i) {
        vertices_.push_back({outer_[i], border, {0, 0}});
        vertices_.push_back({inner_[i], border, {0, 0}});
      }
      for (int i = 0; i < n; ++i) {
        const int o0 = base + 2 * i, o1 = base + 2 * ((i + 1) % n);
        indices_.insert(indices_.end(), {o0, o1, o0 + 1, o0 + 1, o1, o1 + 1});
      }
      if (fill.a > 0) fan(inner_, fill);
    }
    const bool opaque = (fill.a == 255 || fill.a == 0) && (!bordered || border.a == 255);
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  }

  // One pixel row of a rounded box: the pixels whose centres lie inside, as [left, right).
  static void Row(const SDL_Rect& box, float radius, int y, int& left, int& right) {
    const float centre = y + 0.5f;
    float dy = 0;
    if (centre < box.y + radius) dy = box.y + radius - centre;
    if (centre > box.y + box.h - radius) dy = centre - (box.y + box.h - radius);
    const float inset = dy > 0 ? radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy)) : 0;
    left = static_cast<int>(std::ceil(box.x + inset - 0.5f));
    right = static_cast<int>(std::ceil(box.x + box.w - inset - 0.5f));
  }

  // Adds rows [y, y + h) to a list, growing the previous rectangle when it is the same span.
  static void Add(std::vector<SDL_Rect>& list, int& last, int left, int right, int y, int h) {
    if (right <= left) {
      last = -1;
      return;
    }
    if (last >= 0 && list[last].x == left && list[last].w == right - left &&
        list[last].y + list[last].h == y) {
      list[last].h += h;
      return;
    }
    last = static_cast<int>(list.size());
    list.push_back({left, y, right - left, h});
  }

  void Fill(const std::vector<SDL_Rect>& rects, SDL_Color c) {
    if (rects.empty() || c.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size()));
  }

  // A rounded shape as whole-pixel rows of plain fills, the cheapest thing SDL draws: the
  // straight middle is one rectangle, each corner row one more; a see-through colour is blended
  // once per pixel since no two rectangles overlap.
  void Shape(const bench::LayoutItem& s) {
    const SDL_Color fill{Uint8(s.r), Uint8(s.g), Uint8(s.b), Uint8(s.a)};
    const SDL_Color border{Uint8(s.br), Uint8(s.bg), Uint8(s.bb), Uint8(s.ba)};
    const int x0 = static_cast<int>(std::lround(s.x)), y0 = static_cast<int>(std::lround(s.y));
    const SDL_Rect box{x0, y0, static_cast<int>(std::lround(s.x + s.w)) - x0,
                       static_cast<int>(std::lround(s.y + s.h)) - y0};
    const int b = s.borderWidth > 0 && s.ba > 0
                      ? std::max(1, static_cast<int>(std::lround(s.borderWidth)))
                      : 0;
    if (box.w <= 0 || box.h <= 0 || (b == 0 && s.a == 0)) return;
    if (s.angle != 0) {
      TurnedShape(s, fill, border, b > 0);
      return;
    }
    const float radius = std::clamp(s.radius, 0.0f, std::min(box.w, box.h) / 2.0f);
    if (b == 0 && radius < 0.5f) {
      Fill({box}, fill);
      return;
    }
    const SDL_Rect inner{box.x + b, box.y + b, box.w - 2 * b, box.h - 2 * b};
    const bool hasInner = b > 0 && inner.w > 0 && inner.h > 0;
    const float innerRadius =
        hasInner ? std::clamp(radius - b, 0.0f, std::min(inner.w, inner.h) / 2.0f) : 0;
    int midTop = box.y + static_cast<int>(std::ceil(radius));
    int midBottom = box.y + box.h - static_cast<int>(std::ceil(radius));
    if (b > 0) {
      const int band = static_cast<int>(std::ceil(innerRadius));
      midTop = hasInner ? std::max(midTop, inner.y + band) : box.y + box.h;
      midBottom = hasInner ? std::min(midBottom, inner.y + inner.h - band) : box.y + box.h;
    }
    fills_.clear();
    borders_.clear();
    int lastFill = -1, lastLeft = -1, lastRight = -1, lastWhole = -1;
    for (int y = box.y; y < box.y + box.h;) {
      const int rows = y == midTop && midBottom > midTop ? midBottom - midTop : 1;
      int ol = 0, orr = 0, il = 0, ir = 0;
      Row(box, radius, y, ol, orr);
      if (hasInner && y >= inner.y && y < inner.y + inner.h) Row(inner, innerRadius, y, il, ir);
      if (b == 0) {
        Add(fills_, lastFill, ol, orr, y, rows);
      } else if (ir <= il) {
        Add(borders_, lastWhole, ol, orr, y, rows);
        lastLeft = lastRight = lastFill = -1;
      } else {
        lastWhole = -1;
        Add(borders_, lastLeft, ol, il, y, rows);
        Add(borders_, lastRight, ir, orr, y, rows);
        Add(fills_, lastFill, il, ir, y, rows);
      }
      y += rows;
    }
    Fill(borders_, border);
    Fill(fills_, fill);
  }

  // The font is asked for only when the text is not rendered yet, so that a cached text never
  // resizes the face.
  template <class FontFor>
  const Texture& Rendered(const std::string& key, const FontFor& fontFor, const std::string& text,
                          SDL_Color colour, int wrap) {
    auto [it, added] = textures_.try_emplace(key);
    if (!added) return it->second;
    TTF_Font* font = fontFor();
    if (!font) return it->second;
    SDL_Surface* surface = wrap >= 0
                               ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, wrap)
                               : TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (surface) {
      it->second.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      it->second.w = surface->w;
      it->second.h = surface->h;
      SDL_FreeSurface(surface);
    }
    return it->second;
  }

  void Text(const bench::LayoutItem& t) {
    const int size = std::max(1, static_cast<int>(std::lround(t.fontSize)));
    const SDL_Color colour{Uint8(t.r), Uint8(t.g), Uint8(t.b), Uint8(t.a)};
    const int wrap = std::max(0, static_cast<int>(std::lround(t.w)));
    const std::string key = "T" + t.text + '\x1f' + std::to_string(size) + (t.bold ? "b" : "r") +
                            std::to_string(wrap) + '/' + std::to_string(t.r) + ',' +
                            std::to_string(t.g) + ',' + std::to_string(t.b) + ',' +
                            std::to_string(t.a);
    const Texture& texture = Rendered(
        key, [&] { return fonts_.Text(size, t.bold); }, t.text, colour, wrap);
    if (!texture.texture) return;
    const SDL_FRect dst{t.x + (t.w - texture.w) / 2, t.y + (t.h - texture.h) / 2,
                        static_cast<float>(texture.w), static_cast<float>(texture.h)};
    Copy(texture.texture, dst, t.angle, false);
  }

  void Copy(SDL_Texture* texture, const SDL_FRect& dst, float angle, bool mirror) {
    if (angle == 0 && !mirror) {
      SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    } else {
      SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -angle, nullptr,
                        mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
  }

  void Glyph(const bench::LayoutItem& g) {
    const Texture& texture = Rendered(
        "G" + g.text, [&] { return fonts_.Emoji(); }, g.text, SDL_Color{255, 255, 255, 255}, -1);
    if (!texture.texture || texture.w <= 0 || texture.h <= 0) return;
    const float fit = std::min(g.w / texture.w, g.h / texture.h);
    const SDL_FRect dst{g.x + (g.w - texture.w * fit) / 2, g.y + (g.h - texture.h * fit) / 2,
                        texture.w * fit, texture.h * fit};
    SDL_SetTextureAlphaMod(texture.texture, Uint8(g.a));
    Copy(texture.texture, dst, g.angle, g.mirror != 0);
  }

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  bool vsync_ = false;
  bool clipped_ = false;
  Uint32 lastPresent_ = 0;
  std::vector<SDL_Rect> fills_, borders_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_FPoint> outer_, inner_;
  std::map<std::string, Texture> textures_;
};

// A shape, a text in each weight and an emoji: every font is opened and used once.
std::vector<bench::LayoutItem> FirstFrame() {
  bench::LayoutItem button;
  button.x = 490, button.y = 420, button.w = 300, button.h = 110;
  button.radius = 24, button.borderWidth = 4;
  button.r = 70, button.g = 160, button.b = 90;
  button.br = button.bg = button.bb = button.ba = 255;
  bench::LayoutItem title;
  title.kind = 'T';
  title.x = 390, title.y = 120, title.w = 500, title.h = 80;
  title.fontSize = 64, title.bold = 1, title.text = "Tiny Till";
  bench::LayoutItem label = title;
  label.y = 440, label.fontSize = 40, label.bold = 0, label.text = "Play";
  bench::LayoutItem apple;
  apple.kind = 'G';
  apple.x = 590, apple.y = 240, apple.w = 100, apple.h = 100, apple.text = "\xF0\x9F\x8D\x8E";
  return {button, title, label, apple};
}

std::vector<bench::LayoutItem> Grid(int shapes, int texts, int emoji) {
  static const char* const kFood[] = {"\xF0\x9F\x8D\x8E", "\xF0\x9F\x8D\x8C", "\xF0\x9F\xA5\x95",
                                      "\xF0\x9F\x8D\x9E", "\xF0\x9F\xA7\x80", "\xF0\x9F\x8D\x89"};
  std::vector<bench::LayoutItem> items;
  for (int i = 0; i < shapes; ++i) {
    bench::LayoutItem s;
    s.x = static_cast<float>((i % 10) * 128 + 4), s.y = static_cast<float>((i / 10 % 9) * 80 + 4);
    s.w = 120, s.h = 72, s.radius = 16;
    s.r = 60 + i * 37 % 180, s.g = 90 + i * 53 % 150, s.b = 120;
    items.push_back(s);
  }
  for (int i = 0; i < texts; ++i) {
    bench::LayoutItem t;
    t.kind = 'T';
    t.x = static_cast<float>((i % 8) * 160), t.y = static_cast<float>((i / 8 % 12) * 60);
    t.w = 160, t.h = 60, t.fontSize = 28, t.bold = i % 2;
    t.text = "Text " + std::to_string(i);
    items.push_back(t);
  }
  for (int i = 0; i < emoji; ++i) {
    bench::LayoutItem g;
    g.kind = 'G';
    g.x = static_cast<float>((i % 16) * 80), g.y = static_cast<float>((i / 16 % 9) * 80);
    g.w = 72, g.h = 72, g.text = kFood[i % 6];
    items.push_back(g);
  }
  return items;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: bare_frame [--layout FILE | --shapes N --texts M --emoji K] "
                 "[--frames N] [--warmup N]\n");
    return 2;
  }
  bench::LayoutFrames layout;
  if (!options.layout.empty()) {
    if (!bench::ReadLayout(options.layout, layout)) {
      std::fprintf(stderr, "bare_frame: cannot read %s\n", options.layout.c_str());
      return 2;
    }
  } else {
    layout.items =
        options.shapes >= 0 ? Grid(options.shapes, options.texts, options.emoji) : FirstFrame();
    layout.frames.emplace_back();
    for (std::uint32_t i = 0; i < layout.items.size(); ++i) layout.frames[0].push_back(i);
  }
  // The n-th frame drawn: the warm-up frames first, then the measured ones, round again.
  const std::size_t stored = layout.frames.size();
  const std::size_t warmup = std::min<std::size_t>(std::max(options.warmup, 0), stored - 1);
  const auto frameAt = [&](std::size_t n) {
    return n < stored ? n : warmup + (n - warmup) % (stored - warmup);
  };

  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "bare_frame: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = nullptr;
  const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                             SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_SOFTWARE, 0};
  for (Uint32 flags : attempts) {
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, flags);
  }
  if (!renderer) {
    std::fprintf(stderr, "bare_frame: no window (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 320, 180);
  {
    Fonts fonts;
    Painter painter(renderer, fonts);
    if (options.frames <= 0) {
      painter.Draw(layout, 0);
      painter.Present();
      // The same line the game prints at its first picture (TINYTILL_EXIT_AFTER_FIRST_PRESENT).
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      std::printf("first_present_unix_ns=%lld cpu_us=%lld maxrss_kb=%ld\n",
                  static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec,
                  static_cast<long long>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 +
                      usage.ru_utime.tv_usec + usage.ru_stime.tv_usec,
                  usage.ru_maxrss);
      std::fflush(stdout);
    } else {
      // Warm-up frames fill the texture cache, as the game's are filled before it is measured.
      for (int i = 0; i < options.warmup; ++i) {
        painter.Draw(layout, frameAt(i));
        painter.Present();
      }
      bench::FrameMeter meter;
      meter.Begin();
      for (int i = 0; i < options.frames; ++i) {
        const std::size_t frame = frameAt(options.warmup + i);
        meter.TimePart(0, [&] { painter.Draw(layout, frame); });
        meter.TimePart(1, [&] { painter.Present(); });
      }
      meter.End(options.frames);
      // The mean counts of the measured frames, as the game's bench prints them.
      double shapes = 0, texts = 0, glyphs = 0;
      for (int i = 0; i < options.frames; ++i) {
        for (std::uint32_t index : layout.frames[frameAt(options.warmup + i)]) {
          const char kind = layout.items[index].kind;
          shapes += kind == 'S', texts += kind == 'T', glyphs += kind == 'G';
        }
      }
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer, &info);
      meter.Print("draw", "present");
      std::printf(" shapes=%.0f texts=%.0f glyphs=%.0f renderer=%s\n", shapes / options.frames,
                  texts / options.frames, glyphs / options.frames, info.name);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
