// Till tools: the barcode reader pricing a belt item in one move, and a tool that opens a
// sub-menu on its first tap.
#include <string>

#include "checkout_fixture.h"

namespace testing_checkout {
namespace {

using checkout::ActionOnItem;

// Drives InteractableItem tools through the simulated scene. The reader fixture switches the
// reader on and serves a customer with two items before each test; the tests then drag the reader
// with pointer events or call its methods directly, and read the result off the calculator, the
// bill and the recorded sounds. PrepareOrder has to run before a scan, because it sets the item
// and the price that the scan rings up. The sub-menu fixture builds its own tool, button and slide
// instead, and only taps or drags them.
class BarcodeReaderTest : public CheckoutFixture {
 protected:
  void SetUp() override {
    CheckoutFixture::SetUp();
    play->barcodeReader->SetActive(true);
    customer->Serve(customer->CustomerNumber(), 2);
    Step();
  }
  engine::GameObject& Reader() { return *play->barcodeReader; }
  checkout::InteractableItem& Tool() {
    return *Reader().GetComponent<checkout::InteractableItem>();
  }
  std::string Main() const { return calc->POSMachineText->text; }
};

TEST_F(BarcodeReaderTest, PassingTheReaderOverTheItemPricesIt) {
  oc->PrepareOrder();
  StepSeconds(1.1);  // along the belt
  engine::GameObject& item = Item(oc->ItemOnBelt());
  // PrepareOrder has already played the belt sound, so the record is emptied here; otherwise
  // oneShots[0] below would not be the scan's own sound.
  audio.oneShots.clear();

  Drag(Reader(), item);

  EXPECT_EQ(Main(), "Total Cost: $12.00");
  EXPECT_EQ(play->Bill(), 12);
  EXPECT_EQ(calc->CurrentItemCost(), 0);
  EXPECT_TRUE(item.GetComponent<checkout::OrderDragable>()->enabled());
  ASSERT_FALSE(audio.oneShots.empty());
  EXPECT_EQ(audio.oneShots[0], "barcode");
  EXPECT_TRUE(Played("posButton"));
}

TEST_F(BarcodeReaderTest, ASecondPassIsAWrongPrice) {
  oc->PrepareOrder();
  engine::GameObject& item = Item(oc->ItemOnBelt());
  // Calling the trigger directly needs no drag and no wait for the belt. The first call adds 12 to
  // the bill and leaves no item cost to match, so the second is refused and bill and count stay at
  // 12 and 1.
  Tool().OnTriggerEnter(item);
  Tool().OnTriggerEnter(item);
  EXPECT_EQ(Main(), "Incorrect Price Entered");
  EXPECT_EQ(play->Bill(), 12);
  EXPECT_EQ(calc->ItemCount(), 1);
}

TEST_F(BarcodeReaderTest, OnlyBeltItemsAndOnlyTheScanningActionCount) {
  oc->PrepareOrder();
  engine::GameObject& item = Item(oc->ItemOnBelt());
  engine::GameObject& untagged = Make(item.name, canvas);  // the name is not what counts

  Tool().OnTriggerEnter(untagged);
  Tool().OnTriggerEnter(*play->shopingBag);
  for (ActionOnItem action :
       {ActionOnItem::DragRubExit, ActionOnItem::DragSubMenuAppear, ActionOnItem::RemoveAddItems}) {
    Tool().actionOnItem = action;
    Tool().OnTriggerEnter(item);
  }
  // A scan would have moved the 12 from the item cost to the bill. Finding it still here, with
  // nothing keyed and no sound, shows that none of the five contacts got through.
  EXPECT_EQ(calc->CurrentItemCost(), 12);
  EXPECT_EQ(play->Bill(), 0);
  EXPECT_FALSE(calc->TempCost().has_value());
  EXPECT_FALSE(Played("barcode"));
}

TEST_F(BarcodeReaderTest, TheReaderGoesBackWhenLetGo) {
  MakeTutorial();
  oc->PrepareOrder();  // the reader pulses and its pointer shows
  ASSERT_TRUE(Pulsing(Reader()));
  ASSERT_TRUE(Shown(play->tutBarcode));
  const engine::Vec3 home = Reader().localPosition;
  engine::GameObject& light = *Tool().itemToSpawn;

  using T = engine::backend::InputEvent::Type;
  engine::Vec2 s = scene.WorldToScreen({Reader().position().x, Reader().position().y});
  // Press, move and release are sent as separate frames so that the state in the middle of the
  // drag can be checked: light on, pulse and pointer gone, reader under the finger.
  scene.Frame(1.0f / 60, {{T::PointerDown, s.x, s.y}});
  scene.Frame(1.0f / 60, {{T::PointerMove, s.x + 100, s.y - 300}});
  EXPECT_TRUE(light.activeSelf());
  EXPECT_FALSE(Pulsing(Reader()));
  EXPECT_FALSE(Shown(play->tutBarcode));
  const engine::Vec2 finger = scene.ScreenToWorld({s.x + 100, s.y - 300});
  // The reader is gripped at its own centre, so it should sit exactly at the finger; the tolerance
  // covers float rounding in the two coordinate conversions.
  EXPECT_NEAR(Reader().position().x, finger.x, 1e-3);
  EXPECT_NEAR(Reader().position().y, finger.y, 1e-3);
  scene.Frame(1.0f / 60, {{T::PointerUp, s.x + 100, s.y - 300}});

  EXPECT_EQ(Reader().localPosition, home);
  EXPECT_FALSE(light.activeSelf());
  EXPECT_FALSE(Pulsing(Reader()));
}

TEST_F(BarcodeReaderTest, TheRubBarFillsInTenSteps) {
  engine::GameObject& bar = Make("barFiller", canvas, {}, false);
  auto& fill = Make("fill", &bar).AddComponent<engine::Image>();
  fill.SetFillAmount(0);
  Tool().barFiller = bar;
  const engine::Vec3 home = Reader().localPosition;
  Tool().OnDragBegin({});  // a rub starts with a drag, which marks where the tool goes back to

  Tool().StartFillingBar();  // the bar comes up first
  EXPECT_TRUE(bar.activeSelf());
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0);

