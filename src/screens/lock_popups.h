#pragma once
// The pop-ups behind the locks on the till's card reader and scanner: play stands still while
// one is up, and it leads to the store's machines page. Closing it shows a machine bought
// meanwhile.
//
// Two forms of each. The plain form keeps time still the whole while, the store included. The
// timed form lets time run for a moment while the store opens, then stops it again.
#include "core/base_menu.h"

namespace screens {

class PlainLockPopup : public core::BaseMenu {
 public:
  void Start() override;
  void CloseClicked();
  void OpenStore();
};

class TimedLockPopup : public core::BaseMenu {
 public:
  static constexpr float kStoreOpeningSeconds = 0.52f;

  void Start() override;
  void CloseClicked();
  void OpenStore();
  void SetTimeScaleZero();
};

class CardLocked : public engine::Behaviour<CardLocked, PlainLockPopup> {
 public:
  static constexpr const char* kTypeName = "CardLocked";
};

class ScannerLocked : public engine::Behaviour<ScannerLocked, PlainLockPopup> {
 public:
  static constexpr const char* kTypeName = "ScannerLocked";
};

class LockedCard : public engine::Behaviour<LockedCard, TimedLockPopup> {
 public:
  static constexpr const char* kTypeName = "LockedCard";
};

class LockedScanner : public engine::Behaviour<LockedScanner, TimedLockPopup> {
 public:
  static constexpr const char* kTypeName = "LockedScanner";
};

}  // namespace screens
