#include "services/grown_up_gate.h"

#include <algorithm>

#include "engine/scene.h"

namespace services {

std::string NumberInWords(int n) {
  static const char* kOnes[] = {"zero",    "one",     "two",       "three",    "four",
                                "five",    "six",     "seven",     "eight",    "nine",
                                "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  if (n < 0 || n > 99) return std::to_string(n);
  if (n < 20) return kOnes[n];
  std::string words = kTens[n / 10];
  if (n % 10 != 0) words += std::string("-") + kOnes[n % 10];
  return words;
}

void GrownUpGate::Start() {
  if (panel) panel->SetActive(false);
}

bool GrownUpGate::Asking() const { return panel && panel->activeSelf(); }

void GrownUpGate::Ask(const std::string& url, std::function<void()> proceed) {
  engine::Scene& s = scene();
  url_ = url;
  proceed_ = std::move(proceed);
  // A two-digit number written in words, offered among look-alikes (the digits swapped,
  // ten more or less), so that guessing or reading digits alone rarely gets through.
  int tens = s.random.Range(2, 10), ones = s.random.Range(1, 10);
  if (ones == tens) ones = ones % 9 + 1;
  answer_ = tens * 10 + ones;
  int swapped = ones * 10 + tens;
  int other = answer_ + (tens < 9 ? 10 : -10);
  int third = answer_ - (tens > 2 ? 10 : -20);
  values_ = {answer_, swapped, other, third};
  for (int i = 3; i > 0; --i) std::swap(values_[i], values_[s.random.Range(0, i + 1)]);
  if (question) question->text = "Grown-ups only: please tap " + NumberInWords(answer_);
  for (int i = 0; i < 4; ++i) {
    if (!choices[i]) continue;
    if (auto* label = choices[i]->Find("Label"))
      if (auto* t = label->GetComponent<engine::Text>()) t->text = std::to_string(values_[i]);
  }
  if (panel) panel->SetActive(true);
}

void GrownUpGate::Choose(int index) {
  if (!Asking() || index < 0 || index >= 4) return;
  panel->SetActive(false);
  auto proceed = std::move(proceed_);
  proceed_ = nullptr;
  if (values_[index] == answer_) {
    if (proceed) proceed();
  } else {
    scene().log.Info("grown-ups gate: wrong answer, link not opened");
  }
}

void GrownUpGate::Close() {
  if (panel) panel->SetActive(false);
  proceed_ = nullptr;
}

}  // namespace services
