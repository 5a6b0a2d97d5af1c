#include "screens/level_selection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "motion/tween.h"
#include "progress/level_rules.h"
#include "screens/item_place_holder.h"
#include "services/ad_service.h"

namespace screens {

namespace {

using core::SetActive;

constexpr engine::Color kDotOn{45, 52, 80, 220};
constexpr engine::Color kDotOff{45, 52, 80, 70};

}  // namespace

bool LevelSelection::LevelTableReady() const {
  core::GameManager* gm = managers.game.get();
  return gm != nullptr && gm->Levels().Playable();
}

void LevelSelection::Start() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  category = gm->CurrentCategory();
  DressForCategory();
  if (category == 1)
    levelNumber = gm->level;
  else if (category == 2)
    levelNumber = gm->levelTwo - progress::rules::kCategoryOffset;
  scene().log.Info(std::to_string(levelNumber));

  // Without the level table a level would have nothing to play: say so calmly, open nothing.
  if (!LevelTableReady()) {
    SetActive(tableMissing, true);
    return;
  }
  if (levelNumber <= 0) return;

  for (int i = 0; i < levelNumber && i < static_cast<int>(levelButtons.size()); ++i) {
    engine::GameObject* button = levelButtons[i].get();
    if (button == nullptr) continue;
    if (auto* control = button->GetComponent<engine::Button>()) control->interactable = true;
    if (auto* holder = button->GetComponent<ItemPlaceHolder>()) {
      SetActive(holder->lockedScreen, false);
      SetActive(holder->lockImage, false);
    }
  }

  // Slide to the page of the newest open level; past the last level there is none to show.
  if (engine::GameObject* list = scroll.get()) {
    std::vector<motion::MoveTween*> tweens = list->GetComponents<motion::MoveTween>();
    if (levelNumber > kLevelsPerPage && levelNumber <= progress::rules::kLevelsPerCategory) {
      std::size_t page = static_cast<std::size_t>((levelNumber - 1) / kLevelsPerPage - 1);
      if (page < tweens.size()) tweens[page]->SetEnabled(true);
    }
  }

  // The newest open level gently pulses, so a child sees where to go on.
  if (levelNumber <= static_cast<int>(levelButtons.size()))
    if (engine::GameObject* newest = levelButtons[levelNumber - 1].get())
      if (auto* pulse = newest->GetComponent<motion::ScaleTween>()) pulse->SetEnabled(true);
}

void LevelSelection::DressForCategory() {
  bool shopping = category == 2;
  SetActive(checkoutLook, !shopping);
  SetActive(shoppingLook, shopping);
  for (const engine::ObjectRef& ref : levelButtons)
    if (engine::GameObject* button = ref.get())
      if (auto* image = button->GetComponent<engine::Image>())
        image->color = shopping ? shoppingTile : checkoutTile;
}

int LevelSelection::PageCount() const {
  int buttons = static_cast<int>(levelButtons.size());
  return std::max(1, (buttons + kLevelsPerPage - 1) / kLevelsPerPage);
}

int LevelSelection::ShownPage() const {
  if (paging_) return targetPage_;
  engine::GameObject* list = scroll.get();
  if (list == nullptr || pageWidth <= 0) return 0;
  int page = static_cast<int>(std::lround(-list->localPosition.x / pageWidth));
  return std::clamp(page, 0, PageCount() - 1);
}

void LevelSelection::Update() {
  engine::GameObject* list = scroll.get();
  if (list != nullptr && paging_) {
    float target = -targetPage_ * pageWidth;
    float gap = target - list->localPosition.x;
    float k = std::min(1.0f, scene().time().deltaTime * 10);
    if (std::abs(gap) < 1) {
      list->localPosition.x = target;
      paging_ = false;
    } else {
      list->localPosition.x += gap * k;
    }
  }
  ShowPageControls(ShownPage());
}

void LevelSelection::ShowPageControls(int page) {
  SetActive(previousPage, page > 0);
  SetActive(nextPage, page < PageCount() - 1);
  for (int i = 0; i < static_cast<int>(pageDots.size()); ++i)
    if (engine::GameObject* dot = pageDots[i].get())
      if (auto* image = dot->GetComponent<engine::Image>())
        image->color = i == page ? kDotOn : kDotOff;
}

void LevelSelection::PageButtonCallBack(int step) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  int from = ShownPage();
  // A finger on the arrows takes over from the slide to the newest page.
  if (engine::GameObject* list = scroll.get())
    for (motion::MoveTween* tween : list->GetComponents<motion::MoveTween>())
      tween->SetEnabled(false);
  targetPage_ = std::clamp(from + step, 0, PageCount() - 1);
  paging_ = true;
}

void LevelSelection::SelectLevelButtonCallBack(int level) {
  if (!LevelTableReady()) return;
  Invoke("AdsDelayCallback", 0.15f, [this] { AdsDelayCallback(); });
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  if (category == 2) {
    gm->ChooseLevel(level + progress::rules::kCategoryOffset);
    managers.PushMenu(core::GameState::Shopping);
  } else if (category == 1) {
    gm->ChooseLevel(level);
    managers.PushMenu(core::GameState::GamePlay);
  }
  managers.PushMenu(core::GameState::TargetScreen);
}

void LevelSelection::BackButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  managers.PushMenu(core::GameState::MainMenu);
}

void LevelSelection::AdsDelayCallback() {
  services::AdService::Instance().ShowInterstitialAd();
}

}  // namespace screens
