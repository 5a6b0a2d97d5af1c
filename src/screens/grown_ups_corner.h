#pragma once
// The grown-ups' corner of the settings pop-up, behind the grown-ups' gate: how fast the
// customers' time runs (normal, twice or four times as slow), less motion on screen, the
// effects, music and voice volumes, the language, and starting the game again from the
// beginning, which asks a second time before it clears anything. Every choice is saved at once.
// A new language is put on at once: the game is made again in it and opens at the main menu,
// with its progress and settings as they were.
#include <array>
#include <vector>

#include "core/managers.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/text.h"

namespace screens {

class GrownUpsCorner : public engine::Behaviour<GrownUpsCorner>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "GrownUpsCorner";
  static constexpr int kVolumeStep = 25;  // percent, so that five taps go from silent to full
  enum class Volume { Effects, Music, Voice };

  engine::ObjectRef panel;                     // the corner itself, over the settings card
  engine::ObjectRef confirm;                   // the second question before starting again
  std::array<engine::ObjectRef, 3> timeMarks;  // the tick on the chosen time: normal, x2, x4
  engine::ObjectRef motionMark;                // the tick while there is less motion
  std::array<engine::Handle<engine::Text>, 3> volumeTexts;  // effects, music, voice
  engine::Handle<engine::Text> languageName;     // the language chosen, in its own script
  engine::ObjectRef languagePicker;              // every language by its own name, over the corner
  std::vector<engine::ObjectRef> languageMarks;  // the tick on the one on, in the table's order

  // Through the gate: a child who taps it meets a question only a reading grown-up answers.
  void OpenButtonCallBack();
  void CloseButtonCallBack();
  void TimeButtonCallBack(int slowdown);
  void MotionButtonCallBack();
  // The list of the game's languages; picking one other than the one on puts it on now.
  void LanguageButtonCallBack();
  void PickLanguageCallBack(int index);
  void ClosePickerCallBack();
  void VolumeButtonCallBack(Volume which, int steps);
  void StartAgainButtonCallBack();
  void StartAgainYesBtnCallBack();
  void StartAgainNoBtnCallBack();

  void Open();
  // The ticks and figures as the game manager holds them now.
  void Show();

 private:
  void Keep();
};

}  // namespace screens
