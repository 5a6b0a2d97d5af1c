#include "scene/gate_builder.h"

#include "engine/ui/canvas.h"
#include "scene/ui_kit.h"
#include "services/game_config.h"
#include "services/language_manager.h"

namespace scene {

using namespace ui;

services::GrownUpGate* BuildGrownUpGate(engine::Scene& scene) {
  if (!services::Config().grownUpGate) {
    scene.platform.SetLinkGate(nullptr);
    return nullptr;
  }
  engine::GameObject& canvas = scene.CreateObject("GateCanvas");
  canvas.SetActive(false);
  canvas.localPosition = {640, 360, 0};
  canvas.size = {1280, 720};
  canvas.AddComponent<engine::Canvas>().sortOrder = 30;
  auto& gate = canvas.AddComponent<services::GrownUpGate>();

  engine::GameObject& panel = Node(canvas, "GrownUpGate", {0, 0}, {1280, 720});
  panel.tag = "Modal";
  Backdrop(panel, /*hideBeneath=*/true);  // over whatever card asked, never beside it
  Panel(panel, "Card", {0, 0}, {1000, 660}, palette::kCream, 40);
  Glyph(panel, "Icon", "🔐", {-420, 250}, {90, 90});

  engine::GameObject& keypad = Node(panel, "Keypad", {0, 0}, {1000, 660});
  engine::GameObject& q = Label(keypad, "Question", "", {40, 235}, {820, 110}, 36);
  engine::GameObject& typed = Label(keypad, "Entry", "", {0, 130}, {400, 80}, 52);
  // 1 to 9 then 0, in two rows of five, as on a phone's number pad laid on its side.
  for (int i = 0; i < 10; ++i) {
    int digit = (i + 1) % 10;
    engine::Vec2 at{-260.0f + 130 * (i % 5), i < 5 ? 15.0f : -100.0f};
    engine::GameObject& key = ButtonObj(keypad, "Key" + std::to_string(digit), at, {112, 100},
                                        palette::kBlue, std::to_string(digit), "", 52);
    OnClick(key, &gate, [digit](services::GrownUpGate& g) { g.Key(digit); });
  }

  // Shut after two wrong answers: an hourglass over a bar that runs down with the minute.
  engine::GameObject& locked = Node(panel, "Locked", {0, 0}, {1000, 660});
  Glyph(locked, "Hourglass", "⏳", {0, 110}, {150, 150});
  Panel(locked, "BarBack", {0, -20}, {520, 44}, palette::kGrey, 22);
  engine::GameObject& bar = Panel(locked, "Bar", {0, -20}, {520, 44}, palette::kOrange, 22);
  auto* barImage = bar.GetComponent<engine::Image>();
  barImage->fillMethod = engine::Image::Fill::Horizontal;
  Label(locked, "Why", services::Translated(services::TextKey::GateLocked), {0, -95}, {900, 60},
        30);
  locked.SetActive(false);

  engine::GameObject& close =
      ButtonObj(panel, "CloseButton", {0, -245}, {260, 100}, palette::kPurple,
                services::Translated(services::TextKey::GateBack), "↩️", 36);
  OnClick(close, &gate, [](services::GrownUpGate& g) { g.Close(); });
  gate.panel = &panel;
  gate.keypad = &keypad;
  gate.lockedView = &locked;
  gate.question = &TextOf(q);
  gate.entry = &TextOf(typed);
  gate.lockBar = barImage;
  panel.SetActive(false);
  canvas.SetActive(true);

  engine::Handle<services::GrownUpGate> handle(&gate);
  scene.platform.SetLinkGate([handle](const std::string& url, std::function<void()> proceed) {
    if (services::GrownUpGate* g = handle.get()) g->Ask("link " + url, std::move(proceed));
  });
  return &gate;
}

}  // namespace scene
