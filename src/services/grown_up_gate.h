#pragma once
// Stands before everything a grown-up must decide: every link that leaves the game (store
// page, the maker's apps, the privacy page) and the consent to tracking. It asks for a
// three-digit number written in words, typed on a keypad of its own: a reading grown-up
// answers at once, a child tapping at random gets through about once in a thousand tries.
// Two wrong answers shut it for a minute (an hourglass shows how long); back closes it.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace services {

// When the gate's lockout ends, in seconds since 1970 by the device's clock: a child who
// starts the game again inside the minute finds the gate still shut.
inline constexpr const char* kGateLockedUntilKey = "GateLockedUntil";

class GrownUpGate : public engine::Behaviour<GrownUpGate> {
 public:
  static constexpr const char* kTypeName = "GrownUpGate";
  static constexpr int kDigits = 3;
  static constexpr int kTriesBeforeLock = 2;
  // Real seconds: the gate is also asked over paused play (time scale 0).
  static constexpr double kLockSeconds = 60;

  engine::ObjectRef panel;       // the whole gate; shown while asking
  engine::ObjectRef keypad;      // question, entry and keys: hidden while shut
  engine::ObjectRef lockedView;  // the hourglass and its bar: shown while shut
  engine::Handle<engine::Text> question;
  engine::Handle<engine::Text> entry;
  engine::Handle<engine::Image> lockBar;  // the share of the minute still to wait

  // Shows the gate; `proceed` runs once the right number has been typed, else never. `what`
  // names the request in the log.
  void Ask(const std::string& what, std::function<void()> proceed);
  void Key(int digit);
  void Close();
  bool Asking() const;
  bool Locked() const;
  int Answer() const { return answer_; }
  const std::string& Typed() const { return typed_; }

  void Start() override;
  void Update() override;

 private:
  void NewQuestion();
  void ShowView();
  double Now() const;

  std::function<void()> proceed_;
  std::string what_;
  std::string typed_;
  int answer_ = 0;
  int wrong_ = 0;  // wrong answers since the last lock or pass; kept when the gate closes
  double lockedUntil_ = -1;
};

// "seven hundred and twelve" for 712; 0..999.
std::string NumberInWords(int n);
// The number `words` names (as NumberInWords writes it), or -1.
int NumberFromWords(const std::string& words);

}  // namespace services
