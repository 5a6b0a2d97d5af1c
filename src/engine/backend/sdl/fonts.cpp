#include "engine/backend/sdl/fonts.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdio>

#include "engine/backend/sdl/sdl_init.h"

namespace engine::backend::sdl {
namespace {

// Sizes are kept apart by at most this many metrics entries; a resize or two stays far below.
constexpr std::size_t kMaxMetrics = 4096;
// Noto Color Emoji has a single bitmap strike; SDL_ttf picks it whatever the size.
constexpr int kEmojiOpenSize = 109;

bool FamilyMatches(FcPattern* asked, FcPattern* found) {
  FcChar8* want = nullptr;
  if (FcPatternGetString(asked, FC_FAMILY, 0, &want) != FcResultMatch) return true;
  FcChar8* have = nullptr;
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &have) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(want), reinterpret_cast<const char*>(have)) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<FontLocation> FindFont(const std::string& pattern, bool anyFamily) {
  if (!FcInit()) return std::nullopt;
  FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!asked) return std::nullopt;
  FcConfigSubstitute(nullptr, asked, FcMatchPattern);
  FcDefaultSubstitute(asked);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, asked, &result);
  std::optional<FontLocation> location;
  if (found && result == FcResultMatch && (anyFamily || FamilyMatches(asked, found))) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
      int index = 0;
      FcPatternGetInteger(found, FC_INDEX, 0, &index);
      location = FontLocation{reinterpret_cast<const char*>(file), index};
    }
  }
  if (found) FcPatternDestroy(found);
  FcPatternDestroy(asked);
  return location;
}

std::shared_ptr<FontLibrary> FontLibrary::Shared() {
  static std::weak_ptr<FontLibrary> shared;
  auto library = shared.lock();
  if (!library) {
    library = std::make_shared<FontLibrary>();
    shared = library;
  }
  return library;
}

FontLibrary::FontLibrary() {
  if (!EnsureTtf()) return;
  regular_ = FindFont("DejaVu Sans");
  if (!regular_) {
    std::fprintf(stderr, "tinytill: font DejaVu Sans not found; using another sans font\n");
    regular_ = FindFont("sans", true);
  }
  bold_ = FindFont("DejaVu Sans:bold");
  if (!bold_) bold_ = regular_;
  emoji_ = FindFont("Noto Color Emoji");
  if (!emoji_) {
    std::fprintf(stderr, "tinytill: font Noto Color Emoji not found; emoji drawn as text\n");
  }
}

FontLibrary::~FontLibrary() {
  for (auto& face : faces_) {
    if (face.font) TTF_CloseFont(face.font);
  }
  for (auto& script : scripts_)
    for (auto& face : script.face)
      if (face.font) TTF_CloseFont(face.font);
  if (emojiFont_) TTF_CloseFont(emojiFont_);
}

TTF_Font* FontLibrary::Text(int pixelSize, bool bold) {
  return Open(faces_[bold ? 1 : 0], bold ? bold_ : regular_, pixelSize);
}

TTF_Font* FontLibrary::Open(Face& face, const std::optional<FontLocation>& location,
                            int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  if (!face.tried) {
    face.tried = true;
    if (location) {
      // SDL_ttf sizes are points at 72 dpi, which is one point per pixel.
      face.font = TTF_OpenFontIndex(location->file.c_str(), pixelSize, location->index);
      face.size = pixelSize;
    }
    if (!face.font && !textFailedLogged_) {
      textFailedLogged_ = true;
      std::fprintf(stderr, "tinytill: no text font could be opened (%s); text not drawn\n",
                   location ? TTF_GetError() : "none found");
    }
  }
  if (!face.font) return nullptr;
  if (face.size != pixelSize) {
    if (TTF_SetFontSize(face.font, pixelSize) != 0) {
      std::fprintf(stderr, "tinytill: text font cannot take size %d (%s)\n", pixelSize,
                   TTF_GetError());
      // The face may be left between sizes; it is set again at the next call.
      face.size = 0;
      return nullptr;
    }
    face.size = pixelSize;
  }
  return face.font;
}

TTF_Font* FontLibrary::Text(int pixelSize, bool bold, Script script) {
  if (script == Script::Latin) return Text(pixelSize, bold);
  ScriptFaces& faces = scripts_[static_cast<int>(script)];
  if (!faces.looked) {
    faces.looked = true;
    const char* family = script == Script::Devanagari ? "Noto Sans Devanagari"
                         : script == Script::Arabic   ? "Noto Sans Arabic"
                                                      : "Noto Sans CJK SC";
    faces.location[0] = FindFont(family);
    faces.location[1] = FindFont(std::string(family) + ":bold");
    if (!faces.location[1]) faces.location[1] = faces.location[0];
    if (!faces.location[0]) {
      std::fprintf(stderr, "tinytill: font %s not found; its letters drawn with the text font\n",
                   family);
    }
  }
  const int weight = bold ? 1 : 0;
  if (!faces.location[weight]) return Text(pixelSize, bold);
  Face& face = faces.face[weight];
  const bool opened = face.tried;
  TTF_Font* font = Open(face, faces.location[weight], pixelSize);
  if (font && !opened) {
    // Shaped as the script is written: joined and right to left for Arabic, with its vowel
    // signs placed for Devanagari.
    TTF_SetFontScriptName(font, script == Script::Devanagari ? "Deva"
                                : script == Script::Arabic   ? "Arab"
                                                             : "Hani");
    TTF_SetFontDirection(font, script == Script::Arabic ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  }
  return font ? font : Text(pixelSize, bold);
}

FontLibrary::Metrics FontLibrary::TextMetrics(int pixelSize, bool bold) {
  if (pixelSize < 1) pixelSize = 1;
  const int key = pixelSize * 2 + (bold ? 1 : 0);
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  Metrics metrics;
  if (TTF_Font* font = Text(pixelSize, bold)) {
    metrics.height = TTF_FontHeight(font);
    metrics.lineSkip = TTF_FontLineSkip(font);
    metrics.ascent = TTF_FontAscent(font);
  }
  if (metrics_.size() >= kMaxMetrics) metrics_.clear();
  metrics_.emplace(key, metrics);
  return metrics;
}

TTF_Font* FontLibrary::Emoji() {
  if (!emojiTried_) {
    emojiTried_ = true;
    if (emoji_) {
      emojiFont_ = TTF_OpenFontIndex(emoji_->file.c_str(), kEmojiOpenSize, emoji_->index);
      if (!emojiFont_) {
        std::fprintf(stderr, "tinytill: emoji font could not be opened (%s)\n", TTF_GetError());
      }
    }
  }
  return emojiFont_;
}

bool FontLibrary::EmojiProvides(std::uint32_t codePoint) {
  TTF_Font* font = Emoji();
  return font && TTF_GlyphIsProvided32(font, codePoint);
}

}  // namespace engine::backend::sdl
