// The pointing hands of the tutorial levels, one for every step of serving a customer. Each
// pulses while shown and lets touches through to what it points at.
#include <string>

#include "checkout/game_play.h"
#include "engine/ui/image.h"
#include "scene/till/layout.h"
#include "scene/till/motion_kit.h"
#include "scene/till/till_parts.h"
#include "scene/ui_kit.h"

namespace scene::till {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kHand = 96;

engine::GameObject* Pointer(GameObject& parent, const std::string& name, const std::string& hand,
                            Vec2 at) {
  GameObject& pointer = ui::Glyph(parent, name, hand, at, {kHand, kHand});
  // A little see-through, so that a number under the finger still shows.
  pointer.GetComponent<engine::Image>()->color = {255, 255, 255, 215};
  AddPulse(pointer, true, 1.2f, 0.4f);
  pointer.SetActive(false);
  return &pointer;
}

}  // namespace

void BuildTutorialPointers(GameObject& root, checkout::GamePlay& play) {
  GameObject& hands = ui::Node(root, "TutorialPointers", {0, 0}, {1280, 720});
  // Between the middle keys, so that no number is hidden.
  const Vec2 keypad = (layout::Key(1, 1) + layout::Key(2, 2)) * 0.5f;
  const Vec2 add = (layout::Key(3, 1) + layout::Key(3, 2)) * 0.5f;
  const Vec2 total = (layout::Key(2, 3) + layout::Key(3, 3)) * 0.5f;
  play.tutNumbers = Pointer(hands, "tutNumbers", "👆", {keypad.x + 6, keypad.y - 20});
  play.tutAdd = Pointer(hands, "tutAdd", "👆", {add.x + 10, add.y - 70});
  play.tutTotal = Pointer(hands, "tutTotal", "👆", {total.x + 20, total.y - 62});
  play.tutCandy = Pointer(hands, "tutCandy", "👈", {layout::kCandy.x + 110, layout::kCandy.y});
  play.tutIcecream =
      Pointer(hands, "tutIcecream", "👈", {layout::kIcecream.x + 110, layout::kIcecream.y});
  play.tutItem = Pointer(hands, "tutItem", "👉", {layout::kBeltEnd.x - 115, layout::kBeltEnd.y});
  play.tutCash = Pointer(hands, "tutCash", "👇", {layout::kDrawer.x, layout::kDrawer.y + 105});
  play.tutReceipt =
      Pointer(hands, "tutReceipt", "👉", {layout::kReceipt.x - 105, layout::kReceipt.y});
  play.tutBarcode =
      Pointer(hands, "tutBarcode", "👉", {layout::kScanner.x - 120, layout::kScanner.y});
  play.tutCard =
      Pointer(hands, "tutCard", "👈", {layout::kCardMachine.x + 120, layout::kCardMachine.y});
}

}  // namespace scene::till
