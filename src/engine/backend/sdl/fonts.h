#pragma once
// Finds the game's fonts through fontconfig and keeps them open, one TTF_Font per pixel size.
// A missing font never stops the game: text falls back to any sans font, and with none at all
// text is drawn as nothing.
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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

  // DejaVu Sans (or bold) at a pixel size; nullptr when no text font could be opened.
  TTF_Font* Text(int pixelSize, bool bold);
  // Noto Color Emoji at its one bitmap size; nullptr when it is missing.
  TTF_Font* Emoji();
  bool EmojiProvides(std::uint32_t codePoint);

 private:
  struct Open {
    bool bold;
    int size;
    TTF_Font* font;
  };
  std::optional<FontLocation> regular_, bold_, emoji_;
  TTF_Font* emojiFont_ = nullptr;
  bool emojiTried_ = false;
  bool textFailedLogged_ = false;
  std::list<Open> open_;  // most recently used first
};

}  // namespace engine::backend::sdl
