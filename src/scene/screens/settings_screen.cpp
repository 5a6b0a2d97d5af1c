// The settings pop-up over play: the three switches and rate-us in a row, close in the corner,
// and in the other corner the door to the grown-ups' corner.
#include <algorithm>
#include <string>
#include <vector>

#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/grown_ups_corner.h"
#include "screens/settings_menu.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {

using ::screens::GrownUpsCorner;

// A choice button with a tick that shows while it is the one chosen.
engine::GameObject& Choice(engine::GameObject& parent, const std::string& name, engine::Vec2 at,
                           const std::string& caption, engine::ObjectRef& tick) {
  namespace palette = ui::palette;
  engine::GameObject& button =
      ui::ButtonObj(parent, name, at, {190, 88}, palette::kBlue, caption, "", 34);
  engine::GameObject& mark = ui::Glyph(button, "Tick", "✅", {80, 30}, {44, 44});
  mark.SetActive(false);
  tick = &mark;
  return button;
}

void VolumeRow(engine::GameObject& corner, GrownUpsCorner& logic, GrownUpsCorner::Volume which,
               const std::string& name, const std::string& caption, float y, int index) {
  namespace palette = ui::palette;
  ui::Label(corner, name + "Label", caption, {-300, y}, {360, 70}, 34);
  engine::GameObject& less =
      ui::ButtonObj(corner, name + "Down", {20, y}, {100, 80}, palette::kBlue, "−", "", 48);
  ui::OnClick(less, &logic, [which](GrownUpsCorner& c) { c.VolumeButtonCallBack(which, -1); });
  engine::GameObject& value = ui::Label(corner, name + "Value", "100%", {170, y}, {170, 70}, 36);
  logic.volumeTexts[index] = &ui::TextOf(value);
  engine::GameObject& more =
      ui::ButtonObj(corner, name + "Up", {320, y}, {100, 80}, palette::kBlue, "+", "", 48);
  ui::OnClick(more, &logic, [which](GrownUpsCorner& c) { c.VolumeButtonCallBack(which, 1); });
}

// Every language by its own name and in its own script (no flags: a language is not a
// country), two to a row, the one on ticked.
void BuildLanguagePicker(engine::GameObject& corner, GrownUpsCorner& logic) {
  namespace palette = ui::palette;
  std::vector<services::Language> all{services::Languages::English()};
  if (const auto* language = services::LanguageManager::Instance()) all = language->Table().All();
  engine::GameObject& picker = ui::Node(corner, "LanguagePicker", {0, 0}, {1280, 720});
  ui::Backdrop(picker, /*hideBeneath=*/true);
  ui::Panel(picker, "Card", {0, 0}, {860, 640}, palette::kCream, 40);
  ui::Glyph(picker, "Icon", "🌐", {0, 252}, {80, 80});
  constexpr float kRowStep = 104;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const int index = static_cast<int>(i);
    const float x = i % 2 == 0 ? -200.0f : 200.0f;
    const float y = 150.0f - kRowStep * static_cast<float>(i / 2);
    engine::GameObject& b = ui::ButtonObj(picker, "Language" + std::to_string(i), {x, y}, {360, 92},
                                          palette::kBlue, all[i].name, "", 34);
    engine::GameObject& mark = ui::Glyph(b, "Tick", "✅", {150, 26}, {44, 44});
    mark.SetActive(false);
    logic.languageMarks.emplace_back(&mark);
    ui::OnClick(b, &logic, [index](GrownUpsCorner& c) { c.PickLanguageCallBack(index); });
  }
  const float backY = 150.0f - kRowStep * static_cast<float>((all.size() + 1) / 2);
  engine::GameObject& back = ui::ButtonObj(
      picker, "BackButton", {0, std::min(backY, -250.0f)}, {300, 88}, palette::kPurple,
      services::Translated(services::TextKey::CornerBack), "↩️", 34);
  ui::OnClick(back, &logic, [](GrownUpsCorner& c) { c.ClosePickerCallBack(); });
  picker.SetActive(false);
  logic.languagePicker = &picker;
}

