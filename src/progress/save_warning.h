#pragma once
// A small picture in a corner while progress is not being kept: the save file cannot be
// written, another copy of the game uses it, or the last save failed. A child needs no words
// for it and loses nothing by it; a grown-up who taps it reads one sentence saying why.
#include <string>

#include "engine/component.h"
#include "engine/ui/text.h"

namespace progress {

class SaveWarning : public engine::Behaviour<SaveWarning> {
 public:
  static constexpr const char* kTypeName = "SaveWarning";

  engine::ObjectRef picture;  // the badge, a button
  engine::ObjectRef bubble;   // the card with the sentence, shown by a tap on the badge
  engine::Handle<engine::Text> sentence;
  // Shown in place of the save's own sentence (which is in English and names the file) when the
  // game plays in another language; empty in English. The save's sentence still goes to the log.
  std::string translated;

  // The badge's tap: the sentence comes, or goes again.
  void ToggleSentence();

  void Start() override;
  void Update() override;

 private:
  void Follow();
  std::string Sentence(const std::string& reason) const;
};

}  // namespace progress
