#include "shopping/spawn_move.h"

#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "core/step_prompt.h"
#include "engine/box_collider.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "motion/tween.h"
#include "shopping/shopping.h"

namespace shopping {

namespace {

using core::SetActive;

void SwitchCollider(engine::GameObject& object, bool on) {
  if (auto* box = object.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(on);
}

}  // namespace

core::WantedList* SpawnMove::List() const {
  const Shopping* screen = shop.get();
  return screen != nullptr ? screen->List() : nullptr;
}

void SpawnMove::Start() {
  moveVector = kCartPlace;
  clicked = false;
}

void SpawnMove::Clone() {
  SetActive(clickTutorial, false);
  if (core::WantedList* list = List()) list->CheckItem(childNumber);
  CancelInvoke();
  StartRoutine("Move", Move());
}

void SpawnMove::OnDragBegin(const engine::PointerEvent&) {
  const auto* button = gameObject().GetComponent<engine::Button>();
  if (button != nullptr && button->IsActiveAndEnabled() && button->interactable) Clone();
}

engine::Routine SpawnMove::Move() {
  Shopping* screen = shop.get();
  if (screen == nullptr) {
    scene().log.Error("Move: no shop screen");
    StopRoutines("Move");
    co_return;
  }
  screen->ItemTaken();
  auto* button = gameObject().GetComponent<engine::Button>();
  if (button != nullptr) button->interactable = false;

  // Copied beside the shelf item first, so it starts exactly where the item stands, then
  // handed to the screen so it can fly over everything.
  engine::GameObject& copy = scene().Instantiate(gameObject(), gameObject().parent());
  copy.SetParent(&screen->gameObject(), true);
  clone = &copy;
  SetActive(checkMark, true);

  SwitchCollider(copy, true);
  if (auto* copyButton = copy.GetComponent<engine::Button>()) {
    // A picture now, not a control: switched off, and left interactable so it keeps its
    // colours in the cart instead of showing greyed like a control that cannot be pressed.
    copyButton->interactable = true;
    copyButton->SetEnabled(false);
  }
  if (auto* flight = copy.GetComponent<motion::MoveTween>()) {
    flight->from = {copy.localPosition.x, copy.localPosition.y};
    flight->to = {moveVector.x, moveVector.y};
    flight->PlayForward();
  }
  clicked = true;

  // Each item picked is a step done; the next one has its prompt, the last one none.
  if (core::StepPrompt* prompts = core::PromptsOf(screen)) {
    if (screen->ItemsLeft() > 0)
      prompts->Step(core::Line::PromptCart, screen->Tutorial());
    else
      prompts->End();
  }
  if (screen->ItemsLeft() == 0) {
    co_await engine::WaitSeconds{kLeaveDelay};
    if (Shopping* still = shop.get()) still->OrderComplete();
  }
  StopRoutines("Move");
}

void SpawnMove::OnTriggerEnter(engine::GameObject& other) {
  if (other.tag != "Cart") return;
  SwitchCollider(gameObject(), false);
  if (auto* flight = gameObject().GetComponent<motion::MoveTween>()) flight->SetEnabled(false);
  managers.PlayOneShot(&core::SoundManager::poof);
  Shopping* screen = shop.get();
  if (screen == nullptr) {
    scene().log.Error("a shelf item reached a cart with no shop screen");
    return;
  }
  screen->MoveToCart(gameObject());
  SetActive(screen->poof, true);
  screen->ResetPoofEffect();
}

void SpawnMove::Tutorial() {
  Invoke("Hand", kHandDelay, [this] { Hand(); });
}

void SpawnMove::Hand() {
  SetActive(clickTutorial, true);
}

void SpawnMove::Reset() {
  SetActive(checkMark, false);
  // The list's tick goes too: a later customer may want the same product, and a list that
  // shows it ticked already tells the child it is done.
  if (core::WantedList* list = List()) list->UncheckItem(childNumber);
}

}  // namespace shopping