// The grown-ups' corner, over the whole pop-up while it is open.
void BuildGrownUpsCorner(engine::GameObject& root, GrownUpsCorner& logic) {
  namespace palette = ui::palette;
  engine::GameObject& corner = ui::Node(root, "GrownUps", {0, 0}, {1280, 720});
  ui::Backdrop(corner, /*hideBeneath=*/true);
  ui::Panel(corner, "Card", {0, 0}, {1120, 680}, palette::kCream, 40);
  ui::Label(corner, "Title", services::Translated(services::TextKey::CornerTitle), {0, 280},
            {700, 80}, 46);

  ui::Label(corner, "TimeLabel", services::Translated(services::TextKey::CornerTime), {-380, 185},
            {260, 70}, 34);
  const services::TextKey times[] = {services::TextKey::CornerTimeNormal,
                                     services::TextKey::CornerTimeSlow2,
                                     services::TextKey::CornerTimeSlow4};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& b =
        Choice(corner, "Time" + std::to_string(i), {-120.0f + 210 * i, 185},
               services::Translated(times[i]), logic.timeMarks[static_cast<std::size_t>(i)]);
    ui::OnClick(b, &logic, [i](GrownUpsCorner& c) { c.TimeButtonCallBack(i); });
  }
  ui::Label(corner, "MotionLabel", services::Translated(services::TextKey::CornerMotion),
            {-300, 85}, {360, 70}, 34);
  engine::GameObject& motion =
      Choice(corner, "MotionButton", {90, 85}, services::Translated(services::TextKey::CornerOnOff),
             logic.motionMark);
  ui::OnClick(motion, &logic, [](GrownUpsCorner& c) { c.MotionButtonCallBack(); });
  // The language on, by its own name; a tap lists them all.
  const auto* on = services::LanguageManager::Instance();
  engine::GameObject& language =
      ui::ButtonObj(corner, "LanguageButton", {440, 85}, {220, 88}, palette::kGreen,
                    "🌐 " + (on ? on->Current().name : std::string("English")), "", 26);
  ui::OnClick(language, &logic, [](GrownUpsCorner& c) { c.LanguageButtonCallBack(); });
  logic.languageName = &ui::TextOf(*language.Find("Label"));

  VolumeRow(corner, logic, GrownUpsCorner::Volume::Effects, "Effects",
            services::Translated(services::TextKey::CornerEffects), -10, 0);
  VolumeRow(corner, logic, GrownUpsCorner::Volume::Music, "Music",
            services::Translated(services::TextKey::CornerMusic), -100, 1);
  VolumeRow(corner, logic, GrownUpsCorner::Volume::Voice, "Voice",
            services::Translated(services::TextKey::CornerVoice), -190, 2);

  engine::GameObject& again =
      ui::ButtonObj(corner, "StartAgainButton", {-260, -280}, {380, 88}, palette::kRed,
                    services::Translated(services::TextKey::CornerStartAgain), "🔄", 34);
  ui::OnClick(again, &logic, [](GrownUpsCorner& c) { c.StartAgainButtonCallBack(); });
  engine::GameObject& back =
      ui::ButtonObj(corner, "BackButton", {260, -280}, {300, 88}, palette::kPurple,
                    services::Translated(services::TextKey::CornerBack), "↩️", 34);
  ui::OnClick(back, &logic, [](GrownUpsCorner& c) { c.CloseButtonCallBack(); });

  // The second question: nothing is cleared before a grown-up says yes here too.
  engine::GameObject& confirm = ui::Node(corner, "Confirm", {0, 0}, {1280, 720});
  ui::Backdrop(confirm, /*hideBeneath=*/true);
  ui::Panel(confirm, "Card", {0, 0}, {860, 420}, palette::kCream, 40);
  ui::Label(confirm, "Question", services::Translated(services::TextKey::CornerAgainQuestion),
            {0, 120}, {780, 80}, 44);
  ui::Label(confirm, "Why", services::Translated(services::TextKey::CornerAgainWhy), {0, 40},
            {780, 70}, 28);
  engine::GameObject& yes =
      ui::ButtonObj(confirm, "YesButton", {-190, -100}, {320, 100}, palette::kRed,
                    services::Translated(services::TextKey::CornerAgainYes), "", 36);
  ui::OnClick(yes, &logic, [](GrownUpsCorner& c) { c.StartAgainYesBtnCallBack(); });
  engine::GameObject& no =
      ui::ButtonObj(confirm, "NoButton", {190, -100}, {320, 100}, palette::kGreen,
                    services::Translated(services::TextKey::CornerAgainNo), "", 36);
  ui::OnClick(no, &logic, [](GrownUpsCorner& c) { c.StartAgainNoBtnCallBack(); });
  confirm.SetActive(false);

  BuildLanguagePicker(corner, logic);

  logic.panel = &corner;
  logic.confirm = &confirm;
  corner.SetActive(false);
}

}  // namespace

core::BaseMenu& BuildSettings(engine::GameObject& templates) {
  namespace palette = ui::palette;
  using ::screens::Settings;
  engine::GameObject& root = ui::ScreenRoot(templates, "Settings");
  auto& settings = root.AddComponent<Settings>();
  settings.state = core::GameState::Settings;
  settings.isPopup = true;

  ui::Backdrop(root);
  ui::Panel(root, "Card", {0, 0}, {720, 400}, palette::kCream, 40);
  ui::Label(root, "Title", services::Translated(services::TextKey::SettingsTitle), {0, 115},
            {560, 80}, 50);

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

  auto& corner = root.AddComponent<GrownUpsCorner>();
  engine::GameObject& door =
      ui::ButtonObj(root, "GrownUpsButton", {-320, 160}, {100, 100}, palette::kPurple, "", "👪");
  door.Find("Icon")->size = {60, 60};
  ui::OnClick(door, &corner, [](GrownUpsCorner& c) { c.OpenButtonCallBack(); });
  BuildGrownUpsCorner(root, corner);
  return settings;
}

}  // namespace scene::screens
