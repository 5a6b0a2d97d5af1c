// The till and its machines: the till with its printer, money display and history roll, the
// card machine and the barcode reader's place in the counter's front (each under its lock
// until bought), the shopping bag, the open cash drawer, the receipts and the barcode reader.
#include "checkout/game_play.h"
#include "checkout/interactable_item.h"
#include "checkout/order_dragable.h"
#include "engine/box_collider.h"
#include "engine/ui/image.h"
#include "progress/level_limits.h"
#include "scene/tap_wiggle.h"
#include "scene/till/layout.h"
#include "scene/till/motion_kit.h"
#include "scene/till/till_parts.h"
#include "scene/ui_kit.h"

namespace scene::till {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;

constexpr Color kTillBody{96, 140, 206, 255};
constexpr Color kTillDark{44, 52, 76, 255};
constexpr Color kLcd{36, 78, 60, 255};
constexpr Color kLcdText{160, 255, 180, 255};
constexpr Color kDrawerFront{78, 112, 168, 255};
constexpr Color kDrawerInside{236, 226, 200, 255};
constexpr Color kCompartment{212, 198, 164, 255};
constexpr Color kTerminal{52, 62, 96, 255};
constexpr Color kTerminalScreen{190, 232, 255, 255};
constexpr Color kReader{64, 68, 86, 255};
constexpr Color kReaderRed{255, 70, 70, 255};
constexpr Color kBeam{255, 60, 60, 70};
constexpr Color kLaser{255, 40, 40, 230};
constexpr Color kLockTile{214, 218, 228, 255};

constexpr Vec2 kMachineSize{160, 140};

// The barcode reader's look: a head with a red window at the top and a handle below.
void DrawReader(GameObject& reader, std::uint8_t alpha) {
  auto tint = [alpha](Color c) { return Color{c.r, c.g, c.b, alpha}; };
  ui::Panel(reader, "Handle", {38, -34}, {46, 70}, tint(kReader), 16).localEuler.z = -14;
  ui::Panel(reader, "Head", {0, 12}, {150, 74}, tint(kReader), 24);
  ui::Panel(reader, "Window", {0, 40}, {112, 16}, tint(kReaderRed), 8);
  ui::Panel(reader, "Trigger", {14, -18}, {18, 26}, tint(palette::kYellow), 8);
}

// A grey tile with the machine's picture faded under a big lock; a tap asks to unlock it, and
// the padlock wiggles at the touch.
GameObject& LockTile(GameObject& root, const std::string& name, Vec2 at) {
  GameObject& lock = ui::ButtonObj(root, name, at, kMachineSize, kLockTile, "");
  lock.GetComponent<engine::Image>()->borderColor = palette::kGrey;
  lock.AddComponent<TapWiggle>().onlyWhenLocked = false;
  return lock;
}

void WigglePadlock(GameObject& lockTile) {
  if (GameObject* padlock = lockTile.Find("Lock"))
    lockTile.GetComponent<TapWiggle>()->target = padlock;
}

}  // namespace

engine::Text& BuildTill(GameObject& root, checkout::GamePlay& play) {
  GameObject& till = ui::Panel(root, "Till", layout::kTill, layout::kTillSize, kTillBody, 26);
  ui::Panel(till, "PrinterSlot", {0, layout::kTillSize.y / 2 - 14}, {120, 14}, kTillDark, 7);
  GameObject& lcd = ui::Panel(root, "MoneyDisplay", layout::kMoneyDisplay, {140, 64}, kLcd, 14);
  play.moneyOnMachine =
      &ui::TextOf(ui::Label(lcd, "moneyOnMachine", "", {0, 0}, {134, 60}, 30, kLcdText));
  GameObject& roll =
      ui::Panel(root, "HistoryRoll", layout::kHistory, {136, 96}, palette::kPaper, 8);
  GameObject& history = ui::Label(roll, "historyText", "", {0, 0}, {128, 92}, 20, palette::kInk);
  // The closed drawer, under the till; the open one is drawn over it when it opens.
  GameObject& drawer =
      ui::Panel(root, "DrawerFront", layout::kDrawer, {196, 110}, kDrawerFront, 18);
  ui::Panel(drawer, "Handle", {0, 10}, {90, 18}, palette::kCream, 9);
  return ui::TextOf(history);
}

void BuildMachineBays(GameObject& root, checkout::GamePlay& play) {
  // The card machine, shown once bought. Its child 0 is the drop target for the card, child 1
  // the light that says the card went through.
  GameObject& machine = ui::Node(root, "cardMachine", layout::kCardMachine, kMachineSize);
  GameObject& closed = ui::Panel(machine, "cardMachineClosed", {0, 0}, {122, 140}, kTerminal, 22);
  closed.AddComponent<engine::BoxCollider2D>().scale = {1.3f, 1.3f};
  AddPulse(closed, false, 1.1f);
  ui::Panel(closed, "Screen", {0, 36}, {96, 46}, kTerminalScreen, 10);
  ui::Glyph(closed, "CardSlot", "💳", {0, -30}, {70, 70});
  GameObject& approved = ui::Glyph(machine, "Approved", "✅", {62, 62}, {84, 84});
  approved.SetActive(false);
  machine.SetActive(false);
  play.cardMachine = &machine;
  play.cardMachineClosed = &closed;

  GameObject& cardLock = LockTile(root, "cardLock", layout::kCardMachine);
  GameObject& card = ui::Glyph(cardLock, "Machine", "💳", {-22, 18}, {90, 90});
  card.GetComponent<engine::Image>()->color = {255, 255, 255, 110};
  ui::Glyph(cardLock, "Lock", "🔒", {34, -28}, {78, 78});
  WigglePadlock(cardLock);
  ui::OnClick(cardLock, &play, [](checkout::GamePlay& p) { p.CardReaderLockClicked(); });
  play.cardLock = &cardLock;

  GameObject& scannerLock = LockTile(root, "scannerLock", layout::kScanner);
  GameObject& silhouette = ui::Node(scannerLock, "Machine", {-10, 14}, {150, 120});
  silhouette.localScale = {0.7f, 0.7f, 1};
  DrawReader(silhouette, 110);
  ui::Glyph(scannerLock, "Lock", "🔒", {34, -28}, {78, 78});
  WigglePadlock(scannerLock);
  ui::OnClick(scannerLock, &play, [](checkout::GamePlay& p) { p.ScannerLockClicked(); });
  play.scannerLock = &scannerLock;
}

