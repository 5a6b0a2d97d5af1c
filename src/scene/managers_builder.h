#pragma once
#include "engine/scene.h"

namespace scene {

struct Managers {
  engine::GameObject* gameManager = nullptr;
  engine::GameObject* menuManager = nullptr;
  engine::GameObject* soundManager = nullptr;
};

// The persistent managers: game manager with the saved progress, menu manager, sound manager
// with its three sources.
Managers BuildManagers(engine::Scene& scene);

}  // namespace scene
