// Every screen a child or a grown-up meets, in every language, laid out with the desktop's own
// fonts as the window draws it: each word shown whole inside its label's box (wrapped, or drawn
// a little smaller, never cut or spilling out), and no English left in a language that is
// written in another script.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "checkout/calculator.h"
#include "engine/backend/backend.h"
#include "engine/backend/sdl/bidi_runs.h"
#include "engine/backend/sdl/fonts.h"
#include "engine/backend/sdl/video_offscreen.h"
#include "engine/backend/text_layout.h"
#include "engine/services/resources.h"
#include "engine/services/settings_store.h"
#include "screen_tour.h"
#include "services/grown_up_gate.h"
#include "services/house_ad_player.h"
#include "services/language_manager.h"

namespace testing_game {
namespace {

using engine::backend::DrawItem;
using engine::backend::TextLayout;
using engine::backend::TextRun;
using engine::backend::sdl::FontLibrary;

// The game's languages, from its own table.
std::vector<services::Language> Languages() {
  services::Languages table;
  std::ifstream in(engine::Resources::FindDataDir() + "/lang/languages.json");
  std::stringstream json;
  json << in.rdbuf();
  std::string error;
  EXPECT_TRUE(table.Load(json.str(), &error)) << error;
  return table.All();
}

// A text laid out as the window lays it out at the canvas's own size, shrunk as it shrinks it.
struct Fitted {
  int pixelSize = 0;
  TextLayout layout;
  FontLibrary::Metrics metrics;
  bool fits = false;
};

Fitted FitAsDrawn(FontLibrary& fonts, const DrawItem& item) {
  Fitted out;
  out.pixelSize = static_cast<int>(std::lround(item.fontSize));
  const int least = engine::backend::LeastFitPixels(out.pixelSize, item.fitHeight);
  auto split = [&](std::string_view text) {
    return engine::backend::sdl::VisualRuns(
        text, engine::backend::SplitEmojiRuns(
                  text, [&](std::uint32_t c) { return fonts.EmojiProvides(c); }));
  };
  while (true) {
    out.metrics = fonts.TextMetrics(out.pixelSize, item.bold);
    const FontLibrary::Metrics& metrics = out.metrics;
    const float height = static_cast<float>(metrics.height);
    auto measure = [&](const TextRun& run) -> float {
      int w = 0, h = 0;
      if (run.emoji) {
        TTF_Font* emoji = fonts.Emoji();
        if (!emoji || TTF_SizeUTF8(emoji, run.text.c_str(), &w, &h) != 0 || h <= 0) return 0;
        return static_cast<float>(w) * height / static_cast<float>(h);
      }
      TTF_Font* font = fonts.Text(out.pixelSize, item.bold, run.script);
      if (!font || TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) return 0;
      return static_cast<float>(w);
    };
    out.layout = engine::backend::LayOutText(item.text, item.rect.w, split, measure);
    out.fits = engine::backend::LayoutFits(out.layout, height, static_cast<float>(metrics.lineSkip),
                                           item.rect.h);
    if (out.fits || out.pixelSize <= least) return out;
    out.pixelSize = std::max(least, out.pixelSize * 9 / 10);
  }
}

// Where the letters are: the block of lines placed in the box as the window places it.
engine::Rect Ink(const DrawItem& item, const Fitted& fitted) {
  float width = 0;
  for (const auto& line : fitted.layout.lines) width = std::max(width, line.width);
  const auto lines = static_cast<float>(fitted.layout.lines.size());
  const float height = (lines - 1) * static_cast<float>(fitted.metrics.lineSkip) +
                       static_cast<float>(fitted.metrics.height);
  float x = item.rect.x;
  if (item.align == engine::backend::Align::Center) x += (item.rect.w - width) / 2;
  if (item.align == engine::backend::Align::Right) x += item.rect.w - width;
  return {x, item.rect.y + (item.rect.h - height) / 2, width, height};
}

bool Contains(const engine::Rect& outer, float x, float y) {
  return x >= outer.x && y >= outer.y && x <= outer.x + outer.w && y <= outer.y + outer.h;
}

// The card or button a text is drawn on: the nearest object above its own that paints a shape
// (the full-screen shades and backgrounds left out), from the state dump; none when there is
// none. The text's object is the one of that text at that place.
std::optional<engine::Rect> CardOf(const nlohmann::json& dump, const DrawItem& item) {
  std::map<std::string, const nlohmann::json*> byPath;
  const nlohmann::json* own = nullptr;
  for (const nlohmann::json& o : dump["objects"]) {
    byPath[o["path"].get<std::string>()] = &o;
    if (!own && o.contains("text") && o["text"] == item.text && o["active"].get<bool>() &&
        std::abs(o["rect"][0].get<float>() - item.rect.x) < 1 &&
        std::abs(o["rect"][1].get<float>() - item.rect.y) < 1)
      own = &o;
  }
  if (!own) return std::nullopt;
  std::string path = (*own)["path"];
  for (std::size_t cut; (cut = path.rfind('/')) != std::string::npos;) {
    path.resize(cut);
    auto it = byPath.find(path);
    if (it == byPath.end()) continue;
    const nlohmann::json& o = *it->second;
    if (!o.contains("fill") || o.contains("glyph") || o["color"][3].get<int>() == 0) continue;
    const engine::Rect r{o["rect"][0], o["rect"][1], o["rect"][2], o["rect"][3]};
    if (r.w >= engine::backend::kCanvasWidth) return std::nullopt;
    return r;
  }
  return std::nullopt;
}

// Two Latin letters in a row.
bool HasLatinLetters(const std::string& text) {
  int run = 0;
  for (unsigned char c : text) {
    run = std::isalpha(c) ? run + 1 : 0;
    if (run >= 2) return true;
  }
  return false;
}

// Words of Latin letters in Hindi, Arabic or Chinese are English that was left untranslated.
// The game's own name stays, and each language's own name in the picker.
bool HasEnglishLeft(std::string text) {
  std::vector<std::string> kept{"Tiny Till"};
  for (const services::Language& language : services::LanguageManager::Instance()->Table().All())
    kept.push_back(language.name);
  for (const std::string& name : kept) {
    for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.erase(at, name.size());
  }
  return HasLatinLetters(text);
}

// The tour's stops, and the grown-ups' screens, each in every language.
std::vector<TourStop> InEveryLanguage() {
  using T = ScreenTour;
  std::vector<TourStop> stops = AllScreens();
  // The grown-ups' question, over the settings of a playable game.
  const auto askGate = [](T& t) {
    t.WithGate();
    t.BootPlayable();
    t.Push(core::GameState::Settings);
    t.StepSeconds(1);
    t.Tap("Canvas/Settings/GrownUpsButton");
  };
  const auto openCorner = [askGate](T& t) {
    askGate(t);
    t.Step();
    auto* gate = t.scene.FindObjectOfType<services::GrownUpGate>();
    if (gate == nullptr) return;
    for (char digit : std::to_string(gate->Answer()))
      t.Tap("GateCanvas/GrownUpGate/Keypad/Key" + std::string(1, digit));
    t.Step();
  };
  stops.push_back({"GrownUpsQuestion", askGate});
  stops.push_back({"GrownUpsLocked", [askGate](T& t) {
                     askGate(t);
                     t.Step();
                     auto* gate = t.scene.FindObjectOfType<services::GrownUpGate>();
                     if (gate == nullptr) return;
                     // Two wrong answers: the answer is from 100 to 999, so 000 never is.
                     for (int i = 0; i < 2 * services::GrownUpGate::kDigits; ++i)
                       t.Tap("GateCanvas/GrownUpGate/Keypad/Key0");
                     t.Step();
                   }});
  stops.push_back({"GrownUpsCorner", openCorner});
  stops.push_back({"GrownUpsStartAgain", [openCorner](T& t) {
                     openCorner(t);
                     t.Tap("Canvas/Settings/GrownUps/StartAgainButton");
                   }});
  stops.push_back({"GrownUpsLanguages", [openCorner](T& t) {
                     openCorner(t);
                     t.Tap("Canvas/Settings/GrownUps/LanguageButton");
                   }});
  stops.push_back({"SaveWarning", [](T& t) {
                     t.scene.settings = engine::MakeMemorySettings(
                         {},
                         "Progress is not being kept: the save file /home/a/.local/share/"
                         "tinytill/save.db cannot be written (read-only). The game plays on "
                         "from it.");
                     t.BootPlayable();
                     t.Tap("SaveCanvas/SaveWarning");
                   }});
  // The till's display with a price added: the bill so far, in the language's money.
  stops.push_back({"TillTotal", [](T& t) {
                     t.BootPlayable();
                     t.PlayLevel(3);
                     auto* calculator = t.scene.FindObjectOfType<checkout::Calculator>();
                     if (calculator == nullptr) return;
                     for (char digit : std::to_string(calculator->CurrentItemCost()))
                       calculator->EnterCost(std::string(1, digit));
                     calculator->AddCost();
                     t.StepSeconds(0.5);
                   }});
  stops.push_back({"AdBreak", [](T& t) {
                     t.BootPlayable();
                     auto* ads = services::HouseAdPlayer::Instance();
                     if (ads == nullptr) return;
                     ads->quietAfterLaunch = 0;
                     ads->ShowInterstitial();
                   }});
  stops.push_back({"AdRewardPaid", [](T& t) {
                     t.BootPlayable();
                     auto* ads = services::HouseAdPlayer::Instance();
                     if (ads == nullptr) return;
                     ads->rewardCoins = 15;
                     ads->ShowRewarded([] {});
                     t.StepSeconds(6);
                   }});
  // Nearly ten million coins, far more than a whole game of levels pays, on the counters that show
  // them.
  stops.push_back({"LevelCompleteManyCoins", [](T& t) {
                     t.BootPlayable();
                     t.gm().coins = 9999999;
                     t.OverTill(core::GameState::LevelComplete);
                     t.StepSeconds(6);
                   }});
  stops.push_back({"StoreManyCoins", [](T& t) {
                     t.BootPlayable();
                     t.gm().coins = 9999999;
                     t.Push(core::GameState::Store);
                   }});
  static std::deque<std::string> names;
  std::vector<TourStop> out;
  for (const services::Language& each : Languages()) {
    const std::string code = each.code;
    for (const TourStop& stop : stops) {
      names.push_back(std::string(stop.name) + "_" + code);
      std::string& name = names.back();
      for (char& c : name)
        if (c == '-') c = '_';
      const std::string language = code;
      auto reach = stop.reach;
      out.push_back({name.c_str(), [language, reach](T& t) {
                       t.scene.platform.SetLanguages(language, {});
                       reach(t);
                     }});
    }
  }
  return out;
}

class FitTest : public ScreenTour {};

TEST_P(FitTest, EveryWordShowsWholeInsideItsBox) {
  ASSERT_NO_FATAL_FAILURE(Reach());
  static std::shared_ptr<FontLibrary> fonts = FontLibrary::Shared();
  ASSERT_NE(fonts->Text(32, false), nullptr) << "no text font to measure with";
  const std::string code = services::LanguageManager::Instance()->Current().code;
  // A language whose own name has no Latin letter is written in a script of its own.
  const bool ownScript = !HasLatinLetters(services::LanguageManager::Instance()->Current().name);
  int texts = 0;
  const nlohmann::json dump = app::DumpState(scene);
  for (const DrawItem& item : scene.LastDrawList().items) {
    if (item.kind != DrawItem::Kind::Text || item.text.empty()) continue;
    // Scrolled out of sight (the level pages beside the one shown).
    if (item.rect.x >= engine::backend::kCanvasWidth || item.rect.x + item.rect.w <= 0) continue;
    ++texts;
    std::ostringstream where;
    where << "\"" << item.text << "\" in a box of " << item.rect.w << "x" << item.rect.h << " at "
          << item.rect.x << "," << item.rect.y << ", " << item.fontSize << " px";
    const Fitted fitted = FitAsDrawn(*fonts, item);
    // Shrunk no further than the front ends shrink it (the game's own words stay big enough
    // for a young reader's eye), it must fit.
    EXPECT_TRUE(fitted.fits) << where.str() << ": does not fit even at " << fitted.pixelSize
                             << " px";
    for (const auto& line : fitted.layout.lines)
      EXPECT_LE(line.width, item.rect.w + 0.5f) << where.str() << ": a line runs past the box";
    // Nor past the card or button it is drawn on. A line's height holds room above and below
    // its letters, so a little of that may lie over the card's edge.
    const engine::Rect ink = Ink(item, fitted);
    const float room = 0.15f * static_cast<float>(fitted.metrics.height);
    if (const std::optional<engine::Rect> card = CardOf(dump, item)) {
      EXPECT_TRUE(Contains(*card, ink.x + 1, ink.y + room) &&
                  Contains(*card, ink.x + ink.w - 1, ink.y + ink.h - room))
          << where.str() << ": its letters (" << ink.x << "," << ink.y << " " << ink.w << "x"
          << ink.h << ") spill past its card (" << card->x << "," << card->y << " " << card->w
          << "x" << card->h << ")";
    }
    EXPECT_GE(item.rect.x, 0) << where.str();
    EXPECT_GE(item.rect.y, 0) << where.str();
    EXPECT_LE(item.rect.x + item.rect.w, engine::backend::kCanvasWidth) << where.str();
    EXPECT_LE(item.rect.y + item.rect.h, engine::backend::kCanvasHeight) << where.str();
    if (ownScript) {
      EXPECT_FALSE(HasEnglishLeft(item.text)) << where.str() << ": left in English";
    }
  }
  EXPECT_GT(texts, 0) << "no words on this screen";
  // TINYTILL_FIT_PICTURES=DIR keeps each screen's picture there, to look at the long ones.
  if (const char* dir = std::getenv("TINYTILL_FIT_PICTURES")) {
    static std::unique_ptr<engine::backend::Video> video =
        engine::backend::sdl::MakeOffscreenVideo();
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string path = std::string(dir) + "/" + name.substr(name.find('/') + 1) + ".png";
    EXPECT_TRUE(video->SavePng(scene.LastDrawList(), path)) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FitTest, ::testing::ValuesIn(InEveryLanguage()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_game
