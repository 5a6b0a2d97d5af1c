#pragma once
// The 60 levels of the chosen mode, ten to a page: opens the unlocked ones, shows each level's
// stars, slides to the page of the newest open level and starts the level a child picks.
#include <vector>

#include "core/base_menu.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace screens {

class LevelSelection : public core::Menu<LevelSelection> {
 public:
  static constexpr const char* kTypeName = "LevelSelection";
  static constexpr int kLevelsPerPage = 10;

  std::vector<engine::ObjectRef> levelButtons;  // in level order, each with an ItemPlaceHolder
  engine::ObjectRef scroll;                     // the level list with its five page MoveTweens

  // Shown in place of the levels when the level table could not be read.
  engine::ObjectRef tableMissing;
  // The looks of the two modes: background, emblem and title of each.
  engine::ObjectRef checkoutLook;
  engine::ObjectRef shoppingLook;
  engine::Color checkoutTile{80, 150, 235, 255};
  engine::Color shoppingTile{255, 150, 60, 255};
  // The page arrows and the dot of each page.
  engine::ObjectRef previousPage;
  engine::ObjectRef nextPage;
  std::vector<engine::ObjectRef> pageDots;
  float pageWidth = 1280;

  void Start() override;
  void Update() override;

  void SelectLevelButtonCallBack(int level);
  void BackButtonCallBack();
  void AdsDelayCallback();
  // -1: the page before, +1: the page after.
  void PageButtonCallBack(int step);

  int PageCount() const;
  // The page the list shows now (or is sliding to, after an arrow).
  int ShownPage() const;
  // True when the level table was read whole; without it no level can be played.
  bool LevelTableReady() const;

 private:
  void DressForCategory();
  void ShowPageControls(int page);

  // The mode shown and how many of its levels are open, taken at the first frame.
  int levelNumber = 0;
  int category = 0;
  bool paging_ = false;
  int targetPage_ = 0;
};

}  // namespace screens
