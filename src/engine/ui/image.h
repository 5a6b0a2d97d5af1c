#pragma once
#include <string>

#include "engine/component.h"

namespace engine {

// A picture: a rounded shape of one colour, or a glyph (an emoji) when `glyph` is set.
// The fill amount is kept within 0..1; it shows part of the picture from the fill origin.
class Image : public Behaviour<Image> {
 public:
  static constexpr const char* kTypeName = "Image";
  enum class Fill { None, Horizontal, Vertical };

  std::string glyph;
  Color color{255, 255, 255, 255};
  float cornerRadius = 0;
  Color borderColor{0, 0, 0, 0};
  float borderWidth = 0;
  Fill fillMethod = Fill::None;
  bool fillFromEnd = false;  // horizontal: from the right; vertical: from the top
  bool preserveAspect = true;
  bool raycastTarget = true;
  // Drawn as it is on a control that cannot be pressed, where everything else is greyed: the
  // picture that says why (a padlock) must not fade with the rest.
  bool keepsColourGreyed = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
