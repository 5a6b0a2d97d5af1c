#pragma once
#include "engine/handle.h"
#include "engine/scene.h"

namespace core {

// The single-instance accessor: the cached instance, or when none is cached or it was
// destroyed, the one object of that type in the scene, cached from then on.
template <class T>
T* FindInstance(engine::Handle<T>& cache) {
  if (T* cached = cache.get()) return cached;
  engine::Scene* scene = engine::Scene::Current();
  if (scene == nullptr) return nullptr;
  cache = engine::Handle<T>(scene->FindObjectOfType<T>());
  return cache.get();
}

}  // namespace core
