#pragma once
#include "engine/handle.h"
#include "engine/scene.h"

namespace engine {

// The single-instance accessor: the cached instance, or when none is cached or it was
// destroyed, the one object of that type in the scene, cached from then on.
template <class T>
T* FindInstance(Handle<T>& cache) {
  if (T* cached = cache.get()) return cached;
  Scene* scene = Scene::Current();
  if (scene == nullptr) return nullptr;
  cache = Handle<T>(scene->FindObjectOfType<T>());
  return cache.get();
}

}  // namespace engine
