// The lock pop-ups of the till's card reader and scanner: the machine behind a padlock, and a
// way to the shop where it is sold.
#include <string>

#include "scene/screens/economy_widgets.h"
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/lock_popups.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {

using engine::GameObject;
namespace palette = ui::palette;

// `picture` is the machine's emoji, or empty for the till's scanner.
template <class Screen>
core::BaseMenu& LockPopup(GameObject& templates, const std::string& name, core::GameState state,
                          const std::string& picture, const std::string& title) {
  GameObject& root = ui::ScreenRoot(templates, name);
  auto& lock = root.AddComponent<Screen>();
  lock.state = state;
  lock.isPopup = true;

  ui::Backdrop(root);
  GameObject& card = economy::Card(root, "Card", {0, 0}, {760, 540});
  ui::Panel(card, "Glow", {0, 110}, {250, 250}, palette::kGrey, 125);
  if (picture.empty())
    economy::ScannerPicture(card, "Picture", {0, 110}, 180);
  else
    ui::Glyph(card, "Picture", picture, {0, 110}, {190, 190});
  ui::Glyph(card, "Padlock", "🔒", {100, 40}, {110, 110});
  ui::Label(card, "Name", title, {0, -60}, {640, 70}, 46);
  GameObject& shop = ui::ButtonObj(card, "OpenStoreButton", {0, -180}, {360, 120}, palette::kPurple,
                                   services::Translated(services::TextKey::LockShop), "🏪", 46);
  ui::OnClick(shop, &lock, [](Screen& s) { s.OpenStore(); });
  ui::OnClick(economy::CloseCross(card, {310, 200}), &lock, [](Screen& s) { s.CloseClicked(); });
  return lock;
}

}  // namespace

core::BaseMenu& BuildCardLock(GameObject& templates, LockForm form) {
  if (form == LockForm::kTimed)
    return LockPopup<::screens::LockedCard>(
        templates, "LockedCard", core::GameState::CardLock, "💳",
        services::Translated(services::TextKey::MachineCardReader));
  return LockPopup<::screens::CardLocked>(
      templates, "CardLocked", core::GameState::CardLock, "💳",
      services::Translated(services::TextKey::MachineCardReader));
}

core::BaseMenu& BuildScannerLock(GameObject& templates, LockForm form) {
  if (form == LockForm::kTimed)
    return LockPopup<::screens::LockedScanner>(
        templates, "LockedScanner", core::GameState::ScannerLock, "",
        services::Translated(services::TextKey::MachineBarcodeReader));
  return LockPopup<::screens::ScannerLocked>(
      templates, "ScannerLocked", core::GameState::ScannerLock, "",
      services::Translated(services::TextKey::MachineBarcodeReader));
}

}  // namespace scene::screens
