#pragma once
// The stars and the lock of one level button. The button's number in the scene counts from 0
// within its mode; on the first frame it becomes the level-table row, which is also where the
// level's stars are kept.
#include <vector>

#include "core/managers.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace screens {

class ItemPlaceHolder : public engine::Behaviour<ItemPlaceHolder>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "ItemPlaceHolder";

  std::vector<engine::ObjectRef> stars;  // hidden in the scene
  engine::ObjectRef lockedScreen;        // shown in the scene
  engine::ObjectRef lockImage;           // shown in the scene
  int level = 0;

  int noOfStars() const { return noOfStars_; }

  void Start() override;

 private:
  int noOfStars_ = 0;
};

}  // namespace screens
