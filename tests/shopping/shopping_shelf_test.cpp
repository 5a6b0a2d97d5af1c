// The shelves and the wanted list of a running shop: what a customer wants is laid on the list
// in the order drawn, a wanted item is taken once, its copy drops into the cart in the order
// the copies arrive, and the tutorial's hand points only at what is still untapped.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "core/sound_manager.h"
#include "engine/box_collider.h"
#include "engine/ui/image.h"
#include "scene/sliding_hand.h"
#include "shopping/spawn_move.h"
#include "shopping_fixture.h"

namespace testing_game {
namespace {

using checkout::OrderController;

// Three customers who want three items each.
constexpr int kThreeByThree = 83;
// A tutorial level: two customers who want two items each.
constexpr int kTutorial = 62;

class ShopShelfTest : public ShopFixture {
 protected:
  engine::GameObject& Entry(int item) { return *List().gameObject().Child(item); }
  std::string Glyph(const engine::GameObject& o) { return o.GetComponent<engine::Image>()->glyph; }
  // The copies of shelf item `item` lying directly on the screen (in flight or stopped).
  int LooseCopies(int item) {
    int n = 0;
    for (const auto& child : Shop()->gameObject().children())
      if (child->name == "Item" + std::to_string(item) && !child->destroyed()) ++n;
    return n;
  }
  shopping::SpawnMove& Spawn(int item) {
    return *ShelfItem(item).GetComponent<shopping::SpawnMove>();
  }
};

TEST_F(ShopShelfTest, WantedItemsGoOnTheListInTheOrderDrawnAndOnlyTheyCanBeTaken) {
  StartLevel(kThreeByThree);
  WaitForCustomer();
  const std::vector<int> wanted = List().Wanted();
  ASSERT_EQ(wanted.size(), 3u);
  EXPECT_EQ(std::set<int>(wanted.begin(), wanted.end()).size(), 3u);
  EXPECT_EQ(OrderController::orderList, wanted);

  for (int k = 0; k < 3; ++k) {
    const engine::Vec3 at = Entry(wanted[k]).position();
    EXPECT_EQ(at, List().positions[k]->position()) << k;
    // On the paper, where a child can see it.
    EXPECT_TRUE(Get("Canvas/Shopping/WantedList").WorldRect().Contains({at.x, at.y})) << k;
  }
  for (int i = 0; i < OrderController::kItemCount; ++i) {
    const bool isWanted = std::count(wanted.begin(), wanted.end(), i) > 0;
    EXPECT_EQ(Tappable(i), isWanted) << i;
    if (!isWanted) {
      EXPECT_EQ(Entry(i).position(), (engine::Vec3{-200, 0, 0})) << i;
    }
  }
}

TEST_F(ShopShelfTest, ATappedItemIsTakenOnceTickedAndLandsInTheCart) {
  StartLevel(kThreeByThree);
  WaitForCustomer();
  const std::vector<int> wanted = List().Wanted();
  const int a = wanted[0];
  int notWanted = 0;
  while (std::count(wanted.begin(), wanted.end(), notWanted) > 0) ++notWanted;

  TapItem(notWanted);
  EXPECT_EQ(Shop()->ItemsLeft(), 3);
  EXPECT_EQ(LooseCopies(notWanted), 0);
  // Not wanted: it only wiggles and bonks, so that the touch is still answered, and settles
  // again.
  EXPECT_GT(std::abs(ShelfItem(notWanted).localEuler.z), 1.0f);
  EXPECT_EQ(core::SoundManager::Instance()->oneshot->lastOneShot(), "bonk");
  StepSeconds(0.5);
  EXPECT_EQ(ShelfItem(notWanted).localEuler.z, 0.0f);

  TapItem(a);
  EXPECT_EQ(Shop()->ItemsLeft(), 2);
  EXPECT_TRUE(Entry(a).Child(0)->activeSelf());  // the tick on the wanted list
  EXPECT_TRUE(Spawn(a).checkMark->activeSelf());
  engine::GameObject* copy = Spawn(a).clone.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &Shop()->gameObject());
  EXPECT_FALSE(copy->GetComponent<shopping::SpawnMove>()->checkMark->activeSelf());
  EXPECT_TRUE(copy->GetComponent<engine::BoxCollider2D>()->enabled());

  // The same customer cannot have it twice, neither at once (the copy covers the item) nor
  // once the copy has flown off the shelf.
  TapItem(a);
  StepSeconds(0.5);
  TapItem(a);
  EXPECT_EQ(Shop()->ItemsLeft(), 2);
  EXPECT_EQ(LooseCopies(a), 1);

