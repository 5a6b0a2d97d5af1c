#include "scene/save_warning_builder.h"

#include "engine/ui/canvas.h"
#include "progress/save_warning.h"
#include "scene/ui_kit.h"
#include "services/language_manager.h"

namespace scene {

using namespace ui;

void BuildSaveWarning(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateObject("SaveCanvas");
  canvas.SetActive(false);
  canvas.localPosition = {640, 360, 0};
  canvas.size = {1280, 720};
  canvas.AddComponent<engine::Canvas>().sortOrder = 25;
  auto& warning = canvas.AddComponent<progress::SaveWarning>();

  // Up in the top band, left of the hint bulb, where no screen has a control of its own; 12 px
  // below the top edge, as the HUD stands, where a phone's case and a finger's miss leave it.
  engine::GameObject& badge =
      ButtonObj(canvas, "SaveWarning", {220, 304}, {88, 88}, palette::kPaper, "", "💾", 40);
  Glyph(badge, "Cross", "🚫", {24, -24}, {44, 44});
  OnClick(badge, &warning, [](progress::SaveWarning& w) { w.ToggleSentence(); });

  engine::GameObject& bubble =
      ButtonObj(canvas, "Sentence", {120, 180}, {660, 180}, palette::kCream, "", "", 26);
  engine::GameObject& text =
      Label(bubble, "Text", "", {0, 0}, {620, 160}, 24, palette::kInk, false);
  OnClick(bubble, &warning, [](progress::SaveWarning& w) { w.ToggleSentence(); });

  warning.picture = &badge;
  warning.bubble = &bubble;
  warning.sentence = &TextOf(text);
  if (const auto* language = services::LanguageManager::Instance())
    if (language->Current().code != "en")
      warning.translated = language->Text(services::TextKey::SaveNotKept);
  badge.SetActive(false);
  bubble.SetActive(false);
  canvas.SetActive(true);
}

}  // namespace scene
