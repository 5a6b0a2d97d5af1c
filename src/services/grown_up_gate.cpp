#include "services/grown_up_gate.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene.h"
#include "engine/services/catalogue.h"
#include "services/language_manager.h"

namespace services {

namespace {
constexpr const char* kQuestionStart = "Grown-ups only: please type ";
}  // namespace

std::string NumberInWords(int n) {
  static const char* kOnes[] = {"zero",    "one",     "two",       "three",    "four",
                                "five",    "six",     "seven",     "eight",    "nine",
                                "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                "fifty", "sixty", "seventy", "eighty", "ninety"};
  if (n < 0 || n > 999) return std::to_string(n);
  if (n >= 100) {
    std::string words = std::string(kOnes[n / 100]) + " hundred";
    if (n % 100 != 0) words += " and " + NumberInWords(n % 100);
    return words;
  }
  if (n < 20) return kOnes[n];
  std::string words = kTens[n / 10];
  if (n % 10 != 0) words += std::string("-") + kOnes[n % 10];
  return words;
}

int NumberFromWords(const std::string& words) {
  for (int n = 0; n <= 999; ++n)
    if (NumberInWords(n) == words) return n;
  return -1;
}

void GrownUpGate::Start() {
  if (panel) panel->SetActive(false);
  // A lockout saved by an earlier run goes on for what is left of it. A device clock set back
  // cannot make it longer than a minute.
  if (auto until = scene().settings->FindInt(kGateLockedUntilKey)) {
    const std::int64_t left = *until - scene().platform.WallClockSeconds();
    if (left > 0) lockedUntil_ = Now() + std::min<double>(static_cast<double>(left), kLockSeconds);
  }
}

double GrownUpGate::Now() const {
  return scene().time().unscaledTime;
}

bool GrownUpGate::Asking() const {
  return panel && panel->activeSelf();
}

bool GrownUpGate::Locked() const {
  return lockedUntil_ > Now();
}

void GrownUpGate::Ask(const std::string& what, std::function<void()> proceed) {
  what_ = what;
  proceed_ = std::move(proceed);
  NewQuestion();
  ShowView();
  if (panel) panel->SetActive(true);
  if (Locked()) scene().log.Info("grown-ups gate: shut for a while after two wrong answers");
}

void GrownUpGate::NewQuestion() {
  // Any number from 100 to 999, so all three digits must be right and none can be guessed
  // from the others.
  answer_ = scene().random.Range(100, 1000);
  typed_.clear();
  if (question) {
    if (const auto* language = LanguageManager::Instance()) {
      question->text = engine::FillPlaceholder(language->Text(TextKey::GateQuestion), "number",
                                               language->Words(answer_));
    } else {
      question->text = kQuestionStart + NumberInWords(answer_);
    }
  }
  if (entry) entry->text = "_ _ _";
}

void GrownUpGate::ShowView() {
  bool locked = Locked();
  if (keypad) keypad->SetActive(!locked);
  if (lockedView) lockedView->SetActive(locked);
  if (locked && lockBar)
    lockBar->SetFillAmount(static_cast<float>((lockedUntil_ - Now()) / kLockSeconds));
}

void GrownUpGate::Key(int digit) {
  if (!Asking() || Locked() || digit < 0 || digit > 9) return;
  typed_ += static_cast<char>('0' + digit);
  if (static_cast<int>(typed_.size()) < kDigits) {
    if (entry) {
      std::string shown;
      for (int i = 0; i < kDigits; ++i) {
        if (i > 0) shown += ' ';
        shown += i < static_cast<int>(typed_.size()) ? typed_[i] : '_';
      }
      entry->text = shown;
    }
    return;
  }
  if (std::stoi(typed_) == answer_) {
    wrong_ = 0;
    panel->SetActive(false);
    auto proceed = std::move(proceed_);
    proceed_ = nullptr;
    if (proceed) proceed();
    return;
  }
  ++wrong_;
  scene().log.Info("grown-ups gate: wrong answer, " + what_ + " not let through");
  if (wrong_ >= kTriesBeforeLock) {
    wrong_ = 0;
    lockedUntil_ = Now() + kLockSeconds;
    scene().settings->SetInt(kGateLockedUntilKey, scene().platform.WallClockSeconds() +
                                                      static_cast<std::int64_t>(kLockSeconds));
    scene().log.Info("grown-ups gate: two wrong answers; shut for a minute");
  }
  NewQuestion();
  if (entry && !Locked()) entry->text = "❌ _ _ _";
  ShowView();
}

void GrownUpGate::Update() {
  if (!Asking()) return;
  if (scene().BackKeyDown()) {
    Close();
    return;
  }
  // While shut the bar runs down; when the minute is over the keypad comes back by itself.
  bool keypadShown = keypad && keypad->activeSelf();
  if (Locked() || !keypadShown) ShowView();
}

void GrownUpGate::Close() {
  if (panel) panel->SetActive(false);
  proceed_ = nullptr;
  typed_.clear();
}

}  // namespace services
