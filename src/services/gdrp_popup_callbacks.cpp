#include "services/gdrp_popup_callbacks.h"

#include "engine/game_object.h"
#include "engine/object_switch.h"
#include "engine/scene.h"
#include "services/game_config.h"

namespace services {

void GDRPPopupCallbacks::Start() {
  // The main menu reads the key on its own first frame; give it a value from the start.
  if (!scene().settings->HasKey(kGdrpEnableKey)) scene().settings->SetInt(kGdrpEnableKey, 0);
}

void GDRPPopupCallbacks::AcceptedButtonClicked() {
  engine::SetActive(AccetptButton, false);
  engine::SetActive(AfterAccetpt, true);
  engine::SetActive(OkButton, false);
  engine::SetActive(AfterOk, true);
}

void GDRPPopupCallbacks::OnOkButtonClicked() {
  gameObject().SetActive(false);
  scene().settings->SetInt(kGdrpEnableKey, 1);
}

void GDRPPopupCallbacks::OnPrivacyButtonClicked() {
  OpenConfiguredLink(scene(), "privacyLink", privacyLink);
}

}  // namespace services
