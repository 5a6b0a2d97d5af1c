#pragma once
#include "core/managers.h"
#include "engine/scene.h"

namespace scene {

struct Managers {
  engine::GameObject* gameManager = nullptr;
  engine::GameObject* menuManager = nullptr;
  engine::GameObject* soundManager = nullptr;
  // Their components, as the game's components are handed them.
  core::Managers components;
};

// The persistent managers: game manager with the saved progress, menu manager, sound manager
// with its three sources, each handed the other two.
Managers BuildManagers(engine::Scene& scene);

}  // namespace scene