  Reader().localPosition = {50, 50, 0};  // somewhere along a rub
  // The call above only showed the bar, so these nine are the first to fill it and leave it just
  // short of 1. The tenth fills it and sends the tool home.
  for (int k = 0; k < 9; ++k) Tool().StartFillingBar();
  EXPECT_LT(fill.fillAmount(), 1.0f);
  EXPECT_EQ(Reader().localPosition, (engine::Vec3{50, 50, 0}));
  Tool().StartFillingBar();
  EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
  EXPECT_EQ(Reader().localPosition, home);

  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0);
  EXPECT_FALSE(bar.activeSelf());
}

class SubMenuToolTest : public CheckoutFixture {
 protected:
  void SetUp() override {
    CheckoutFixture::SetUp();
    engine::GameObject& tool = MakeSolid("tool", canvas, {-500, 250});
    item = &tool.AddComponent<checkout::InteractableItem>();
    item->actionOnItem = ActionOnItem::DragSubMenuAppear;
    button = &tool.AddComponent<engine::Button>();
    engine::GameObject& menu = Make("subMenu", canvas, {-500, 0});
    slide = &menu.AddComponent<motion::MoveTween>();
    slide->from = {-500, 0};
    slide->to = {-300, 0};
    slide->duration = 0.5f;
    // The slide starts switched off so that only a tap can set it playing.
    slide->SetEnabled(false);
    item->subItemHolder = menu;
    Step();
  }
  checkout::InteractableItem* item = nullptr;
  engine::Button* button = nullptr;
  motion::MoveTween* slide = nullptr;
};

TEST_F(SubMenuToolTest, TheFirstTapOpensTheSubMenuOnce) {
  Tap(item->gameObject());
  EXPECT_TRUE(slide->playing());
  EXPECT_FALSE(button->interactable);
  // The slide lasts 0.5 s, so 0.6 s sees it finished. Were it still running, the check after the
  // second tap could not tell a restart from the first run.
  StepSeconds(0.6);
  ASSERT_FALSE(slide->playing());

  Tap(item->gameObject());
  EXPECT_FALSE(slide->playing());
}

TEST_F(SubMenuToolTest, DragsDoNothing) {
  engine::GameObject& tool = item->gameObject();
  const engine::Vec3 home = tool.localPosition;
  Drag(tool, engine::Vec2{640, 360});
  EXPECT_EQ(tool.localPosition, home);
  // The release that ends a drag must not count as a tap, or the sub-menu would open here.
  EXPECT_FALSE(slide->playing());
}

}  // namespace
}  // namespace testing_checkout
