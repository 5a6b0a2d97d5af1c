#include "engine/backend/sdl/fonts.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdio>

#include "engine/backend/sdl/sdl_init.h"

namespace engine::backend::sdl {
namespace {

// Enough sizes for every text size on a screen and a resize or two; older ones are closed.
constexpr std::size_t kMaxOpenFonts = 48;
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
  for (auto& open : open_) TTF_CloseFont(open.font);
  if (emojiFont_) TTF_CloseFont(emojiFont_);
}

TTF_Font* FontLibrary::Text(int pixelSize, bool bold) {
  if (pixelSize < 1) pixelSize = 1;
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->bold == bold && it->size == pixelSize) {
      open_.splice(open_.begin(), open_, it);
      return it->font;
    }
  }
  const auto& location = bold ? bold_ : regular_;
  TTF_Font* font = nullptr;
  if (location) {
    // SDL_ttf sizes are points at 72 dpi, which is one point per pixel.
    font = TTF_OpenFontIndex(location->file.c_str(), pixelSize, location->index);
  }
  if (!font) {
    if (!textFailedLogged_) {
      textFailedLogged_ = true;
      std::fprintf(stderr, "tinytill: no text font could be opened (%s); text not drawn\n",
                   location ? TTF_GetError() : "none found");
    }
    return nullptr;
  }
  open_.push_front({bold, pixelSize, font});
  while (open_.size() > kMaxOpenFonts) {
    TTF_CloseFont(open_.back().font);
    open_.pop_back();
  }
  return font;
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
