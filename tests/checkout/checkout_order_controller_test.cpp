// The belt and the shop's wanted list: which item comes at what price, the highlights, the
// calculator coming up, bagging, handing over the receipt, and the shop's picks.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "checkout_fixture.h"
#include "shopping/shopping.h"

namespace testing_checkout {
namespace {

using checkout::OrderController;

// Tests OrderController in its two jobs. At the till, PrepareOrder draws or looks up an item,
// shows it and gives its price to the calculator; pricing makes the item draggable, and the bag
// then takes it and brings the next. In the shop, PrepareItems picks the wanted items and appends
// them to orderList, which the till half reads at orderNo. That list is shared by all controllers,
// while orderNo, the belt item and the wanted list belong to one, so several tests check what must
// stay as well as what must change.
class OrderControllerTest : public CheckoutFixture {
 protected:
  void SetUp() override {
    CheckoutFixture::SetUp();
    customer->Serve(customer->CustomerNumber(), 3);
  }
  // Hides the belt again between draws.
  void ClearBelt() {
    for (int i = 0; i < OrderController::kItemCount; ++i) Item(i).SetActive(false);
  }
  // Prepares and prices the current item, as add would.
  int PrepareAndPrice() {
    oc->PrepareOrder();
    // The index has to be read before AddCost: pricing puts ItemOnBelt back to its resting value,
    // and callers still need to find the item.
    const int shown = oc->ItemOnBelt();
    calc->EnterCost(std::to_string(oc->Price()));
    calc->AddCost();
    return shown;
  }
};

TEST_F(OrderControllerTest, StartAndSetInstance) {
  oc->orderNo = 4;
  // An item other than the resting one on the first controller's belt.
  for (int tries = 0; tries < 100 && oc->ItemOnBelt() == OrderController::kLastOrderNumber; ++tries)
    oc->PrepareOrder();
  // A fresh controller also reports the resting index, so the test needs a different one here to
  // tell a belt that was left alone from one that was reset.
  const int onBelt = oc->ItemOnBelt();
  ASSERT_NE(onBelt, OrderController::kLastOrderNumber);
  engine::GameObject& other = Make("Other", canvas);
  auto& second = other.AddComponent<OrderController>();
  // Both controllers start at 4, so the 0 and the 4 checked after the step show that the first
  // frame resets only the new controller's own place.
  second.orderNo = 4;
  OrderController::SetInstance(&second);
  EXPECT_TRUE(scene.log.Contains("set order instance"));
  EXPECT_EQ(OrderController::Current(), &second);
  Step();  // the new controller's first frame
  EXPECT_EQ(second.orderNo, 0);
  EXPECT_EQ(oc->orderNo, 4) << "the other belt keeps its place in the list";
  EXPECT_EQ(oc->ItemOnBelt(), onBelt);
  EXPECT_EQ(second.ItemOnBelt(), 0);
}

TEST_F(OrderControllerTest, PricesComeFromTheLevelRange) {
  struct Case {
    int low, high, min, max;
  };
  // The upper bound is left out, so 5 to 10 gives 5, 6, 7, 8 or 9. Equal bounds are allowed and
  // give that one price: 7 to 7 is always 7.
  for (const Case& c : {Case{5, 10, 5, 9}, Case{7, 7, 7, 7}}) {
    SCOPED_TRACE(c.low);
    play->levelRules.priceLow = c.low;
    play->levelRules.priceHigh = c.high;
    std::set<int> prices;
    for (int k = 0; k < 200; ++k) {
      oc->PrepareOrder();
      prices.insert(oc->Price());
      EXPECT_EQ(calc->CurrentItemCost(), oc->Price());
      EXPECT_EQ(PriceTag(oc->ItemOnBelt()), "$" + std::to_string(oc->Price()));
    }
    EXPECT_EQ(*prices.begin(), c.min);
    EXPECT_EQ(*prices.rbegin(), c.max);
    // With the lowest and highest already checked, the count shows there are no gaps: 9 - 5 + 1 =
    // 5 different prices. With even draws, 200 tries practically never miss one of five.
    EXPECT_EQ(static_cast<int>(prices.size()), c.max - c.min + 1);
  }
}

TEST_F(OrderControllerTest, PreparingAnItemPutsItOnTheBelt) {
  MakeTutorial();
  oc->PrepareOrder();

  EXPECT_EQ(LogCount("order"), 1);
  EXPECT_EQ(ItemsShown(), std::vector<int>{oc->ItemOnBelt()});
  EXPECT_TRUE(Item(oc->ItemOnBelt()).GetComponent<motion::MoveTween>()->playing());
  EXPECT_TRUE(play->addButton->GetComponent<engine::Button>()->enabled());
  EXPECT_EQ(audio.oneShots, std::vector<std::string>{"conveyorBelt"});
  for (const engine::ObjectRef& key : calc->buttons) EXPECT_TRUE(Pulsing(key));
  EXPECT_FALSE(Pulsing(play->barcodeReader));

  // The keypad pointer comes up on a delay, which these two steps pin between 1.2 and 1.3 s after
  // the item is prepared.
  StepSeconds(1.2);
  EXPECT_FALSE(Shown(play->tutNumbers));
  StepSeconds(0.1);
  EXPECT_TRUE(Shown(play->tutNumbers));
}

TEST_F(OrderControllerTest, WithTheBarcodeReaderOnlyTheReaderIsHighlighted) {
  MakeTutorial();
  play->barcodeReader->SetActive(true);
  oc->PrepareOrder();
  EXPECT_TRUE(Pulsing(play->barcodeReader));
  EXPECT_TRUE(Shown(play->tutBarcode));
  for (const engine::ObjectRef& key : calc->buttons) EXPECT_FALSE(Pulsing(key));
  // Two seconds is well past the delay after which the keypad pointer would have come up, so it is
  // not merely late.
  StepSeconds(2);
  EXPECT_FALSE(Shown(play->tutNumbers));
}

TEST_F(OrderControllerTest, ItemNumbersKeepOffTheEndsAfterAnItemWasPriced) {
  // Once an item was priced the belt rests at kLastOrderNumber, and the next draw moves 0 and
  // 19 in by one; a draw straight after another keeps them (but after a 0, one in twenty).
  struct Case {
    bool priced;
    bool endsPossible;
  };
  play->barcodeReader->SetActive(true);  // no keypad pointer routine for every draw
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.priced ? "after a priced item" : "after another draw");
    std::map<int, int> seen;
    for (int k = 0; k < 4000; ++k) {
      // This puts the belt in its resting state without going through the calculator. Without it,
      // each draw follows directly on the one before.
      if (c.priced) oc->OrderDragableActive();
      oc->PrepareOrder();
      seen[oc->ItemOnBelt()]++;
      Item(oc->ItemOnBelt()).SetActive(false);
    }
    EXPECT_EQ(seen.count(0) > 0, c.endsPossible);
    EXPECT_EQ(seen.count(19) > 0, c.endsPossible);
    int middle = 0;
    // The numbers 2 to 17 are neither ends nor neighbours of ends, so their average is the plain
    // share of one number: about 4000 / 20 = 200. After a priced item, 1 also receives the draws
    // of 0, and 18 those of 19, which makes about 400 each.
    for (int i = 2; i <= 17; ++i) middle += seen[i];
    middle /= 16;
    // If nothing had been counted, the expected value and the tolerance below would both be 0 and
    // the checks would pass emptily.
    EXPECT_GT(middle, 0);
    // Moved, not drawn again: 1 and 18 come about twice as often as the numbers between.
    const int expectedEnds = c.endsPossible ? middle : 2 * middle;
    EXPECT_NEAR(seen[1], expectedEnds, middle / 3);
    EXPECT_NEAR(seen[18], expectedEnds, middle / 3);
  }
}

