#include "progress/save_warning.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/services/settings_store.h"

namespace progress {

void SaveWarning::Start() {
  if (bubble) bubble->SetActive(false);
  Follow();
}

void SaveWarning::Update() {
  Follow();
}

// The store's word, looked at every frame (a failed save can come at any moment, a save that
// lands again takes the picture away).
void SaveWarning::Follow() {
  engine::SettingsStore* store = scene().settings.get();
  bool kept = store == nullptr || store->ProgressKept();
  // A full-screen card (the consent card, an ad, the grown-ups' gate) has its own controls
  // where the picture stands: it steps aside until the card is gone.
  bool show = !kept && !scene().CoverShown();
  if (picture && picture->activeSelf() != show) picture->SetActive(show);
  if (!show && bubble && bubble->activeSelf()) bubble->SetActive(false);
  if (show && sentence && bubble && bubble->activeSelf())
    sentence->text = Sentence(store->NotKeptReason());
}

std::string SaveWarning::Sentence(const std::string& reason) const {
  return translated.empty() ? reason : translated;
}

void SaveWarning::ToggleSentence() {
  if (!bubble) return;
  bool show = !bubble->activeSelf();
  bubble->SetActive(show);
  if (show) {
    engine::SettingsStore* store = scene().settings.get();
    if (store && sentence) sentence->text = Sentence(store->NotKeptReason());
    if (store) scene().log.Info("save warning: " + store->NotKeptReason());
  }
}

}  // namespace progress
