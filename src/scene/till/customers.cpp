// The customers: eight figures behind the counter that walk in from the shop's door and back
// out, and their wallets on the counter with the payment pieces inside.
#include <string>

#include "checkout/currency_dragable.h"
#include "checkout/customer.h"
#include "checkout/game_play.h"
#include "engine/animation.h"
#include "engine/box_collider.h"
#include "engine/ui/image.h"
#include "progress/level_limits.h"
#include "scene/figure_clips.h"
#include "scene/people.h"
#include "scene/till/layout.h"
#include "scene/till/motion_kit.h"
#include "scene/till/till_parts.h"
#include "scene/ui_kit.h"
#include "services/language_manager.h"

namespace scene::till {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kPurses[] = {"👛", "👝"};
constexpr float kWalkSeconds = 2.2f;

// The pieces of a wallet, by their number in it: 1 to 4 cash from the biggest note to the
// smallest coin, 5 the card. Piece 0 is never offered and stays out of sight.
struct PieceLook {
  const char* name;
  const char* glyph;
  float size;
};
constexpr PieceLook kPieces[] = {{"Spare", "💶", 110},       {"BigNote", "💵", 140},
                                 {"Note", "💴", 124},        {"Coin", "🪙", 108},
                                 {"SmallCoin", "🪙", 86}, {"Card", "💳", 128}};

// The notes a child is handed are those of the money the game counts in, where that money has
// a picture of its own; otherwise the game's own mix.
std::string PieceGlyph(const PieceLook& look) {
  const std::string name = look.name;
  if (name != "BigNote" && name != "Note" && name != "Spare") return look.glyph;
  const auto* language = services::LanguageManager::Instance();
  if (language == nullptr || language->Current().note.empty()) return look.glyph;
  return language->Current().note;
}

engine::Animation& AddWalkAndIdle(GameObject& body) {
  auto& animation = body.AddComponent<engine::Animation>();
  animation.clips["Walk"] = StepClip(0, 14, 0, 4);
  animation.clips["Idle"] = BreathClip(0, false);
  return animation;
}

}  // namespace

checkout::Customer& BuildCustomers(GameObject& root, checkout::GamePlay& play) {
  GameObject& holder = ui::Node(root, "Customer", {0, 0}, {1280, 720});
  auto& queue = holder.AddComponent<checkout::Customer>();
  queue.gamePlay = &play;
  play.customerQueue = &queue;
  for (int c = 0; c < progress::kCustomerFigures; ++c) {
    GameObject& figure =
        ui::Node(holder, "Customer" + std::to_string(c), layout::kDoor, layout::kFigureSize);
    auto& in = AddMove(figure, layout::kDoor, layout::kAtCounter, kWalkSeconds, true,
                       motion::Ease::Linear);
    in.onComplete.push_back(
        engine::Action::To(&queue, [](checkout::Customer& q) { q.CustomerStandOnCounter(); }));
    auto& out = AddMove(figure, layout::kAtCounter, layout::kDoor, kWalkSeconds, false,
                        motion::Ease::Linear);
    out.onComplete.push_back(
        engine::Action::To(&queue, [](checkout::Customer& q) { q.NextCustomerAppear(); }));
    GameObject& body = ui::Glyph(figure, "Body", kPeople[c], {0, 0}, layout::kFigureSize);
    queue.customers.emplace_back(&AddWalkAndIdle(body));
    figure.SetActive(false);
  }
  return queue;
}

void BuildWallets(GameObject& root, checkout::Customer& queue, checkout::GamePlay& play) {
  GameObject& wallets = ui::Node(root, "Wallets", {0, 0}, {1280, 720});
  for (int c = 0; c < progress::kCustomerFigures; ++c) {
    // The receipt's drop zone is the wallet itself, larger than its picture.
    GameObject& purse = ui::Node(wallets, "wallet", layout::kWallet, {150, 140});
    purse.AddComponent<engine::BoxCollider2D>().scale = {1.6f, 1.6f};
    AddPulse(purse, false, 1.15f);

    GameObject& pocket = ui::Node(purse, "Pieces", {0, 0}, {150, 140});
    for (int p = 0; p < 6; ++p) {
      const PieceLook& look = kPieces[p];
      GameObject& piece =
          ui::Glyph(pocket, look.name, PieceGlyph(look), {0, 0}, {look.size, look.size});
      piece.GetComponent<engine::Image>()->raycastTarget = true;
      // Out of the wallet when the total key is pressed, then over towards the till.
      AddMove(piece, {0, 0}, layout::kPieceOut, 0.6f, true).SetEnabled(false);
      AddMove(piece, layout::kPieceOut, layout::kPieceOffered, 0.8f);
      AddPulse(piece, false, 1.15f);
      auto& turn = piece.AddComponent<motion::RotateTween>();
      turn.from = 0;
      turn.to = layout::kPieceTurn;
      turn.duration = 0.8f;
      turn.ease = motion::Ease::QuadOut;
      piece.AddComponent<engine::BoxCollider2D>();
      auto& pay = piece.AddComponent<checkout::CurrencyDragable>();
      pay.gamePlay = &play;
      pay.itemToCollide =
          p == checkout::Customer::kCardPiece ? play.cardMachineClosed : play.cashMachineOpen;
      // Tucked small inside the wallet; its highlight brings it to full size when offered.
      piece.localScale = {0.4f, 0.4f, 1};
      if (p == 0) piece.SetActive(false);
    }
    // The wallet's front hides the pieces inside and keeps fingers off them until one is
    // offered.
    GameObject& front = ui::Glyph(purse, "Front", kPurses[c % 2], {0, 0}, {150, 140});
    front.GetComponent<engine::Image>()->raycastTarget = true;

    purse.SetActive(false);
    queue.wallet.emplace_back(&purse);
  }
}

}  // namespace scene::till