TEST_F(OrderControllerTest, TheTillHalfOfAShoppingLevelRingsUpThePicksInOrder) {
  gm().ChooseCategory(2);
  // The repeated 9 shows that the list is followed by place: an item picked twice is rung up
  // twice.
  OrderController::orderList = {4, 9, 2, 9};
  std::vector<int> rungUp;
  for (int k = 0; k < 4; ++k) {
    ClearBelt();
    oc->PrepareOrder();
    rungUp.push_back(oc->ItemOnBelt());
  }
  EXPECT_EQ(rungUp, (std::vector<int>{4, 9, 2, 9}));
  EXPECT_EQ(oc->orderNo, 4);

  // More items than were picked: the belt goes on with a random one, never past the list.
  ClearBelt();
  // The fifth call finds orderNo at 4 with entries 0 to 3 only. It logs the error, shows one item
  // anyway and does not move orderNo on. The customer was served three items, yet five calls bring
  // one each, because bagging and not preparing lowers the items left.
  oc->PrepareOrder();
  EXPECT_EQ(ItemsShown().size(), 1u);
  EXPECT_TRUE(scene.log.ContainsError("order list has no entry 4"));
  EXPECT_EQ(oc->orderNo, 4);
}

TEST_F(OrderControllerTest, NoItemsLeftEnablesTheTotalKeyInstead) {
  customer->Serve(customer->CustomerNumber(), 0);
  // The cost is cleared first so that the 0 checked below means no new item was priced.
  calc->SetItemCostInPOS(0);
  oc->PrepareOrder();
  EXPECT_TRUE(play->totalButton->GetComponent<engine::Button>()->enabled());
  EXPECT_TRUE(Pulsing(play->totalButton));
  EXPECT_TRUE(ItemsShown().empty());
  EXPECT_EQ(calc->CurrentItemCost(), 0);
  EXPECT_TRUE(audio.oneShots.empty());
}