void BuildBag(GameObject& root, checkout::GamePlay& play) {
  // Named for the drop zone it is: items are bagged when they touch it, and it is larger
  // than the picture so that a child's aim is good enough.
  GameObject& bag = ui::Glyph(root, "Bag", "🛍️", layout::kBagAway, {170, 170});
  AddMove(bag, layout::kBagAway, layout::kBagOut, 0.6f);
  bag.AddComponent<engine::BoxCollider2D>().scale = {1.4f, 1.3f};
  AddPulse(bag, false, 1.12f);
  play.shopingBag = &bag;
}

void BuildCashDrawer(GameObject& root, checkout::GamePlay& play) {
  GameObject& open = ui::Panel(root, "cashMachineOpen", {layout::kDrawer.x, layout::kDrawer.y + 6},
                               {206, 130}, kDrawerInside, 18);
  open.GetComponent<engine::Image>()->borderColor = kDrawerFront;
  open.GetComponent<engine::Image>()->borderWidth = 8;
  for (int i = 0; i < 4; ++i)
    ui::Panel(open, "Compartment", {-69.0f + i * 46, 0}, {40, 96}, kCompartment, 10);
  ui::Glyph(open, "Coins", "🪙", {-69, -20}, {38, 38});
  ui::Glyph(open, "Notes", "💵", {23, 22}, {42, 42});
  // The money just paid, lying on top; the payment's star burst puts it there.
  GameObject& paid = ui::Glyph(open, "drawer", "💰", {0, 0}, {96, 96});
  paid.SetActive(false);
  open.AddComponent<engine::BoxCollider2D>().scale = {1.3f, 1.3f};
  AddPulse(open, false, 1.08f);
  open.SetActive(false);
  play.cashMachineOpen = &open;
  play.drawer = &paid;
}

void BuildReceipts(GameObject& root, checkout::GamePlay& play) {
  GameObject& receipts = ui::Node(root, "Receipts", {0, 0}, {1280, 720});
  for (int c = 0; c < progress::kCustomerFigures; ++c) {
    // Prints out of the till's slot: the paper shows from the top down as it comes out.
    GameObject& slip =
        ui::Glyph(receipts, "reciept", "🧾", layout::kReceipt, layout::kReceiptSize);
    auto& paper = *slip.GetComponent<engine::Image>();
    paper.raycastTarget = true;
    paper.preserveAspect = false;
    paper.fillMethod = engine::Image::Fill::Vertical;
    paper.fillFromEnd = true;
    paper.SetFillAmount(0);
    auto& hand = slip.AddComponent<checkout::OrderDragable>();
    hand.gamePlay = &play;
    hand.SetEnabled(false);
    AddPulse(slip, false, 1.12f);
    slip.AddComponent<engine::BoxCollider2D>().scale = {1.15f, 1.1f};
    slip.SetActive(false);
    play.receipt.emplace_back(&slip);
  }
}

void BuildBarcodeReader(GameObject& root, checkout::GamePlay& play) {
  GameObject& reader =
      ui::Panel(root, "barcodeReader", layout::kScanner, {150, 120}, {0, 0, 0, 0}, 0);
  auto& tool = reader.AddComponent<checkout::InteractableItem>();
  tool.actionOnItem = checkout::ActionOnItem::DragDrop;
  tool.gamePlay = &play;
  // The red light the reader throws up at the product while it is moved.
  GameObject& beam = ui::Panel(reader, "ScanBeam", {0, 110}, {104, 120}, kBeam, 16);
  beam.GetComponent<engine::Image>()->raycastTarget = false;
  ui::Panel(beam, "Laser", {0, 50}, {150, 10}, kLaser, 5)
      .GetComponent<engine::Image>()
      ->raycastTarget = false;
  beam.SetActive(false);
  DrawReader(reader, 255);
  tool.itemToSpawn = &beam;
  tool.subItemHolder = play.calculator;
  AddPulse(reader, false, 1.12f);
  // It scans as soon as its light reaches the product, a little above its head; at rest the
  // box stays clear of the products on the belt, even a pulsing one.
  auto& scan = reader.AddComponent<engine::BoxCollider2D>();
  scan.scale = {1.1f, 1.3f};
  scan.offset = {0, 20};
  reader.SetActive(false);
  play.barcodeReader = &reader;
}

}  // namespace scene::till
