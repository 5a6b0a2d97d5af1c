#pragma once
// A bare scene on a virtual clock of 1/60 s frames, with fingers that go through the real
// window-to-canvas conversion and hit-testing, and a probe component that writes down every
// hook the engine calls on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace testing_engine {

inline constexpr float kFrameStep = 1.0f / 60;

// Notes "label:Hook" for each hook; trigger hooks add the other object's name.
class Probe : public engine::Behaviour<Probe> {
 public:
  static constexpr const char* kTypeName = "Probe";
  Probe(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTriggerEnter(engine::GameObject& other) override { Note("Enter " + other.name); }
  void OnTriggerExit(engine::GameObject& other) override { Note("Exit " + other.name); }

  void Note(const std::string& what) { log_->push_back(label_ + ":" + what); }

 private:
  std::vector<std::string>* log_;
  std::string label_;
};

// Something the finger can pick up: follows the pointer while dragged, counts what it gets.
class Draggable : public engine::Behaviour<Draggable> {
 public:
  static constexpr const char* kTypeName = "Draggable";
  int taps = 0, begins = 0, moves = 0, ends = 0;

  bool WantsTap() const override { return true; }
  bool WantsDrag() const override { return true; }
  void OnTap(const engine::PointerEvent&) override { ++taps; }
  void OnDragBegin(const engine::PointerEvent&) override { ++begins; }
  void OnDragMove(const engine::PointerEvent& ev) override {
    ++moves;
    gameObject().SetPosition({ev.canvas.x, ev.canvas.y, 0});
  }
  void OnDragEnd(const engine::PointerEvent&) override { ++ends; }
};

class SceneFixture : public ::testing::Test {
 protected:
  using EventType = engine::backend::InputEvent::Type;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Frame(kFrameStep, {});
  }

  // A pointer event at a canvas point, in the window pixels the front end would report.
  engine::backend::InputEvent At(EventType type, engine::Vec2 world) const {
    engine::Vec2 s = scene.WorldToScreen(world);
    return {type, s.x, s.y};
  }
  void Send(const std::vector<engine::backend::InputEvent>& events) {
    scene.Frame(kFrameStep, events);
  }
  void Tap(engine::Vec2 world) {
    Send({At(EventType::PointerDown, world), At(EventType::PointerUp, world)});
  }
  void Press(engine::Vec2 world) { Send({At(EventType::PointerDown, world)}); }
  void MoveTo(engine::Vec2 world) { Send({At(EventType::PointerMove, world)}); }
  void Release(engine::Vec2 world) { Send({At(EventType::PointerUp, world)}); }
  // Press, slide in `steps` frames, hold still a frame, release.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    Step();
    Release(to);
  }

  // The game's canvas: a 1280x720 plane centred on the canvas, tagged "Canvas".
  engine::GameObject& MakeCanvas(int sortOrder = 0) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.tag = "Canvas";
    canvas.localPosition = {640, 360, 0};
    canvas.size = {1280, 720};
    canvas.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    return canvas;
  }
  // A picture at `local` (relative to the parent's centre).
  engine::GameObject& MakeImage(engine::GameObject& parent, const std::string& name,
                                engine::Vec2 local, engine::Vec2 size) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.localPosition = {local.x, local.y, 0};
    o.size = size;
    o.AddComponent<engine::Image>();
    return o;
  }
  // A picture with a button that counts its clicks.
  engine::Button& MakeButton(engine::GameObject& parent, const std::string& name,
                             engine::Vec2 local, engine::Vec2 size, int& clicks) {
    engine::Button& button = MakeImage(parent, name, local, size).AddComponent<engine::Button>();
    button.onClick.push_back(engine::Action::Free([&clicks] { ++clicks; }));
    return button;
  }

  engine::Scene scene;
};

}  // namespace testing_engine