TEST_F(OrderControllerTest, TheCalculatorComesUpOncePerCustomer) {
  play->calculator->SetActive(false);
  oc->PrepareOrder();
  audio.stops = 0;
  oc->OrderAtFinalPosition();
  EXPECT_GT(audio.stops, 0);  // the belt sound is cut
  EXPECT_TRUE(Shown(play->calculator));
  EXPECT_TRUE(oc->CalculatorIn());

  // Hiding the calculator by hand separates what is on screen from what CalculatorIn remembers.
  // The second arrival leaves it hidden, so the remembered state decides, and only
  // ReceiptHandedOver clears that for the next customer.
  play->calculator->SetActive(false);
  oc->OrderAtFinalPosition();  // the customer's second item
  EXPECT_FALSE(Shown(play->calculator));

  oc->ReceiptHandedOver();
  oc->OrderAtFinalPosition();
  EXPECT_TRUE(Shown(play->calculator));
}

TEST_F(OrderControllerTest, APricedItemPulsesAndCanBeDragged) {
  oc->PrepareOrder();
  const int item = oc->ItemOnBelt();
  EXPECT_FALSE(Item(item).GetComponent<checkout::OrderDragable>()->enabled());
  oc->OrderDragableActive();
  EXPECT_TRUE(Item(item).GetComponent<checkout::OrderDragable>()->enabled());
  EXPECT_TRUE(Pulsing(Item(item)));
  // Pricing rests the belt index at 0 although the item is still lying there, so code that needs
  // the item afterwards must keep its index, as this test does.
  EXPECT_EQ(oc->ItemOnBelt(), 0);
}

