#include "scene/till/display_pictures.h"

#include <string>

#include "engine/object_switch.h"

namespace scene::till {

namespace {
// The words the calculator shows after an add: a total for a right price, this for a wrong one.
constexpr const char* kTotal = "Total Cost:";
constexpr const char* kIncorrect = "Incorrect Price Entered";
}  // namespace

void DisplayPictures::Update() {
  const checkout::Calculator* calc = calculator.get();
  if (calc == nullptr) return;
  const std::string words = calc->POSMachineText ? calc->POSMachineText->text : std::string();
  const bool keying = calc->tempCost.has_value();
  if (engine::Text* big = keyed.get()) {
    const std::string now = keying ? "$" + *calc->tempCost : std::string();
    if (big->text != now) big->text = now;
  }
  engine::SetActive(accepted, !keying && words.rfind(kTotal, 0) == 0);
  engine::SetActive(refused, !keying && words == kIncorrect);
}

}  // namespace scene::till
