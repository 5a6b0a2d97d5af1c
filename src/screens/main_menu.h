#pragma once
// The home screen: Play, the store and its machines page, the sound and music switches, the
// rate-us and more-games buttons, quitting, the coin balance, the privacy notice until a
// grown-up has confirmed it, and a way to withdraw consent.
#include <string>
#include <vector>

#include "core/base_menu.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace screens {

class MainMenu : public core::Menu<MainMenu> {
 public:
  static constexpr const char* kTypeName = "MainMenu";

  engine::ObjectRef SettingsPopup;  // "Withdraw your consent?"
  engine::ObjectRef GDPRPopup;      // the privacy notice
  engine::ObjectRef AccetptButton;
  engine::ObjectRef AfterAccetpt;
  engine::ObjectRef OkButton;
  engine::ObjectRef AfterOk;
  engine::ObjectRef musicOn;
  engine::ObjectRef musicOff;
  engine::ObjectRef soundOn;
  engine::ObjectRef soundOff;
  engine::Handle<engine::Text> coinsText;
  // The pictures of the more-games button, as emoji; it shows one at a time.
  std::vector<std::string> moreGamesImages;
  engine::Handle<engine::Image> moreGames;

  void PlayBtnCallBack();
  void StoreButtonCallBack();
  void UpgradesButtonCallBack();
  void QuitButtonCallBack();
  void RateUsButtonCallBack();
  void MoreGamesButtonCallBack();
  void ToggleSoundButtonCallBack();
  void ToggleMusicButtonCallBack();
  void OnWithdrawButtonClicked();
  void OnSettingsYesClicked();
  void OnSettingsNoClicked();
  void UpdateCoins();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine SwapImages();

  std::string moreGamesURL_;
};

// The sound and music switches, shared with the settings pop-up: a click, then the icons
// swapped by the switch as it was, then the switch itself.
void PressSoundSwitch(const core::Managers& managers, const engine::ObjectRef& on,
                      const engine::ObjectRef& off);
void PressMusicSwitch(const core::Managers& managers, const engine::ObjectRef& on,
                      const engine::ObjectRef& off);

}  // namespace screens
