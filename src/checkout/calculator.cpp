#include "checkout/calculator.h"

#include <charconv>

#include "checkout/game_play.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "motion/tween.h"
#include "core/object_switches.h"

namespace checkout {

namespace {

using core::SwitchScaleTween;

const char* const kEnterPrices = "Enter Item Prices";
const char* const kIncorrect = "Incorrect Price Entered";

void Show(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

// The whole text as a 32-bit signed number; none when it is not one or does not fit.
std::optional<int> ReadWhole(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace

void Calculator::Start() {
  Show(historyText, "");
  Show(POSMachineText, kEnterPrices);
}

void Calculator::EnterCost(const std::string& number) {
  tempCost = tempCost.value_or("") + number;
  Show(POSMachineText, *tempCost);
  core::PlayOneShot(&core::SoundManager::posButton);
  for (const engine::ObjectRef& key : buttons) {
    engine::GameObject* k = key.get();
    if (k == nullptr) continue;
    k->localScale = {1, 1, 1};
    SwitchScaleTween(k, false);
  }
  if (GamePlay* play = GamePlay::Instance(); play != nullptr && play->tutorial == 1) {
    if (engine::GameObject* t = play->tutNumbers.get()) t->SetActive(false);
    if (engine::GameObject* t = play->tutAdd.get()) t->SetActive(true);
  }
  SwitchScaleTween(addButton.get(), true);
}

std::optional<std::string> Calculator::PrintCost(int count,
                                                 const std::optional<std::string>& toPrint) {
  const std::string text = toPrint.value_or("");
  switch (count) {
    case 0:
      return text + ".00";
    case 1:
      return text + "0";
    case 2:
      return text;
    default:
      return std::nullopt;
  }
}

int Calculator::ParseText(const std::optional<std::string>& toParse) {
  if (!toParse) return 0;
  decimalCount = 0;
  int counter = 0;
  const std::string& text = *toParse;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (decimalCount == 1) {
      scene().log.Info("parse[" + std::to_string(i) + "]: " + std::string(1, text[i]));
      ++counter;
    }
    if (text[i] == '.') ++decimalCount;
  }
  return counter;
}

std::string Calculator::FormatAmount(int amount) {
  const std::string text = std::to_string(amount);
  return PrintCost(ParseText(text), text).value_or("");
}

std::optional<int> Calculator::EntryValue(const std::optional<std::string>& entry) const {
  if (!entry) return 0;
  const std::string& text = *entry;
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return ReadWhole(text);
  // One point: a price has whole units only, so the entry counts when nothing but zeros
  // follow the point ("12.", "12.0", "12.00"). More than two places is no price at all.
  const std::string whole = text.substr(0, point);
  const std::string fraction = text.substr(point + 1);
  if (fraction.size() > 2 || fraction.find_first_not_of('0') != std::string::npos) {
    return std::nullopt;
  }
  return ReadWhole(whole);
}

void Calculator::AddCost() {
  core::PlayOneShot(&core::SoundManager::posButton);
  SwitchScaleTween(addButton.get(), false);
  GamePlay* play = GamePlay::Instance();
  if (play != nullptr && play->tutorial == 1) {
    if (engine::GameObject* t = play->tutAdd.get()) t->SetActive(false);
  }
  Show(POSMachineText, "");

  decimalCount = 0;
  const int entryDecimals = ParseText(tempCost);
  std::optional<int> value;
  if (decimalCount < 2) value = EntryValue(tempCost);
  if (!value || *value != currentItemCost) {
    Show(POSMachineText, kIncorrect);
    tempCost.reset();
    return;
  }

  cost += *value;
  const std::string totalText = FormatAmount(cost);
  Show(POSMachineText, "Total Cost: $" + totalText);
  if (play != nullptr) Show(play->moneyOnMachine, "$" + totalText);
  toShow = POSMachineText ? POSMachineText->text : "Total Cost: $" + totalText;
  currentItemCost = 0;
  ++itemCount;

  // An entry that ends in the point is written on the roll as if keyed without it, so that
  // "12." reads + $12.00 like the others.
  std::optional<std::string> entry = tempCost;
  if (entry && !entry->empty() && entry->back() == '.') entry->pop_back();
  if (engine::Text* roll = historyText.get()) {
    roll->text += "+ $" + PrintCost(entryDecimals, entry).value_or("") + "\n";
  }

  if (play != nullptr) {
    play->AddToBill(*value);
    play->OrderMoveable();
  }
  tempCost.reset();
}

void Calculator::Clear() {
  core::PlayOneShot(&core::SoundManager::posButton);
  Show(POSMachineText, "");
  tempCost.reset();
}

void Calculator::Total() {
  core::PlayOneShot(&core::SoundManager::posButton);
}

void Calculator::SetItemCostInPOS(int _cost) {
  currentItemCost = _cost;
}

void Calculator::SetChangeInPOS(int cash) {
  change = cash;
}

void Calculator::AcceptChange() {
  scene().log.Info(std::to_string(change));
  Show(POSMachineText2, "Return: $" + FormatAmount(change));
}

void Calculator::SubractChange(int cash) {
  if (change >= cash) {
    change -= cash;
    Show(POSMachineText2, "Return: $" + FormatAmount(change));
  }
  if (change == 0) {
    Show(POSMachineText2, "Thank you!");
    StartRoutine("SpawnReceipt", SpawnReceipt());
  }
}

engine::Routine Calculator::SpawnReceipt() {
  co_await engine::WaitSeconds{1.2};
  StopRoutines("SpawnReceipt");
}

void Calculator::ResetMachine() {
  cost = 0;
  change = 0;
  Show(historyText, "");
  Show(POSMachineText, kEnterPrices);
  Show(POSMachineText2, "");
  tempCost.reset();
  currentItemCost = 0;
  itemCount = 0;
}

}  // namespace checkout
