#pragma once
// The state of the running game as one JSON object: the clock, the sounds, the links opened,
// the log, every object, and the game's own sections. Scripts check against it and tests
// read it from files.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace app {

// The whole dump: frame, time, timeScale, quitRequested, busy (the window would keep
// drawing: something moves or falls due within 0.1 s), audio, links (those that left the
// game), requestedLinks (those asked for, let through or not), log, objects, and whatever
// scene::DumpGameState adds (state, stars, stack).
nlohmann::json DumpState(engine::Scene& scene);

// One top-level section of the dump, built alone (scripts poll single values every frame);
// null when the dump has no such section.
nlohmann::json DumpSection(engine::Scene& scene, const std::string& key);

// One entry of "objects": path, active, rect [x, y, w, h] on the canvas with the origin
// top-left and y down, components, and text, fill, glyph, color (RGBA as drawn), enabled,
// interactable, tag where they apply.
nlohmann::json DumpObject(const engine::GameObject& object);

// Writes the dump, indented; false when the file cannot be written.
bool WriteStateDump(engine::Scene& scene, const std::string& path);

}  // namespace app
