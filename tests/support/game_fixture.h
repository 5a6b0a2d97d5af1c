#pragma once
// A whole game on the headless engine: memory settings, the shipped data, a virtual clock.
// Taps and drags go through the real hit-testing, as a finger's would.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "engine/scene.h"
#include "progress/game_stats.h"
#include "progress/level_rules.h"
#include "scene/game_boot.h"
#include "services/game_config.h"
#include "support/finger_events.h"

namespace testing_game {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    progress::GameStats::ResetStatics();
    // Screens are tested without the house ads and the grown-ups gate in the way; those two
    // have tests of their own.
    services::GameConfig config;
    config.adsEnabled = false;
    config.grownUpGate = false;
    services::SetConfig(config);
  }
  void TearDown() override { progress::GameStats::ResetStatics(); }

  // For the tests of the free-coins offers, which a game without ads does not show. Call before
  // Boot; the ads themselves are the test's to install (the house ads are left to their own
  // tests).
  void WithAdOffers() {
    services::GameConfig config = services::Config();
    config.adsEnabled = true;
    services::SetConfig(config);
  }

  // Builds and starts the game; call after putting anything into `scene.settings`.
  void Boot(int frames = 3) {
    scene.platform.ForceReachability(engine::Platform::Reach::Offline);
    scene.resources.SetDataDir(engine::Resources::FindDataDir());
    scene::BuildGame(scene);
    Step(frames);
  }
  // Frames of 1/60 s.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60, {});
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

  engine::GameObject* Find(const std::string& path) { return scene.FindPath(path); }
  engine::GameObject& Get(const std::string& path) {
    engine::GameObject* o = scene.FindPath(path);
    if (o == nullptr) ADD_FAILURE() << "no object " << path;
    return *o;
  }
  bool Shown(const std::string& path) {
    engine::GameObject* o = scene.FindPath(path);
    return o != nullptr && o->activeInHierarchy();
  }

  // A finger tap on the object's centre (whatever is on top there receives it).
  void Tap(const std::string& path) { testing_support::FingerTap(scene, Get(path)); }
  // Press on one object, slide to another over `steps` frames, hold a frame, release.
  void Drag(const std::string& from, const std::string& to, int steps = 12) {
    engine::GameObject& a = Get(from);
    engine::GameObject& b = Get(to);
    DragPoints({a.position().x, a.position().y}, {b.position().x, b.position().y}, steps);
  }
  void DragPoints(engine::Vec2 fromWorld, engine::Vec2 toWorld, int steps = 12) {
    testing_support::FingerDrag(scene, fromWorld, toWorld, steps);
  }
  void Back() { scene.Frame(1.0f / 60, {{engine::backend::InputEvent::Type::BackKey, 0, 0}}); }

  core::GameManager& gm() { return *core::GameManager::Instance(); }
  core::MenuManager& menus() { return *core::MenuManager::Instance(); }
  // As the level selection opens the level of `row`: its play screen, with the Target screen
  // over it waiting for Play.
  void OpenLevel(int row) {
    const bool till = row < progress::rules::kCategoryOffset;
    gm().ChooseCategory(till ? 1 : 2);
    gm().ChooseLevel(row);
    menus().PushMenu(core::GameState::LevelSelection);
    menus().PushMenu(till ? core::GameState::GamePlay : core::GameState::Shopping);
    menus().PushMenu(core::GameState::TargetScreen);
    Step(2);
  }
  std::vector<core::GameState> Stack() { return menus().Stack(); }

  engine::Scene scene;
};

}  // namespace testing_game
