#pragma once
#include <string>

#include "engine/backend/backend.h"
#include "engine/component.h"

namespace engine {

// A text label drawn in the object's rectangle; wraps at its width. Emoji inside are drawn in
// colour by the front end.
class Text : public Behaviour<Text> {
 public:
  static constexpr const char* kTypeName = "Text";
  std::string text;
  float fontSize = 32;
  Color color{40, 40, 60, 255};
  bool bold = false;
  backend::Align align = backend::Align::Center;
  bool raycastTarget = false;
  // Drawn smaller, down to a readable least, when its lines would not fit the rectangle's
  // height: for texts that come from outside and must stay inside their card.
  bool shrinkToFit = false;
};

}  // namespace engine
