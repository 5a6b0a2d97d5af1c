#pragma once
// What the till screen and the shop screen have alike while a customer is served: the HUD
// counts, the customer's timer bar with its low-time alarm, the candy and ice-cream power-ups
// that buy time back, and the pause and settings buttons. The routines run on the screen
// itself, under the names the screens and their pop-ups stop them by ("Timer").
#include "core/base_menu.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/level_table.h"

namespace core {

class PlayScreen : public BaseMenu {
 public:
  // Below this share of the bar the clock ticks and the power-ups light up.
  static constexpr float kAlarmFill = 0.3f;

  // The rules of the level being played: its row of the level table, taken once at start.
  progress::Level levelRules;
  // The level-table row being played.
  int LevelRow() const { return level_; }
  // A tutorial level: the hands show every step.
  bool Tutorial() const { return tutorial_ == 1; }
  // Customers still to serve, the current one included.
  int CustomersLeft() const { return noOfCustomers_; }
  // The level's customers, fixed when it starts.
  int LevelCustomers() const { return customers_; }
  void CustomerLeft() { noOfCustomers_ -= 1; }
  float timeTaken = 0;
  engine::Handle<engine::Text> uiCoinsText;
  engine::Handle<engine::Text> uiCustomerCountText;
  engine::Handle<engine::Text> uiCandyCountText;
  engine::Handle<engine::Text> uiBagCountText;
  engine::Handle<engine::Text> uiIcecreamCountText;
  engine::ObjectRef timer;
  engine::Handle<engine::Image> timerBar;
  engine::ObjectRef candyButton;
  engine::ObjectRef icecreamButton;
  engine::ObjectRef tutCandy;
  engine::ObjectRef tutIcecream;
  engine::ObjectRef starBurst;

  // What the pop-ups over play ask of the play screen beneath, whichever mode it plays: the
  // first customer comes, a power-up is eaten, the till's machines are shown as owned.
  virtual void Play() = 0;
  virtual void Candy() = 0;
  virtual void Icecream() = 0;
  virtual void UpdateMachineStatus() {}
  // What the level has taken so far, paid into the coins when it closes; the shop takes none.
  virtual int Takings() const { return 0; }

  // Plays by these rules from the first customer on (TakeLevel reads them from the table).
  void TakeRules(const progress::Level& rules);

  void UpdateHUD();
  // The timer shown and running again from where its bar stands (after the save-me pop-up).
  void StartTimerAgain();
  // The timer hidden and stopped; what is left of the bar adds to the level's time score.
  void StopTimer();
  void PauseButtonCallBack();
  // The app went into the background mid-level: the pause screen as the pause button brings
  // it, without the button's click or an advert.
  void PauseForBackground();
  void SettingsButtonCallBack();

  // Whatever way the player leaves the level (home, replay, the level choice), the ticking
  // clock of a customer left waiting must not follow onto the next screen.
  void OnDisable() override;

  // True after the low-time alarm of the current timer run has gone off.
  bool AlarmRaised() const { return isPlaying; }

 protected:
  // Takes the rules of a level-table row and counts its customers from the start.
  void TakeLevel(int row);

  // Which comes first when an ice cream is eaten: the count going down or the candy pointer
  // going away. The till and the shop have always done it in opposite orders.
  enum class CandyPointer { HiddenAfterTheCount, HiddenBeforeTheCount };

  // Shows the timer and starts its run, from a full bar or from where the bar stands.
  void RunTimer(bool fromFull);
  // Eats a candy or an ice cream if there is one and the timer is showing, refills the bar
  // and updates the HUD; true when one was eaten, for the screen to reset its star bursts.
  bool UseCandy();
  bool UseIcecream(CandyPointer order);

  bool isPlaying = false;  // the low-time alarm has gone off in this run

 private:
  engine::Routine Timer();
  void PausePlay(GameState state, bool click = true);

  int level_ = 0;
  int tutorial_ = 0;
  int noOfCustomers_ = 0;
  int customers_ = 0;
};

}  // namespace core
