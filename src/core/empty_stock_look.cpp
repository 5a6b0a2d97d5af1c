#include "core/empty_stock_look.h"

#include "engine/ui/image.h"

namespace core {

void ShowEmptyStock(const engine::ObjectRef& button, bool empty) {
  engine::GameObject* b = button.get();
  if (b == nullptr) return;
  const std::uint8_t alpha = empty ? kEmptyStockAlpha : 255;
  auto fade = [alpha](engine::GameObject& o) {
    if (auto* image = o.GetComponent<engine::Image>(); image && image->color.a != alpha)
      image->color.a = alpha;
  };
  fade(*b);
  // The pictures on the face; the count's badge keeps its colours.
  for (const auto& child : b->children())
    if (auto* image = child->GetComponent<engine::Image>(); image && !image->glyph.empty())
      fade(*child);
}

}  // namespace core
