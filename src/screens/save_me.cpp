#include "screens/save_me.h"

#include <string>

#include "core/check.h"
#include "core/empty_stock_look.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "screens/level_exits.h"
#include "screens/play_screen_beneath.h"

namespace screens {

// Every frame: a power-up bought in the pop-up over this one shows as soon as it closes.
void SaveMe::Update() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  if (engine::Text* t = candyCount.get()) {
    t->text = std::to_string(gm->candies);
    core::ShowEmptyStock(t->gameObject().parent(), gm->candies <= 0);
  }
  if (engine::Text* t = icecreamCount.get()) {
    t->text = std::to_string(gm->icecreams);
    core::ShowEmptyStock(t->gameObject().parent(), gm->icecreams <= 0);
  }
}

void SaveMe::CandyButtonCallBack() {
  Continue(true);
}

void SaveMe::IceCreamButtonCallBack() {
  Continue(false);
}

void SaveMe::Continue(bool candy) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = managers.game.get();
  core::MenuManager* menus = managers.menus.get();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  if ((candy ? gm->candies : gm->icecreams) <= 0) {
    menus->PushMenu(core::GameState::InsufficientPowerupsPopup);
    return;
  }
  PlayScreenBeneath play = PlayScreenBeneath::Find(managers, core::GameState::SaveMePopup,
                                                   candy ? "candy" : "ice cream");
  if (!play) return;
  // The timer runs again first: a power-up does nothing while it is hidden.
  play.StartTimerAgain();
  if (candy) {
    play.Candy();
  } else {
    play.Icecream();
  }
  SetLightbulb(managers, true);
  menus->PopMenu();
}

void SaveMe::CloseButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  SetLightbulb(managers, true);
  core::MenuManager* menus = managers.menus.get();
  if (!TT_CHECK(menus != nullptr)) return;
  menus->PopMenu();
  menus->PushMenu(core::GameState::LevelFailed);
}

}  // namespace screens
