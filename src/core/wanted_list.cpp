#include "core/wanted_list.h"

#include "engine/scene.h"

namespace core {

engine::Handle<WantedList> WantedList::current;
std::vector<int> WantedList::orderList;

void WantedList::ClearList() {
  orderList.clear();
}

void WantedList::SetCurrent(WantedList* list) {
  engine::Scene* scene = list != nullptr ? &list->scene() : engine::Scene::Current();
  if (scene != nullptr) scene->log.Info("set order instance");
  current = list;
}

}  // namespace core
