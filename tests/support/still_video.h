// A screen that never changes and shows nothing: for tests that run the game's real-time loop
// without a window. It counts what it is asked to present.
#pragma once

#include <string>
#include <vector>

#include "engine/backend/backend.h"

namespace testing_support {

class StillVideo final : public engine::backend::Video {
 public:
  engine::Vec2 WindowSize() const override { return {1280, 720}; }
  void PollEvents(std::vector<engine::backend::InputEvent>&, double) override {}
  void Present(const engine::backend::Frame&) override { ++presents; }
  bool SavePng(const engine::backend::Frame&, const std::string&) override { return false; }
  int presents = 0;
};

}  // namespace testing_support
