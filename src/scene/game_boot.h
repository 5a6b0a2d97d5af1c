#pragma once
// What the executables need of the game: build its scene, and describe its state.
#include <nlohmann/json.hpp>

#include "engine/scene.h"

namespace scene {

// Builds the whole scene: the managers object, the canvas, every screen template, the consent
// screen. The scene's services (settings, web, audio, resources) must be set before.
void BuildGame(engine::Scene& scene);

// Makes the whole game again, as at start, in the language chosen now: everything built is
// destroyed and built anew from the save, which holds the progress and the grown-ups'
// settings (the caller saves first); the effects and music switches, which the save does not
// hold, are carried over.
// It opens at the main menu. The grown-ups' corner does this when a new language is picked.
void RemakeGame(engine::Scene& scene);

// The game's own sections of the state dump: "state" (the game manager's fields by name,
// states by name), "stars" (the star array) and "stack" (the navigation stack, bottom first).
nlohmann::json DumpGameState(engine::Scene& scene);

}  // namespace scene