TEST_F(OrderControllerTest, DroppingThePricedItemInTheBagBringsTheNextOne) {
  const int first = PrepareAndPrice();
  StepSeconds(1.1);  // along the belt
  engine::GameObject& item = Item(first);
  engine::GameObject& bag = *play->shopingBag;
  // The bag is set pulsing by hand; otherwise the later check that bagging stops the pulse would
  // prove nothing.
  bag.GetComponent<motion::ScaleTween>()->SetEnabled(true);
  audio.oneShots.clear();
  // The log already holds the line for the first item. Once it is cleared, a count of 1 stands for
  // the next item alone.
  scene.log.Clear();

  Drag(item, bag);

  EXPECT_TRUE(Shown(play->poof));
  EXPECT_TRUE(Played("poof"));
  EXPECT_EQ(customer->ItemsLeft(), 2);
  EXPECT_FALSE(item.GetComponent<checkout::OrderDragable>()->enabled());
  EXPECT_EQ(LogCount("order"), 1);  // the next item was prepared
  EXPECT_EQ(ItemsShown().size(), 1u);
  EXPECT_FALSE(Pulsing(bag));
  // The next item is drawn at random and can be the same one, which is then back on the belt and
  // showing. The bagged item can only be checked as hidden and reset when the numbers differ.
  if (oc->ItemOnBelt() != first) {
    EXPECT_FALSE(item.activeSelf());
    EXPECT_EQ(item.localPosition, (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(Pulsing(item));
  }
  // The poof goes a second after the item left the bag's box.
  StepSeconds(1.1);
  EXPECT_FALSE(Shown(play->poof));
}

TEST_F(OrderControllerTest, TheLastItemInTheBagEnablesTheTotalKey) {
  customer->Serve(customer->CustomerNumber(), 1);
  const int only = PrepareAndPrice();
  engine::GameObject& item = Item(only);
  // The contact is made directly, so the item needs no ride along the belt. It takes the items
  // left from 1 to 0, and the total key is enabled in place of a further item.
  item.GetComponent<checkout::OrderDragable>()->OnTriggerEnter(*play->shopingBag);
  EXPECT_EQ(customer->ItemsLeft(), 0);
  EXPECT_TRUE(play->totalButton->GetComponent<engine::Button>()->enabled());
  EXPECT_TRUE(ItemsShown().empty());
  EXPECT_EQ(item.localPosition, (engine::Vec3{0, 0, 0}));
}

TEST_F(OrderControllerTest, ADropOutsideTheBagReturnsTheItem) {
  const int first = PrepareAndPrice();
  // The item has to finish its ride before its position is noted, or the belt's own movement would
  // make the comparison fail.
  StepSeconds(1.1);
  engine::GameObject& item = Item(first);
  const engine::Vec3 before = item.localPosition;
  Drag(item, engine::Vec2{640, 650});
  EXPECT_EQ(item.localPosition, before);
  EXPECT_TRUE(Pulsing(item));
  EXPECT_TRUE(item.activeSelf());
  EXPECT_EQ(customer->ItemsLeft(), 3);
}

TEST_F(OrderControllerTest, AnUnpricedItemCannotBeDragged) {
  oc->PrepareOrder();
  StepSeconds(1.1);
  engine::GameObject& item = Item(oc->ItemOnBelt());
  const engine::Vec3 before = item.localPosition;
  using T = engine::backend::InputEvent::Type;
  engine::Vec2 s = scene.WorldToScreen({item.position().x, item.position().y});
  scene.Frame(1.0f / 60, {{T::PointerDown, s.x, s.y}});
  scene.Frame(1.0f / 60, {{T::PointerMove, s.x, s.y - 200}});
  // This is checked with the finger still down, since after the release an item that had been
  // dragged would have gone back and looked untouched.
  EXPECT_EQ(item.localPosition, before);
  scene.Frame(1.0f / 60, {{T::PointerUp, s.x, s.y - 200}});
}

TEST_F(OrderControllerTest, DragBeginHidesTheTutorialPointers) {
  MakeTutorial();
  for (auto* p : {&play->tutItem, &play->tutNumbers, &play->tutReceipt}) (*p)->SetActive(true);
  const int first = PrepareAndPrice();
  StepSeconds(1.3);  // the keypad pointer has come up again by now
  ASSERT_TRUE(Shown(play->tutNumbers));
  Drag(Item(first), engine::Vec2{640, 650});
  EXPECT_FALSE(Shown(play->tutItem));
  EXPECT_FALSE(Shown(play->tutNumbers));
  EXPECT_TRUE(Shown(play->tutReceipt));
  EXPECT_TRUE(Played("currency2"));

  // The item pointer is shown again so that both drags can be compared: an item hides the item and
  // keypad pointers but leaves the receipt's, and a receipt hides its own but leaves the item's.
  play->tutItem->SetActive(true);
  engine::GameObject& slip = *play->receipt[0];
  // The receipt is switched on and made draggable by hand, which spares the test the whole
  // payment.
  slip.SetActive(true);
  slip.GetComponent<checkout::OrderDragable>()->SetEnabled(true);
  Step();
  Drag(slip, engine::Vec2{840, 650});
  EXPECT_FALSE(Shown(play->tutReceipt));
  EXPECT_TRUE(Shown(play->tutItem));
}

TEST_F(OrderControllerTest, TheReceiptOnTheWalletSendsTheCustomerAway) {
  // Customer 1 is used rather than 0 so that a receipt, wallet or walker looked up under the wrong
  // number would show.
  customer->Serve(1, customer->ItemsLeft());
  engine::GameObject& slip = *play->receipt[1];
  engine::GameObject& wallet = *customer->wallet[1];
  slip.SetActive(true);
  slip.GetComponent<motion::ScaleTween>()->SetEnabled(true);
  slip.GetComponent<checkout::OrderDragable>()->SetEnabled(true);
  wallet.GetComponent<motion::ScaleTween>()->SetEnabled(true);
  // Only the wallet of this customer is out.
  customer->wallet[0]->SetActive(false);
  oc->OrderAtFinalPosition();  // the calculator came up with the customer's first item
  ASSERT_TRUE(oc->CalculatorIn());
  play->moneyOnMachine->text = "$19.00";
  // The bar is left half full, and handing over the receipt scores that as 50.
  play->timerBar->SetFillAmount(0.5f);
  engine::Animation& walker = *customer->customers[1];
  // The walker starts on another clip, so finding Walk afterwards shows that the receipt set it
  // off.
  walker.Play("Idle");
  Step();

  Drag(slip, wallet);

  EXPECT_TRUE(Shown(play->starBurst3));
  EXPECT_FALSE(slip.activeSelf());
  EXPECT_FALSE(wallet.activeSelf());
  EXPECT_FALSE(Pulsing(slip));
  EXPECT_FALSE(Pulsing(wallet));
  EXPECT_FALSE(Shown(play->cashMachineOpen));
  EXPECT_FALSE(oc->CalculatorIn());
  EXPECT_EQ(walker.CurrentClip(), "Walk");
  EXPECT_EQ(walker.gameObject().localEuler, (engine::Vec3{0, 90, 0}));
  // The second MoveTween on a customer's place is the one that carries the customer off. It must
  // start for customer 1 and stay still for customer 0.
  EXPECT_TRUE(customer->gameObject().Child(1)->GetComponents<motion::MoveTween>()[1]->playing());
  EXPECT_FALSE(customer->gameObject().Child(0)->GetComponents<motion::MoveTween>()[1]->playing());
  EXPECT_EQ(play->moneyOnMachine->text, "");
  // The customer's time is scored and the timer stops.
  EXPECT_FALSE(Shown(play->timer));
  EXPECT_FLOAT_EQ(play->timeTaken, 50.0f);
  // The star bursts go 0.75 s after the contact ends.
  StepSeconds(0.8);
  EXPECT_FALSE(Shown(play->starBurst3));
}

TEST_F(OrderControllerTest, AnItemOnTheWalletIsNoReceipt) {
  const int first = PrepareAndPrice();
  engine::GameObject& item = Item(first);
  // Items and receipts share the OrderDragable component, so a priced item also reports touching
  // the wallet. That contact must neither send the customer away nor use up an item.
  item.GetComponent<checkout::OrderDragable>()->OnTriggerEnter(*customer->wallet[0]);
  EXPECT_TRUE(item.activeSelf());
  EXPECT_FALSE(Shown(play->starBurst3));
  EXPECT_EQ(customer->ItemsLeft(), 3);
}

// The shop's own controller: child i is wanted-list entry i, whose child 0 is its tick.
class ShoppingListTest : public CheckoutFixture {
 protected:
  void SetUp() override {
    CheckoutFixture::SetUp();
    engine::GameObject& list = Make("WantedList", canvas, {-400, 200});
    shop = &list.AddComponent<OrderController>();
    engine::GameObject& shelf = Make("Shelf", canvas);
    for (int i = 0; i < OrderController::kItemCount; ++i) {
      // Entries are found by child index, so they must be created in order and be the list's only
      // children. The tick is made hidden, as child 0 of its entry.
      Make("Tick", &Make("Entry" + std::to_string(i), &list), {}, false);
      engine::GameObject& s = Make("Shelf" + std::to_string(i), &shelf);
      auto& button = s.AddComponent<engine::Button>();
      // Both switches start off, so a button found on later was turned on by the call under test.
      button.SetEnabled(false);
      button.interactable = false;
      shop->items.push_back(s);
    }
    for (int k = 0; k < 5; ++k)
      shop->positions.push_back(Make("Slot" + std::to_string(k), canvas, {-500.0f + 100 * k, 300}));
  }
  engine::GameObject& Entry(int i) { return *shop->gameObject().Child(i); }
  // Only five slots exist, so k runs from 0 to 4.
  engine::Vec3 SlotAt(int k) { return shop->positions[k]->position(); }

  OrderController* shop = nullptr;
};

TEST_F(ShoppingListTest, PrepareItemsPicksDifferentItemsAndListsThem) {
  // The entry already in the list shows that PrepareItems adds its picks at the end rather than
  // replacing what is there.
  OrderController::orderList = {11};
  shop->PrepareItems(3, false);

  ASSERT_EQ(shop->Wanted().size(), 3u);
  std::set<int> distinct(shop->Wanted().begin(), shop->Wanted().end());
  EXPECT_EQ(distinct.size(), 3u);
  EXPECT_EQ(OrderController::orderList,
            (std::vector<int>{11, shop->Wanted()[0], shop->Wanted()[1], shop->Wanted()[2]}));
  for (int k = 0; k < 3; ++k) {
    const int i = shop->Wanted()[k];
    // The k-th pick goes to the k-th slot, so the list on screen has the same order as orderList.
    EXPECT_EQ(Entry(i).position(), SlotAt(k)) << k;
    auto* button = shop->items[i]->GetComponent<engine::Button>();
    EXPECT_TRUE(button->enabled());
    EXPECT_TRUE(button->interactable);
  }
  EXPECT_EQ(LogCount("PrepareItems"), 3);
  EXPECT_EQ(scene.log.Lines().back().text, "Prepared");
  // The loop above looked only at the picks. Counting over all the shelves shows that no other
  // button was enabled.
  int wanted = 0;
  for (const engine::ObjectRef& s : shop->items)
    if (s->GetComponent<engine::Button>()->enabled()) ++wanted;
  EXPECT_EQ(wanted, 3);
}

TEST_F(ShoppingListTest, AskingForMoreThanTheShelvesHoldStillEnds) {
  // Picks are all different, so a request for 25 from 20 can never be met in full; it has to stop
  // at 20 and log an error instead of drawing on forever.
  shop->PrepareItems(25, false);
  EXPECT_EQ(shop->Wanted().size(), 20u);
  std::set<int> distinct(shop->Wanted().begin(), shop->Wanted().end());
  EXPECT_EQ(distinct.size(), 20u);
  EXPECT_EQ(OrderController::orderList.size(), 20u);
  EXPECT_TRUE(scene.log.ContainsError("PrepareItems: 25 items asked for, 20 to choose from"));

  // A list that was never reset leaves fewer to choose from.
  shop->ResetItems();
  shop->PrepareItems(18, false);
  // Emptying orderList does not free the 18 items still in the wanted list, so of the 5 asked for
  // next only 20 - 18 = 2 can be added.
  OrderController::orderList.clear();
  shop->PrepareItems(5, false);
  EXPECT_EQ(shop->Wanted().size(), 20u);
  EXPECT_EQ(OrderController::orderList.size(), 2u);
}

TEST_F(ShoppingListTest, ResetItemsTakesTheListOffButKeepsTheOrder) {
  shop->PrepareItems(3, false);
  const std::vector<int> picked = shop->Wanted();
  shop->ResetItems();
  for (int i : picked) EXPECT_EQ(Entry(i).position(), (engine::Vec3{-200, 0, 0})) << i;
  EXPECT_TRUE(shop->Wanted().empty());
  // The order outlives the list on screen because the till half still has to ring up these picks.
  EXPECT_EQ(OrderController::orderList, picked);
}

TEST_F(ShoppingListTest, TicksAndResetAll) {
  shop->CheckItem(6);
  EXPECT_TRUE(Entry(6).Child(0)->activeSelf());
  EXPECT_FALSE(Entry(5).Child(0)->activeSelf());
  // Valid entries are 0 to 19, so 20 is the first number past the end.
  shop->CheckItem(20);  // no such item: nothing happens

  shop->ResetAll();
  EXPECT_FALSE(Entry(6).Child(0)->activeSelf());
  for (const engine::ObjectRef& s : shop->items)
    EXPECT_TRUE(s->GetComponent<engine::Button>()->interactable);
}

TEST_F(ShoppingListTest, ClearListEmptiesTheOrderButNotItsPlace) {
  OrderController::orderList = {1, 2, 3};
  shop->orderNo = 2;
  // ClearList works on the shared list alone. The place in it belongs to each controller and stays
  // at 2, now past the end of the empty list.
  OrderController::ClearList();
  EXPECT_TRUE(OrderController::orderList.empty());
  EXPECT_EQ(shop->orderNo, 2);
}

}  // namespace
}  // namespace testing_checkout
