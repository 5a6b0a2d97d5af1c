#include "scene/till/display_pictures.h"

#include <string>

#include "engine/object_switch.h"
#include "services/language_manager.h"

namespace scene::till {

void DisplayPictures::Update() {
  const checkout::Calculator* calc = calculator.get();
  if (calc == nullptr) return;
  const std::string words = calc->POSMachineText ? calc->POSMachineText->text : std::string();
  const bool keying = calc->TempCost().has_value();
  if (engine::Text* big = keyed.get()) {
    const std::string now = keying ? "$" + *calc->TempCost() : std::string();
    if (big->text != now) big->text = now;
  }
  // After an add the calculator shows the customer's total for a right price (and keeps it as
  // what it shows), its refusal for a wrong one, in the game's language.
  if (incorrect_.empty()) incorrect_ = services::Translated(services::TextKey::TillIncorrect);
  const bool right = calc->ItemCount() > 0 && !words.empty() && words == calc->ToShow();
  engine::SetActive(accepted, !keying && right);
  engine::SetActive(refused, !keying && words == incorrect_);
}

}  // namespace scene::till
