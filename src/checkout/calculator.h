#pragma once
// The till's keypad and display. The player keys the price printed on the item's tag and
// presses add; the calculator checks the entry against the price it expects, keeps the
// customer's running total, and writes every accepted price on the history roll.
#include <optional>
#include <string>
#include <vector>

#include "core/managers.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/text.h"

namespace checkout {

class GamePlay;

class Calculator : public engine::Behaviour<Calculator>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "Calculator";

  // The till screen this calculator rings up for; set when the scene is built.
  engine::Handle<GamePlay> gamePlay;
  // The add key; its scale highlight comes on with a key press and goes off with add.
  engine::ObjectRef addButton;
  engine::Handle<engine::Text> POSMachineText;   // main line: entry, total or message
  engine::Handle<engine::Text> POSMachineText2;  // second line: the change
  engine::Handle<engine::Text> historyText;      // one line per accepted price
  std::vector<engine::ObjectRef> buttons;        // keypad keys, each with a ScaleTween highlight
  // What a refused price looks like besides its message (the display shakes and flashes), so
  // that a child who cannot read it still sees that the price was not right.
  engine::ActionList onPriceRefused;

  // The entry being keyed. Absent (not merely empty) when nothing has been keyed since the
  // last add, clear or reset.
  const std::optional<std::string>& TempCost() const { return tempCost_; }
  // The prices accepted for the current customer, and their sum.
  int ItemCount() const { return itemCount_; }
  int Cost() const { return cost_; }
  // The change on the display's second line.
  int Change() const { return change_; }
  // What the main line shows.
  const std::string& ToShow() const { return toShow_; }
  // The price expected for the item being priced; 0 when none is pending.
  int CurrentItemCost() const { return currentItemCost_; }

  // `said`: the key's digits are said as it is pressed; the barcode reader, which enters the
  // whole price at once, says the price instead.
  void EnterCost(const std::string& number, bool said = true);
  void AddCost();
  void Clear();
  void Total();
  void SetItemCostInPOS(int _cost);
  void SetChangeInPOS(int cash);
  void AcceptChange();
  void SubractChange(int cash);
  void ResetMachine();
  // On tutorial levels: the keypad hand at the next key of the price (or at clear after a
  // wrong key), or the add hand once the whole price is keyed.
  void ShowTutorialHand();
  // `toPrint` with two decimal places, given how many it already has; absent for counts
  // other than 0, 1 and 2.
  std::optional<std::string> PrintCost(int count, const std::optional<std::string>& toPrint);
  // The number of characters after the first point (a second point included).
  int ParseText(const std::optional<std::string>& toParse);

  void Start() override;

 private:
  // The amount an entry stands for, or none when it cannot be a price.
  std::optional<int> EntryValue(const std::optional<std::string>& entry) const;
  std::string FormatAmount(int amount);
  engine::Routine SayTryAgain();

  std::optional<std::string> tempCost_;
  int itemCount_ = 0;
  int cost_ = 0;
  int change_ = 0;
  std::string toShow_;
  int currentItemCost_ = 0;
  int decimalCount = 0;
  int acceptedPrices = 0;  // on this till, for the praise now and then
};

}  // namespace checkout
