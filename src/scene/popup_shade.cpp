#include "scene/popup_shade.h"

#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"

namespace scene {

namespace {
bool TopIsPopup(core::MenuManager& menus, int depth) {
  const auto& stack = menus.Stack();
  if (static_cast<int>(stack.size()) < depth + 1) return false;
  for (int i = 0; i < depth; ++i)
    if (!menus.IsPopup(stack[stack.size() - 1 - i])) return false;
  return true;
}
}  // namespace

void PopupShade::OnEnable() {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (image == nullptr) return;
  core::MenuManager* menus = managers.menus.get();
  const bool overPopup = menus != nullptr && TopIsPopup(*menus, 2);
  image->color.a = hideBeneath || overPopup ? kOverPopup : kOverScreen;
}

void FadeUnderPopups::Update() {
  auto* image = gameObject().GetComponent<engine::Image>();
  core::MenuManager* menus = managers.menus.get();
  if (image == nullptr || menus == nullptr) return;
  bool covered = false;
  for (const engine::ObjectRef& cover : covers) covered = covered || core::IsActive(cover);
  const std::uint8_t alpha = covered ? 0 : TopIsPopup(*menus, 1) ? kFaded : 255;
  if (image->color.a != alpha) image->color.a = alpha;
}

}  // namespace scene
