#pragma once
// What the executables need of the game: build its scene, and describe its state.
#include <nlohmann/json.hpp>

#include "engine/scene.h"

namespace scene {

// Builds the whole scene: the managers object, the canvas, every screen template, the consent
// screen. The scene's services (settings, web, audio, resources) must be set before.
void BuildGame(engine::Scene& scene);

// The game's own sections of the state dump: "state" (the game manager's fields by name,
// states by name), "stars" (the star array) and "stack" (the navigation stack, bottom first).
nlohmann::json DumpGameState(engine::Scene& scene);

}  // namespace scene
