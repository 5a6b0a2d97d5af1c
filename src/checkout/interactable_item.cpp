#include "checkout/interactable_item.h"

#include <string>

#include "checkout/calculator.h"
#include "checkout/game_play.h"
#include "checkout/order_controller.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "core/voice_lines.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "motion/tween.h"

namespace checkout {

namespace {

using core::SetActive;

}  // namespace

void InteractableItem::Start() {
  if (engine::GameObject* canvas = scene().FindWithTag("Canvas"))
    myCanvas = canvas->GetComponent<engine::Canvas>();
}

void InteractableItem::OnTap(const engine::PointerEvent&) {
  if (actionOnItem != ActionOnItem::DragSubMenuAppear) return;
  engine::GameObject* menu = subItemHolder.get();
  if (menu == nullptr) return;
  // The tool's own button gates the tap, so the sub-menu slides in once.
  auto* button = gameObject().GetComponent<engine::Button>();
  if (button != nullptr && (!button->interactable || !button->enabled())) return;
  if (auto* slide = menu->GetComponent<motion::MoveTween>()) slide->PlayForward();
  if (button != nullptr) button->interactable = false;
}

void InteractableItem::OnDragBegin(const engine::PointerEvent&) {
  if (!Draggable()) return;
  startPosition = gameObject().localPosition;
  SetActive(itemToSpawn, true);
  if (auto* pulse = gameObject().GetComponent<motion::ScaleTween>()) pulse->SetEnabled(false);
  if (GamePlay* play = gamePlay.get(); play != nullptr && play->Tutorial())
    SetActive(play->tutBarcode, false);
}

void InteractableItem::OnDragMove(const engine::PointerEvent& ev) {
  if (!Draggable()) return;
  engine::Vec2 world = ev.canvas;
  if (engine::Canvas* canvas = myCanvas.get()) {
    pos = canvas->ScreenToLocal(ev.screen);
    world = canvas->LocalToWorld(pos);
  }
  gameObject().SetPosition({world.x, world.y, 0});
}

void InteractableItem::OnDragEnd(const engine::PointerEvent&) {
  if (!Draggable()) return;
  gameObject().localPosition = startPosition;
  SetActive(itemToSpawn, false);
}

void InteractableItem::OnTriggerEnter(engine::GameObject& other) {
  if (other.tag != "Item" || actionOnItem != ActionOnItem::DragDrop) return;
  managers.PlayOneShot(&core::SoundManager::barcode);
  engine::GameObject* holder = subItemHolder.get();
  Calculator* calculator = holder != nullptr ? holder->GetComponent<Calculator>() : nullptr;
  GamePlay* play = gamePlay.get();
  OrderController* controller = play != nullptr ? play->Orders() : nullptr;
  if (calculator == nullptr || controller == nullptr) return;
  const int price = controller->Price();
  calculator->EnterCost(std::to_string(price), false);
  calculator->AddCost();
  // The reader reads the price out, as a whole price rather than the digits it keyed.
  core::SayLine(scene().voice, core::Line::Price, price);
}

void InteractableItem::StartFillingBar() {
  engine::GameObject* bar = barFiller.get();
  if (bar == nullptr) return;
  if (!bar->activeInHierarchy()) {
    bar->SetActive(true);
    return;
  }
  engine::GameObject* fill = bar->Child(0);
  engine::Image* image = fill != nullptr ? fill->GetComponent<engine::Image>() : nullptr;
  if (image == nullptr) return;
  image->SetFillAmount(image->fillAmount() + 0.11f);
  if (image->fillAmount() >= 1.0f) {
    CancelInvoke("StartFillingBar");
    Invoke("ResetBarFiller", 0.2f, [this] { ResetBarFiller(); });
    gameObject().localPosition = startPosition;
  }
}

void InteractableItem::ResetBarFiller() {
  engine::GameObject* bar = barFiller.get();
  if (bar == nullptr) return;
  if (engine::GameObject* fill = bar->Child(0))
    if (auto* image = fill->GetComponent<engine::Image>()) image->SetFillAmount(0);
  bar->SetActive(false);
}

}  // namespace checkout
