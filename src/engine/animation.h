#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/component.h"

namespace engine {

// Named clips that pose the object over time (a walk bob, an idle breath). A clip's pose
// function gets the object and the clip time; it must not hold pointers to other objects.
class Animation : public Behaviour<Animation> {
 public:
  static constexpr const char* kTypeName = "Animation";
  struct Clip {
    float length = 1;
    bool loop = true;
    std::function<void(GameObject&, float)> pose;
  };
  std::unordered_map<std::string, Clip> clips;

  void Play(const std::string& clip);
  void Stop();
  bool IsPlaying() const { return !current_.empty(); }
  const std::string& CurrentClip() const { return current_; }
  void Update() override;

 private:
  std::string current_;
  float t_ = 0;
};

}  // namespace engine
