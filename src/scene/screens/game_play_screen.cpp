// The till screen: the shop with its customers, the counter and belt, the till's machines and
// keypad, the HUD, the effects and the tutorial pointers, in the order they are drawn.
#include "checkout/customer.h"
#include "checkout/game_play.h"
#include "checkout/hint_coach.h"
#include "checkout/order_controller.h"
#include "core/step_prompt.h"
#include "progress/level_limits.h"
#include "scene/screens/screen_builders.h"
#include "scene/till/till_parts.h"
#include "scene/ui_kit.h"

namespace scene::screens {

core::BaseMenu& BuildGamePlay(engine::GameObject& templates) {
  engine::GameObject& root = ui::ScreenRoot(templates, "GamePlay");
  auto& play = root.AddComponent<checkout::GamePlay>();
  play.state = core::GameState::GamePlay;
  play.isPopup = false;
  play.moneyOnMachineINT = progress::kMoneyOnMachine;
  root.AddComponent<core::StepPrompt>();

  till::BuildShop(root, play);
  checkout::Customer& queue = till::BuildCustomers(root, play);
  till::BuildCounterAndBelt(root);
  engine::Text& history = till::BuildTill(root, play);
  till::BuildMachineBays(root, play);
  till::BuildBag(root, play);
  checkout::OrderController& controller = till::BuildProducts(root, play);
  till::BuildCashDrawer(root, play);
  till::BuildWallets(root, queue, play);
  till::BuildReceipts(root, play);
  till::BuildKeypad(root, play, controller, history);
  till::BuildBarcodeReader(root, play);
  till::BuildHud(root, play);
  till::BuildEffects(root, play);
  till::BuildTutorialPointers(root, play);
  auto& coach = root.AddComponent<checkout::HintCoach>();
  coach.gamePlay = &play;
  play.hints = &coach;
  return play;
}

}  // namespace scene::screens
