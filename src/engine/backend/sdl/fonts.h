#pragma once
// Finds the game's fonts through fontconfig and keeps one TTF_Font open per weight, set to
// whichever pixel size is asked for.
// A missing font never stops the game: text falls back to any sans font, and with none at all
// text is drawn as nothing.
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/backend/text_runs.h"

namespace engine::backend::sdl {

struct FontLocation {
  std::string file;
  int index = 0;
};

// fontconfig match for a pattern such as "DejaVu Sans:bold". fontconfig always answers with
// some font, so the answer counts only when its family is the one asked for. With
// anyFamily the first answer is taken as it is (the last-resort "sans").
std::optional<FontLocation> FindFont(const std::string& pattern, bool anyFamily = false);

class FontLibrary {
 public:
  // One library for the whole process; renderers share it.
  static std::shared_ptr<FontLibrary> Shared();
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // DejaVu Sans (or bold) at a pixel size; nullptr when no text font could be opened. The
  // font is shared by every size of its weight: it is at this size only until the next call
  // for that weight at another size.
  TTF_Font* Text(int pixelSize, bool bold);
  // The same for the letters of another script: Noto Sans Devanagari, Arabic (shaped right to
  // left) or CJK SC, found when first asked for; DejaVu when the system has none.
  TTF_Font* Text(int pixelSize, bool bold, Script script);
  // Height and line skip of the text font at a size, kept so that drawing a text already laid
  // out and rendered never resizes the font; zeros when no text font could be opened.
  struct Metrics {
    int height = 0;
    int lineSkip = 0;
    int ascent = 0;
  };
  Metrics TextMetrics(int pixelSize, bool bold);
  // Noto Color Emoji at its one bitmap size; nullptr when it is missing.
  TTF_Font* Emoji();
  bool EmojiProvides(std::uint32_t codePoint);

 private:
  // One open face per weight. Scaled text (a pulsing button) passes through dozens of pixel
  // sizes, and a face opened per size weighs some 300 kB with its shaping tables.
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
    bool tried = false;
  };
  TTF_Font* Open(Face& face, const std::optional<FontLocation>& location, int pixelSize);
  std::optional<FontLocation> regular_, bold_, emoji_;
  Face faces_[2];  // regular, bold
  // The other scripts' faces, by script then weight, and where they were found.
  struct ScriptFaces {
    bool looked = false;
    std::optional<FontLocation> location[2];
    Face face[2];
  };
  ScriptFaces scripts_[4];
  TTF_Font* emojiFont_ = nullptr;
  bool emojiTried_ = false;
  bool textFailedLogged_ = false;
  std::unordered_map<int, Metrics> metrics_;  // by pixel size * 2 + bold
};

}  // namespace engine::backend::sdl
