#pragma once
// The privacy notice on the main menu. A grown-up ticks "I agree", which swaps the tick box
// for a ticked one and the greyed OK for a live one; OK closes the notice and remembers it.
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace services {

// 0 or missing: the notice has not been confirmed yet; 1: confirmed.
inline constexpr const char* kGdrpEnableKey = "GDRPEnable";

class GDRPPopupCallbacks : public engine::Behaviour<GDRPPopupCallbacks> {
 public:
  static constexpr const char* kTypeName = "GDRPPopupCallbacks";

  engine::ObjectRef AccetptButton;  // the tick box
  engine::ObjectRef AfterAccetpt;   // the ticked box that replaces it
  engine::ObjectRef OkButton;       // OK, greyed until the box is ticked
  engine::ObjectRef AfterOk;        // the live OK that replaces it
  std::string privacyLink;          // the privacy-policy page

  void OnPrivacyButtonClicked();
  void AcceptedButtonClicked();
  void OnOkButtonClicked();

  void Start() override;
};

}  // namespace services
