#pragma once
// A run of frames' primitives as plain text, so that the bare SDL2 program can draw exactly
// what a game screen draws, frame after frame (same kinds, counts, places and sizes), without
// any of the game's code. A line "F" begins each frame (a file without one holds one frame).
// One primitive a line, canvas units (1280x720, origin top-left, y down); angle in degrees
// counter-clockwise about the centre, clip (fill amounts) a rectangle with w < 0 for none:
//   S x y w h radius borderWidth r g b a br bg bb ba angle cx cy cw ch      a rounded shape
//   T x y w h fontSize bold r g b a angle text                             a text (\n breaks)
//   G x y w h r g b a angle mirror cx cy cw ch text                        an emoji or symbol
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench {

struct LayoutItem {
  char kind = 'S';
  float x = 0, y = 0, w = 0, h = 0;
  float radius = 0, borderWidth = 0;
  int r = 255, g = 255, b = 255, a = 255;
  int br = 0, bg = 0, bb = 0, ba = 0;
  float angle = 0;
  int mirror = 0;
  float cx = 0, cy = 0, cw = -1, ch = 0;
  float fontSize = 24;
  int bold = 0;
  std::string text;
};

inline std::string EscapeLayoutText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

inline std::string UnescapeLayoutText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      out += text[i + 1] == 'n' ? '\n' : text[i + 1];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

inline void WriteLayoutItems(std::ostream& out, const std::vector<LayoutItem>& items) {
  for (const LayoutItem& i : items) {
    out << i.kind << ' ' << i.x << ' ' << i.y << ' ' << i.w << ' ' << i.h << ' ';
    if (i.kind == 'S') {
      out << i.radius << ' ' << i.borderWidth << ' ' << i.r << ' ' << i.g << ' ' << i.b << ' '
          << i.a << ' ' << i.br << ' ' << i.bg << ' ' << i.bb << ' ' << i.ba << ' ' << i.angle
          << ' ' << i.cx << ' ' << i.cy << ' ' << i.cw << ' ' << i.ch << '\n';
    } else if (i.kind == 'T') {
      out << i.fontSize << ' ' << i.bold << ' ' << i.r << ' ' << i.g << ' ' << i.b << ' ' << i.a
          << ' ' << i.angle << ' ' << EscapeLayoutText(i.text) << '\n';
    } else {
      out << i.r << ' ' << i.g << ' ' << i.b << ' ' << i.a << ' ' << i.angle << ' ' << i.mirror
          << ' ' << i.cx << ' ' << i.cy << ' ' << i.cw << ' ' << i.ch << ' '
          << EscapeLayoutText(i.text) << '\n';
    }
  }
}

inline bool WriteLayout(const std::string& path, const std::vector<LayoutItem>& items) {
  std::ofstream out(path);
  WriteLayoutItems(out, items);
  return static_cast<bool>(out);
}

// Writes frames as they come, so that a long run is never held in memory.
class LayoutWriter {
 public:
  explicit LayoutWriter(const std::string& path) : out_(path) {}
  void Frame(const std::vector<LayoutItem>& items) {
    out_ << "F\n";
    WriteLayoutItems(out_, items);
  }
  bool Good() {
    out_.flush();
    return static_cast<bool>(out_);
  }

 private:
  std::ofstream out_;
};

// Frames as indices into the distinct primitives: most of a screen stands still from frame to
// frame, so hundreds of frames take little more memory than one.
struct LayoutFrames {
  std::vector<LayoutItem> items;
  std::vector<std::vector<std::uint32_t>> frames;
};

inline bool ParseLayoutLine(const std::string& line, LayoutItem& i) {
  std::istringstream fields(line);
  fields >> i.kind >> i.x >> i.y >> i.w >> i.h;
  if (i.kind == 'S') {
    fields >> i.radius >> i.borderWidth >> i.r >> i.g >> i.b >> i.a >> i.br >> i.bg >> i.bb >>
        i.ba >> i.angle >> i.cx >> i.cy >> i.cw >> i.ch;
  } else if (i.kind == 'T') {
    fields >> i.fontSize >> i.bold >> i.r >> i.g >> i.b >> i.a >> i.angle;
  } else if (i.kind == 'G') {
    fields >> i.r >> i.g >> i.b >> i.a >> i.angle >> i.mirror >> i.cx >> i.cy >> i.cw >> i.ch;
  } else {
    return false;
  }
  if (!fields) return false;
  if (i.kind != 'S') {
    fields.get();  // the one space before the text
    std::string rest;
    std::getline(fields, rest);
    i.text = UnescapeLayoutText(rest);
  }
  return true;
}

// False when the file cannot be read, a line is not understood or there is no frame.
inline bool ReadLayout(const std::string& path, LayoutFrames& layout) {
  std::ifstream in(path);
  if (!in) return false;
  std::unordered_map<std::string, std::uint32_t> seen;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line == "F") {
      layout.frames.emplace_back();
      continue;
    }
    if (layout.frames.empty()) layout.frames.emplace_back();
    auto [it, added] = seen.try_emplace(line, static_cast<std::uint32_t>(layout.items.size()));
    if (added) {
      LayoutItem item;
      if (!ParseLayoutLine(line, item)) return false;
      layout.items.push_back(std::move(item));
    }
    layout.frames.back().push_back(it->second);
  }
  return !layout.frames.empty();
}

}  // namespace bench
