// The pointing hands of the tutorial levels, one for every step of serving a customer. A hand
// at something to tap pulses; a hand at something to drag slides over to where it goes. All
// let touches through to what they point at.
#include <string>

#include "checkout/calculator.h"
#include "checkout/game_play.h"
#include "engine/ui/image.h"
#include "scene/sliding_hand.h"
#include "scene/till/keypad_hand.h"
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

// A hand that shows a drag, from a point (or an object) to an object (or a point).
GameObject* DragHand(GameObject& parent, const std::string& name, Vec2 from,
                     const engine::ObjectRef& fromObject, Vec2 to,
                     const engine::ObjectRef& toObject) {
  GameObject& hand = ui::Glyph(parent, name, "👆", from, {kHand, kHand});
  auto& slide = hand.AddComponent<SlidingHand>();
  slide.from = from;
  slide.fromObject = fromObject;
  slide.to = to;
  slide.toObject = toObject;
  hand.SetActive(false);
  return &hand;
}

// The keypad hand walks from key to key as the price is keyed.
void FollowTheKeys(GameObject& hand, checkout::GamePlay& play) {
  GameObject* calc = play.calculator.get();
  if (calc == nullptr) return;
  auto& follow = hand.AddComponent<KeypadHand>();
  follow.calculator = calc->GetComponent<checkout::Calculator>();
  for (int d = 0; d <= 9; ++d) follow.digits[d] = calc->Find("Key" + std::to_string(d));
  follow.clearKey = calc->Find("ClearKey");
  follow.addKey = play.addButton;
}

}  // namespace

void BuildTutorialPointers(GameObject& root, checkout::GamePlay& play) {
  GameObject& hands = ui::Node(root, "TutorialPointers", {0, 0}, {1280, 720});
  // Between the middle keys, so that no number is hidden.
  const Vec2 keypad = (layout::Key(1, 1) + layout::Key(2, 2)) * 0.5f;
  const Vec2 add = (layout::Key(3, 1) + layout::Key(3, 2)) * 0.5f;
  const Vec2 total = (layout::Key(2, 3) + layout::Key(3, 3)) * 0.5f;
  play.tutNumbers = Pointer(hands, "tutNumbers", "👆", {keypad.x + 6, keypad.y - 20});
  FollowTheKeys(*play.tutNumbers, play);
  play.tutAdd = Pointer(hands, "tutAdd", "👆", {add.x + 10, add.y - 70});
  play.tutTotal = Pointer(hands, "tutTotal", "👆", {total.x + 20, total.y - 62});
  play.tutCandy = Pointer(hands, "tutCandy", "👈", {layout::kCandy.x + 110, layout::kCandy.y});
  play.tutIcecream =
      Pointer(hands, "tutIcecream", "👈", {layout::kIcecream.x + 110, layout::kIcecream.y});
  // The drags: the priced item into the bag, the offered payment piece onto the drawer or the
  // card machine, the printed receipt into the customer's wallet, the barcode reader over the
  // item at the end of the belt.
  const Vec2 offered = layout::kWallet + layout::kPieceOffered;
  play.tutItem = DragHand(hands, "tutItem", layout::kBeltEnd, {}, layout::kBagOut, play.shopingBag);
  play.tutCash = DragHand(hands, "tutCash", offered, {}, layout::kDrawer, play.cashMachineOpen);
  play.tutReceipt = DragHand(hands, "tutReceipt", layout::kReceipt, {}, layout::kWallet, {});
  play.tutBarcode =
      DragHand(hands, "tutBarcode", layout::kScanner, play.barcodeReader, layout::kBeltEnd, {});
  play.tutCard = DragHand(hands, "tutCard", offered, {}, layout::kCardMachine, play.cardMachine);
}

}  // namespace scene::till
