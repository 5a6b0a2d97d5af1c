#include "scene/gate_builder.h"

#include "engine/ui/canvas.h"
#include "scene/ui_kit.h"
#include "services/game_config.h"
#include "services/grown_up_gate.h"

namespace scene {

using namespace ui;

void BuildGrownUpGate(engine::Scene& scene) {
  if (!services::Config().grownUpGate) {
    scene.platform.SetLinkGate(nullptr);
    return;
  }
  engine::GameObject& canvas = scene.CreateObject("GateCanvas");
  canvas.SetActive(false);
  canvas.localPosition = {640, 360, 0};
  canvas.size = {1280, 720};
  canvas.AddComponent<engine::Canvas>().sortOrder = 30;
  auto& gate = canvas.AddComponent<services::GrownUpGate>();

  engine::GameObject& panel = Node(canvas, "GrownUpGate", {0, 0}, {1280, 720});
  Backdrop(panel);
  Panel(panel, "Card", {0, 0}, {900, 520}, palette::kCream, 40);
  Glyph(panel, "Icon", "🔐", {0, 180}, {100, 100});
  engine::GameObject& q = Label(panel, "Question", "", {0, 80}, {820, 110}, 40);
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& b = ButtonObj(panel, "Choice" + std::to_string(i), {-300.0f + 200 * i, -80},
                                      {160, 120}, palette::kBlue, "00", "", 52);
    OnClick(b, &gate, [i](services::GrownUpGate& g) { g.Choose(i); });
    gate.choices[i] = &b;
  }
  engine::GameObject& close = ButtonObj(panel, "CloseButton", {0, -200}, {260, 100}, palette::kPurple,
                                        "Back", "↩️", 36);
  OnClick(close, &gate, [](services::GrownUpGate& g) { g.Close(); });
  gate.panel = &panel;
  gate.question = &TextOf(q);
  panel.SetActive(false);
  canvas.SetActive(true);

  engine::Handle<services::GrownUpGate> handle(&gate);
  scene.platform.SetLinkGate([handle](const std::string& url, std::function<void()> proceed) {
    if (services::GrownUpGate* g = handle.get()) g->Ask(url, std::move(proceed));
  });
}

}  // namespace scene
