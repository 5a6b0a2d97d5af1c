#pragma once
// Stands before every link that leaves the game (store page, the maker's apps, the privacy
// page): a question a reading grown-up answers at once and a young child does not. A wrong
// answer or closing it opens nothing.
#include <array>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/ui/text.h"

namespace services {

class GrownUpGate : public engine::Behaviour<GrownUpGate> {
 public:
  static constexpr const char* kTypeName = "GrownUpGate";

  engine::ObjectRef panel;
  engine::Handle<engine::Text> question;
  std::array<engine::ObjectRef, 4> choices;  // buttons, each with a "Label" text child

  void Ask(const std::string& url, std::function<void()> proceed);
  void Choose(int index);
  void Close();
  bool Asking() const;
  int Answer() const { return answer_; }
  int ChoiceValue(int index) const { return values_[index]; }

  void Start() override;

 private:
  std::function<void()> proceed_;
  std::string url_;
  int answer_ = 0;
  std::array<int, 4> values_{};
};

// "forty-seven" for 47; 0..99.
std::string NumberInWords(int n);

}  // namespace services
