#include "app/state_dump.h"

#include <cmath>
#include <fstream>
#include <functional>

#include "engine/audio_source.h"
#include "engine/backend/backend.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scene/game_boot.h"

namespace app {

namespace {

using nlohmann::json;

// As the window asks it before it sleeps: does anything move, or fall due, this soon?
constexpr double kBusyHorizonSeconds = 0.1;

// Floats printed as doubles show their binary noise (0.30000001192...); a thousandth of a
// canvas unit is far below anything a script needs to tell apart.
double Tidy(float value) {
  return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

// Every object that is not destroyed, active or not, depth-first in hierarchy order.
void ForEachObject(const engine::Scene& scene,
                   const std::function<void(const engine::GameObject&)>& visit) {
  std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
    if (o.destroyed()) return;
    visit(o);
    for (const auto& child : o.children()) walk(*child);
  };
  for (const auto& root : scene.roots()) walk(*root);
}

json DumpAudio(const engine::Scene& scene) {
  json out = json::array();
  ForEachObject(scene, [&](const engine::GameObject& o) {
    for (const engine::AudioSource* source : o.GetComponents<engine::AudioSource>()) {
      out.push_back({{"path", o.Path()},
                     {"clip", source->clip},
                     {"volume", Tidy(source->volume())},
                     {"loop", source->loop},
                     {"playing", source->isPlaying()},
                     {"lastOneShot", source->lastOneShot()}});
    }
  });
  return out;
}

json DumpLog(const engine::Log& log) {
  json out = json::array();
  for (const engine::Log::Line& line : log.Lines())
    out.push_back(
        {{"kind", line.kind == engine::Log::Kind::Error ? "error" : "plain"}, {"text", line.text}});
  return out;
}

// The voice's captions, oldest first: what was said, when, and what it meant.
json DumpSpeech(const engine::Voice& voice) {
  json out = json::array();
  for (const engine::Voice::Caption& line : voice.Captions())
    out.push_back({{"frame", line.frame}, {"key", line.key}, {"words", line.words}});
  return out;
}

json DumpObjects(const engine::Scene& scene) {
  json out = json::array();
  ForEachObject(scene, [&](const engine::GameObject& o) { out.push_back(DumpObject(o)); });
  return out;
}

}  // namespace

json DumpObject(const engine::GameObject& object) {
  // World space has its origin bottom-left with y up; the dump uses the drawing's convention.
  engine::Rect world = object.WorldRect();
  float top = engine::backend::kCanvasHeight - (world.y + world.h);
  json entry = {{"path", object.Path()},
                {"active", object.activeInHierarchy()},
                {"rect", {Tidy(world.x), Tidy(top), Tidy(world.w), Tidy(world.h)}}};
  json components = json::array();
  for (const auto& c : object.components()) components.push_back(c->TypeName());
  entry["components"] = components;
  // Colours as the frame paints them, so a greyed control reads greyed from outside too.
  const bool greyed = engine::DrawnGreyed(object);
  auto rgba = [](engine::Color c) { return json::array({c.r, c.g, c.b, c.a}); };
  if (const auto* image = object.GetComponent<engine::Image>()) {
    entry["fill"] = Tidy(image->fillAmount());
    if (!image->glyph.empty()) entry["glyph"] = image->glyph;
    engine::Color c = image->color;
    if (greyed && !image->keepsColourGreyed)
      c = image->glyph.empty() ? engine::GreyedShape(c) : engine::GreyedGlyph(c);
    entry["color"] = rgba(c);
  }
  if (const auto* text = object.GetComponent<engine::Text>()) {
    entry["text"] = text->text;
    entry["color"] = rgba(greyed ? engine::GreyedText(text->color) : text->color);
    // The letters' height on the canvas as drawn (the object's scale included) and their
    // weight, for judging contrast by the large-text rule.
    entry["fontSize"] = Tidy(text->fontSize * std::abs(object.WorldScale().y));
    entry["bold"] = text->bold;
  }
  if (const auto* button = object.GetComponent<engine::Button>()) {
    entry["enabled"] = button->enabled();
    entry["interactable"] = button->interactable;
  }
  if (!object.tag.empty()) entry["tag"] = object.tag;
  return entry;
}

json DumpSection(engine::Scene& scene, const std::string& key) {
  if (key == "frame") return scene.time().frame;
  if (key == "time") return scene.time().time;
  if (key == "timeScale") return Tidy(scene.timeScale());
  if (key == "quitRequested") return scene.platform.QuitRequested();
  if (key == "busy") return scene.Busy(kBusyHorizonSeconds);
  if (key == "background") return scene.InBackground();
  if (key == "audio") return DumpAudio(scene);
  if (key == "links") return scene.platform.OpenedLinks();
  if (key == "requestedLinks") return scene.platform.RequestedLinks();
  if (key == "log") return DumpLog(scene.log);
  if (key == "speech") return DumpSpeech(scene.voice);
  if (key == "objects") return DumpObjects(scene);
  json game = scene::DumpGameState(scene);
  return game.is_object() && game.contains(key) ? game[key] : json();
}

json DumpState(engine::Scene& scene) {
  json out = {{"frame", scene.time().frame},
              {"time", scene.time().time},
              {"timeScale", Tidy(scene.timeScale())},
              {"quitRequested", scene.platform.QuitRequested()},
              {"busy", scene.Busy(kBusyHorizonSeconds)},
              {"background", scene.InBackground()},
              {"audio", DumpAudio(scene)},
              {"links", scene.platform.OpenedLinks()},
              {"requestedLinks", scene.platform.RequestedLinks()},
              {"log", DumpLog(scene.log)},
              {"speech", DumpSpeech(scene.voice)},
              {"objects", DumpObjects(scene)}};
  json game = scene::DumpGameState(scene);
  if (game.is_object())
    for (auto& [key, value] : game.items()) out[key] = value;
  return out;
}

bool WriteStateDump(engine::Scene& scene, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  // A stray byte in a log line must not cost the whole dump.
  file << DumpState(scene).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  return static_cast<bool>(file.flush());
}

}  // namespace app
