#pragma once
// The parts of the till screen, each built by its own file, in the order they are drawn.
// Each fills the fields of the till screen that refer to what it builds.
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace checkout {
class Calculator;
class Customer;
class GamePlay;
class OrderController;
}  // namespace checkout

namespace scene::till {

// counter_and_belt.cpp: the shop behind the counter (the screen's first background), then the
// counter with its belt.
void BuildShop(engine::GameObject& root, checkout::GamePlay& play);
void BuildCounterAndBelt(engine::GameObject& root);

// customers.cpp: the queue with its eight figures; later, over the counter, their wallets with
// the payment pieces (whose targets, the drawer and the card machine, must exist by then).
checkout::Customer& BuildCustomers(engine::GameObject& root, checkout::GamePlay& play);
void BuildWallets(engine::GameObject& root, checkout::Customer& queue, checkout::GamePlay& play);

// machines.cpp: the till with its printer, money display and history roll; the card machine
// and the scanner's place with their locks; the bag; the open cash drawer; the receipts; the
// barcode reader (which scans into the calculator, so it comes after the keypad).
engine::Text& BuildTill(engine::GameObject& root, checkout::GamePlay& play);
void BuildMachineBays(engine::GameObject& root, checkout::GamePlay& play);
void BuildBag(engine::GameObject& root, checkout::GamePlay& play);
void BuildCashDrawer(engine::GameObject& root, checkout::GamePlay& play);
void BuildReceipts(engine::GameObject& root, checkout::GamePlay& play);
void BuildBarcodeReader(engine::GameObject& root, checkout::GamePlay& play);

// products.cpp: the belt's order controller with the twenty products.
checkout::OrderController& BuildProducts(engine::GameObject& root, checkout::GamePlay& play);

// keypad.cpp: the calculator: display, digit keys, clear, "00", add and total.
checkout::Calculator& BuildKeypad(engine::GameObject& root, checkout::GamePlay& play,
                                  checkout::OrderController& controller, engine::Text& history);

// hud.cpp: coins, customers, bags, the timer, the power-ups, pause and settings.
void BuildHud(engine::GameObject& root, checkout::GamePlay& play);

// effects.cpp: the star bursts and the poof.
void BuildEffects(engine::GameObject& root, checkout::GamePlay& play);

// tutorial_pointers.cpp: the ten pointing hands of the tutorial levels.
void BuildTutorialPointers(engine::GameObject& root, checkout::GamePlay& play);

}  // namespace scene::till
