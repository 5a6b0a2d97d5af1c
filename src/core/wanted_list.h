#pragma once
// What the shop and the till share about the items customers buy, so that neither play mode
// includes the other: the wanted list (the till's order controller, which also fills the belt)
// as the shop drives it, and the shop's shelf items as the list drives them.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace core {

// A product on the shop's shelves.
class ShelfItem : public engine::Component {
 public:
  // In a tutorial level: a hand points at the item if it is still untapped a while later.
  virtual void Tutorial() = 0;
  // The customer has left: the item's ticks go, on the shelf and on the wanted list.
  virtual void Reset() = 0;
  // Its place on the current customer's wanted list, from 0, or -1; the hints point at the
  // first still on the shelf. The list ranks the items it asks for.
  int WantedRank() const { return wantedRank_; }
  void RankOnList(int rank) { wantedRank_ = rank; }

 private:
  int wantedRank_ = -1;
};

// The list of what the current customer buys; one per play screen.
class WantedList : public engine::Component {
 public:
  // The list of the play screen showing now; none before any play screen has shown.
  static engine::Handle<WantedList> current;
  static void SetCurrent(WantedList* list);

  // The item numbers picked in the shop, in the order they were picked: what the till half of
  // the same level rings up. Whatever way a level is left, it is forgotten.
  static std::vector<int> orderList;
  static void ClearList();

  // The customer at the shop's counter wants `n` different items: they go on the list and
  // their shelf items become tappable (with the hand in a tutorial level).
  virtual void PrepareItems(int n, bool tutorial) = 0;
  // The customer has left: the list empties and the shelf items are reset.
  virtual void ResetItems() = 0;
  // The item numbered `index` was taken, or its tick goes again.
  virtual void CheckItem(int index) = 0;
  virtual void UncheckItem(int index) = 0;
};

}  // namespace core
