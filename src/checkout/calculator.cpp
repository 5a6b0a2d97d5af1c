#include "checkout/calculator.h"

#include <charconv>

#include "checkout/game_play.h"
#include "checkout/keypad_hint.h"
#include "checkout/money_text.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "core/step_prompt.h"
#include "core/voice_lines.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "motion/tween.h"
#include "services/language_manager.h"

namespace checkout {

namespace {

using core::SwitchScaleTween;

std::string EnterPrices() {
  return services::Translated(services::TextKey::TillEnterPrices);
}
std::string Incorrect() {
  return services::Translated(services::TextKey::TillIncorrect);
}
const char* const kTryAgain = "TryAgain";
// "Try again" follows the uh-oh rather than talking over it.
constexpr double kTryAgainDelay = 0.7;
// An accepted price is praised now and then, not every time: the first, the fourth, ...
constexpr int kPraiseEvery = 3;

using core::SetText;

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
  SetText(historyText, "");
  SetText(POSMachineText, EnterPrices());
}

void Calculator::EnterCost(const std::string& number, bool said) {
  tempCost_ = tempCost_.value_or("") + number;
  SetText(POSMachineText, *tempCost_);
  managers.PlayOneShot(&core::SoundManager::posButton);
  StopRoutines(kTryAgain);
  if (said) core::SayDigits(scene().voice, number);
  if (core::StepPrompt* prompts = core::PromptsOf(gamePlay.get())) {
    if (currentItemCost_ > 0 && EntryValue(tempCost_) == currentItemCost_)
      prompts->Step(core::Line::PromptAdd, gamePlay->Tutorial());
    else
      prompts->Progress();
  }
  for (const engine::ObjectRef& key : buttons) {
    engine::GameObject* k = key.get();
    if (k == nullptr) continue;
    k->localScale = {1, 1, 1};
    SwitchScaleTween(k, false);
  }
  ShowTutorialHand();
  SwitchScaleTween(addButton.get(), true);
}

void Calculator::ShowTutorialHand() {
  GamePlay* play = gamePlay.get();
  if (play == nullptr || !play->Tutorial()) return;
  const std::optional<NextKey> next = NextKeyFor(currentItemCost_, tempCost_);
  // The keypad hand follows the next key itself; the add key has a hand of its own.
  const bool add = next && next->kind == NextKey::Kind::Add;
  core::SetActive(play->tutNumbers, next && !add);
  core::SetActive(play->tutAdd, add);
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
    if (decimalCount == 1) ++counter;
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
  managers.PlayOneShot(&core::SoundManager::posButton);
  SwitchScaleTween(addButton.get(), false);
  GamePlay* play = gamePlay.get();
  if (play != nullptr && play->Tutorial()) {
    if (engine::GameObject* t = play->tutAdd.get()) t->SetActive(false);
  }
  SetText(POSMachineText, "");

  decimalCount = 0;
  const int entryDecimals = ParseText(tempCost_);
  std::optional<int> value;
  if (decimalCount < 2) value = EntryValue(tempCost_);
  if (!value || *value != currentItemCost_) {
    SetText(POSMachineText, Incorrect());
    tempCost_.reset();
    managers.PlayOneShot(&core::SoundManager::uhOh);
    StartRoutine(kTryAgain, SayTryAgain());
    engine::Run(onPriceRefused);
    ShowTutorialHand();  // back to the price's first digit
    return;
  }

  cost_ += *value;
  const std::string totalText = Money(cost_);
  const std::string totalLine = TotalCostText(totalText);
  SetText(POSMachineText, totalLine);
  if (play != nullptr) SetText(play->moneyOnMachine, totalText);
  toShow_ = POSMachineText ? POSMachineText->text : totalLine;
  currentItemCost_ = 0;
  ++itemCount_;
  if (acceptedPrices++ % kPraiseEvery == 0)
    core::SayLine(scene().voice, core::Line::Praise, acceptedPrices / kPraiseEvery + 1);

  // An entry that ends in the point is written on the roll as if keyed without it, so that
  // "12." reads + $12.00 like the others.
  std::optional<std::string> entry = tempCost_;
  if (entry && !entry->empty() && entry->back() == '.') entry->pop_back();
  if (engine::Text* roll = historyText.get()) {
    roll->text += RollLine(PrintCost(entryDecimals, entry).value_or(""), *value) + "\n";
  }

  if (play != nullptr) {
    play->AddToBill(*value);
    play->OrderMoveable();
  }
  tempCost_.reset();
}

void Calculator::Clear() {
  managers.PlayOneShot(&core::SoundManager::posButton);
  SetText(POSMachineText, "");
  tempCost_.reset();
  StopRoutines(kTryAgain);
  core::SayLine(scene().voice, core::Line::Clear);
  if (core::StepPrompt* prompts = core::PromptsOf(gamePlay.get())) prompts->Progress();
  ShowTutorialHand();
}

engine::Routine Calculator::SayTryAgain() {
  co_await engine::WaitSeconds{kTryAgainDelay};
  core::SayLine(scene().voice, core::Line::TryAgain);
  StopRoutines(kTryAgain);
}

void Calculator::Total() {
  managers.PlayOneShot(&core::SoundManager::posButton);
}

void Calculator::SetItemCostInPOS(int _cost) {
  currentItemCost_ = _cost;
}

void Calculator::SetChangeInPOS(int cash) {
  change_ = cash;
}

void Calculator::AcceptChange() {
  scene().log.Info(std::to_string(change_));
  SetText(POSMachineText2, ReturnText(FormatAmount(change_), change_));
}

void Calculator::SubractChange(int cash) {
  if (change_ >= cash) {
    change_ -= cash;
    SetText(POSMachineText2, ReturnText(FormatAmount(change_), change_));
  }
  if (change_ == 0) SetText(POSMachineText2, services::Translated(services::TextKey::TillThankYou));
}

void Calculator::ResetMachine() {
  cost_ = 0;
  change_ = 0;
  SetText(historyText, "");
  SetText(POSMachineText, EnterPrices());
  SetText(POSMachineText2, "");
  tempCost_.reset();
  currentItemCost_ = 0;
  itemCount_ = 0;
}

}  // namespace checkout