  StepSeconds(0.5);
  ASSERT_EQ(InCart(0, 0), copy);
  EXPECT_EQ(copy->localPosition, (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(copy->size, (engine::Vec2{70, 70}));
  EXPECT_FALSE(copy->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(LooseCopies(a), 0);
  EXPECT_TRUE(Shop()->poof->activeSelf());
  StepSeconds(0.6);
  EXPECT_FALSE(Shop()->poof->activeSelf());

  // The tick stays until the customer has gone with the items.
  TapItem(wanted[1]);
  TapItem(wanted[2]);
  StepSeconds(1.5);
  EXPECT_TRUE(Spawn(a).checkMark->activeSelf());
  for (int f = 0; f < 5 * 60 && Customer(0).activeSelf(); ++f) Step();
  ASSERT_FALSE(Customer(0).activeSelf());
  EXPECT_FALSE(Spawn(a).checkMark->activeSelf());
  EXPECT_EQ(Entry(a).position(), (engine::Vec3{-200, 0, 0}));
  // A later customer who wants the same product must not find it ticked on the list.
  for (int i : wanted) EXPECT_FALSE(Entry(i).Child(0)->activeSelf()) << i;
}

TEST_F(ShopShelfTest, CopiesFillTheCartInTheOrderTheyArriveAndEachCartStartsEmpty) {
  StartLevel(kThreeByThree);
  WaitForCustomer();
  std::vector<int> wanted = List().Wanted();
  SetFlight(wanted[0], 1.0f);
  SetFlight(wanted[1], 0.2f);
  TapItem(wanted[0]);
  TapItem(wanted[1]);
  StepSeconds(1.2);
  ASSERT_NE(InCart(0, 0), nullptr);
  ASSERT_NE(InCart(0, 1), nullptr);
  EXPECT_EQ(Glyph(*InCart(0, 0)), Glyph(ShelfItem(wanted[1])));
  EXPECT_EQ(Glyph(*InCart(0, 1)), Glyph(ShelfItem(wanted[0])));

  TapItem(wanted[2]);
  StepSeconds(1);
  EXPECT_EQ(Glyph(*InCart(0, 2)), Glyph(ShelfItem(wanted[2])));

  for (int f = 0; f < 12 * 60 && Shop()->CustomerNumber() == 0; ++f) Step();
  WaitForCustomer();
  wanted = List().Wanted();
  EXPECT_EQ(Shop()->CartSlot(), 0);
  TapItem(wanted[0]);
  StepSeconds(1);
  EXPECT_EQ(Glyph(*InCart(1, 0)), Glyph(ShelfItem(wanted[0])));
  EXPECT_EQ(InCart(1, 1), nullptr);
}

TEST_F(ShopShelfTest, TheTutorialHandPointsOnlyAtItemsLeftUntapped) {
  StartLevel(kTutorial);
  WaitForCustomer();
  const std::vector<int> wanted = List().Wanted();
  ASSERT_EQ(wanted.size(), 2u);
  const int quick = wanted[0];
  const int slow = wanted[1];
  StepSeconds(2);
  TapItem(quick);
  StepSeconds(3.8);
  EXPECT_FALSE(Spawn(slow).clickTutorial->activeSelf());
  StepSeconds(0.3);
  EXPECT_TRUE(Spawn(slow).clickTutorial->activeSelf());
  EXPECT_FALSE(Spawn(quick).clickTutorial->activeSelf());

  TapItem(slow);
  EXPECT_FALSE(Spawn(slow).clickTutorial->activeSelf());
  EXPECT_FALSE(Spawn(slow).clone->GetComponent<shopping::SpawnMove>()->clickTutorial->activeSelf());
}

TEST_F(ShopShelfTest, AWantedItemSlidOffTheShelfIsTakenAsByATap) {
  StartLevel(kThreeByThree);
  WaitForCustomer();
  const int a = List().Wanted()[0];
  const engine::Vec3 at = ShelfItem(a).position();
  DragPoints({at.x, at.y}, {at.x - 150, at.y - 60});
  EXPECT_EQ(Shop()->ItemsLeft(), 2);
  EXPECT_TRUE(Spawn(a).checkMark->activeSelf());
  EXPECT_EQ(LooseCopies(a), 1);
  EXPECT_EQ(ShelfItem(a).localEuler.z, 0.0f);  // a wanted item does not wiggle
  // Taken once: a second slide takes nothing more.
  DragPoints({at.x, at.y}, {at.x - 150, at.y - 60});
  EXPECT_EQ(Shop()->ItemsLeft(), 2);
  EXPECT_EQ(LooseCopies(a), 1);
}

TEST_F(ShopShelfTest, TheTutorialHandSlidesFromTheItemIntoTheCart) {
  StartLevel(kTutorial);
  WaitForCustomer();
  const int slow = List().Wanted()[0];
  StepSeconds(shopping::SpawnMove::kHandDelay + 0.1);
  engine::GameObject& hand = *Spawn(slow).clickTutorial;
  ASSERT_TRUE(hand.activeInHierarchy());
  const auto* slide = hand.GetComponent<scene::SlidingHand>();
  ASSERT_NE(slide, nullptr);
  // Where the fingertip is: the hand's centre less the fingertip's offset at its scale.
  auto tip = [&] {
    const engine::Vec3 c = hand.position();
    return engine::Vec2{c.x - slide->fingertip.x * hand.localScale.x,
                        c.y - slide->fingertip.y * hand.localScale.y};
  };
  auto near = [](engine::Vec2 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y) < 20; };
  const engine::Vec3 cart = Customer(Shop()->CustomerNumber()).position();
  bool sawItem = false, sawCart = false;
  for (int f = 0; f < 2 * scene::SlidingHand::kRoundSeconds * 60; ++f) {
    Step();
    sawItem = sawItem || near(tip(), ShelfItem(slow).position());
    sawCart = sawCart || near(tip(), cart);
  }
  EXPECT_TRUE(sawItem);
  EXPECT_TRUE(sawCart);
}

// Past the tutorial the hand waits for five seconds without a product taken, then shows the
// first wanted product, one hand at a time; a product taken sends it away until the next wait.
TEST_F(ShopShelfTest, OutsideTheTutorialOneHandComesAfterFiveSecondsWithoutProgress) {
  StartLevel(kThreeByThree);
  WaitForCustomer();
  const std::vector<int> wanted = List().Wanted();
  auto handsShown = [&] {
    int shown = 0;
    for (int i : wanted) shown += Spawn(i).clickTutorial->activeSelf() ? 1 : 0;
    return shown;
  };
  StepSeconds(4.5);
  EXPECT_EQ(handsShown(), 0);
  StepSeconds(1);
  EXPECT_EQ(handsShown(), 1);
  EXPECT_TRUE(Spawn(wanted[0]).clickTutorial->activeSelf()) << "the first on the list";
  StepSeconds(3);
  EXPECT_EQ(handsShown(), 1) << "and only one, however long it waits";

  TapItem(wanted[0]);
  Step();
  EXPECT_EQ(handsShown(), 0);
  StepSeconds(5.5);
  EXPECT_TRUE(Spawn(wanted[1]).clickTutorial->activeSelf());
  EXPECT_EQ(handsShown(), 1);
}

// The till rings up the item numbers picked in the shop: the products must be the same.
TEST_F(ShopShelfTest, ShelvesWantedListAndBeltShowTheSameProducts) {
  engine::GameObject& belt = Get("Templates/GamePlay/OrderController");
  engine::GameObject& list = Get("Templates/Shopping/OrderController");
  ASSERT_EQ(belt.ChildCount(), OrderController::kItemCount);
  ASSERT_EQ(list.ChildCount(), OrderController::kItemCount);
  std::set<std::string> distinct;
  for (int i = 0; i < OrderController::kItemCount; ++i) {
    const std::string shelf = Glyph(Get("Templates/Shopping/Shelves/Item" + std::to_string(i)));
    EXPECT_EQ(shelf, Glyph(*belt.Child(i))) << i;
    EXPECT_EQ(shelf, Glyph(*list.Child(i))) << i;
    distinct.insert(shelf);
  }
  EXPECT_EQ(distinct.size(), 20u);
}

TEST_F(ShopShelfTest, EveryControlOfTheShopIsBigEnoughForASmallFinger) {
  int controls = 0;
  std::function<void(const engine::GameObject&)> look = [&](const engine::GameObject& o) {
    if (o.GetComponent<engine::Button>() != nullptr) {
      ++controls;
      EXPECT_GE(o.size.x, 88) << o.Path();
      EXPECT_GE(o.size.y, 88) << o.Path();
    }
    for (const auto& child : o.children()) look(*child);
  };
  look(Get("Templates/Shopping"));
  EXPECT_EQ(controls, 20 + 4);  // the shelf items, pause, settings, candy, ice cream
}

}  // namespace
}  // namespace testing_game
