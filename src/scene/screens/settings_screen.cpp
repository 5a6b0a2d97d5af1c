// The settings pop-up over play: the three switches and rate-us in a row, close in the corner.
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/settings_menu.h"
#include "services/language_manager.h"

namespace scene::screens {

core::BaseMenu& BuildSettings(engine::GameObject& templates) {
  namespace palette = ui::palette;
  using ::screens::Settings;
  engine::GameObject& root = ui::ScreenRoot(templates, "Settings");
  auto& settings = root.AddComponent<Settings>();
  settings.state = core::GameState::Settings;
  settings.isPopup = true;

  ui::Backdrop(root);
  ui::Panel(root, "Card", {0, 0}, {720, 400}, palette::kCream, 40);
  ui::Label(root, "Title", services::Translated(services::TextKey::SettingsTitle), {0, 115}, {560, 80}, 50);

  engine::GameObject& sound =
      ui::ButtonObj(root, "SoundButton", {-255, -55}, {150, 150}, palette::kBlue, "");
  engine::GameObject& soundOn = ui::Glyph(sound, "soundOn", "🔊", {0, 0}, {96, 96});
  engine::GameObject& soundOff = ui::Glyph(sound, "soundOff", "🔇", {0, 0}, {96, 96});
  soundOff.SetActive(false);
  ui::OnClick(sound, &settings, [](Settings& s) { s.ToggleSoundButtonCallBack(); });
  settings.soundOn = &soundOn;
  settings.soundOff = &soundOff;

  engine::GameObject& music =
      ui::ButtonObj(root, "MusicButton", {-85, -55}, {150, 150}, palette::kPink, "");
  engine::GameObject& musicOn = ui::Glyph(music, "musicOn", "🎵", {0, 0}, {96, 96});
  engine::GameObject& musicOff = ui::Glyph(music, "musicOff", "🎵", {0, 0}, {96, 96});
  ui::Glyph(musicOff, "Crossed", "🚫", {0, 0}, {104, 104});
  musicOff.SetActive(false);
  ui::OnClick(music, &settings, [](Settings& s) { s.ToggleMusicButtonCallBack(); });
  settings.musicOn = &musicOn;
  settings.musicOff = &musicOff;

  engine::GameObject& voice =
      ui::ButtonObj(root, "VoiceButton", {85, -55}, {150, 150}, palette::kGreen, "");
  engine::GameObject& voiceOn = ui::Glyph(voice, "voiceOn", "🗣️", {0, 0}, {96, 96});
  engine::GameObject& voiceOff = ui::Glyph(voice, "voiceOff", "🗣️", {0, 0}, {96, 96});
  ui::Glyph(voiceOff, "Crossed", "🚫", {0, 0}, {104, 104});
  voiceOff.SetActive(false);
  ui::OnClick(voice, &settings, [](Settings& s) { s.ToggleVoiceButtonCallBack(); });
  settings.voiceOn = &voiceOn;
  settings.voiceOff = &voiceOff;

  engine::GameObject& rate =
      ui::ButtonObj(root, "RateUsButton", {255, -55}, {150, 150}, palette::kYellow, "", "⭐");
  rate.Find("Icon")->size = {96, 96};
  ui::OnClick(rate, &settings, [](Settings& s) { s.RateUsButtonCallBack(); });

  engine::GameObject& close =
      ui::ButtonObj(root, "CloseButton", {320, 160}, {100, 100}, palette::kRed, "", "❌");
  close.Find("Icon")->size = {60, 60};
  ui::OnClick(close, &settings, [](Settings& s) { s.CloseButtonCallBack(); });
  return settings;
}

}  // namespace scene::screens
