// The calculator at the right end of the counter: a display with the entry and the total, ten
// digit keys, clear, "00", the add key and the total key, all big enough for a small finger.
// The keypad has no decimal point: prices are whole amounts, and "00" keys a hundred quickly.
#include <string>

#include "checkout/calculator.h"
#include "checkout/game_play.h"
#include "checkout/order_controller.h"
#include "scene/shake_flash.h"
#include "scene/till/display_pictures.h"
#include "scene/till/layout.h"
#include "scene/till/motion_kit.h"
#include "scene/till/till_parts.h"
#include "scene/ui_kit.h"
#include "services/language_manager.h"

namespace scene::till {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;

constexpr Color kBody{58, 70, 104, 255};
constexpr Color kScreen{204, 236, 200, 255};
constexpr Color kScreenText{30, 60, 40, 255};
constexpr Color kDigit{255, 255, 255, 255};

GameObject& Key(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Color color,
                const std::string& caption, Color ink, float fontSize) {
  GameObject& key = ui::ButtonObj(parent, name, at, size, color, caption, "", fontSize);
  if (GameObject* label = key.Find("Label")) ui::TextOf(*label).color = ink;
  return key;
}

// Key positions inside the calculator, which stands at kCalculator.
Vec2 Local(Vec2 screen) {
  return screen - layout::kCalculator;
}

}  // namespace

checkout::Calculator& BuildKeypad(GameObject& root, checkout::GamePlay& play,
                                  checkout::OrderController& controller, engine::Text& history) {
  GameObject& calc =
      ui::Panel(root, "calculator", layout::kCalculator, layout::kCalculatorSize, kBody, 34);
  auto& machine = calc.AddComponent<checkout::Calculator>();
  machine.gamePlay = &play;
  machine.historyText = &history;

  GameObject& screen = ui::Panel(calc, "Display", Local(layout::kDisplay), {370, 128}, kScreen, 18);
  // In pictures first: the keyed price as big as the tag's, then a tick or a cross. The
  // calculator's words run along the bottom, smaller, for grown-ups.
  GameObject& keyed = ui::Label(screen, "Keyed", "", {-20, 14}, {300, 84}, 64, kScreenText);
  GameObject& accepted = ui::Glyph(screen, "Accepted", "✅", {0, 14}, {78, 78});
  accepted.SetActive(false);
  // The cross on a white disc: on the red flash alone its red strokes merge with the panel
  // for an eye that does not tell red from green, as the tick's own box never does.
  GameObject& refused = ui::Panel(screen, "Refused", {0, 14}, {78, 78}, {255, 255, 255, 255}, 39);
  ui::Glyph(refused, "Cross", "❌", {0, 0}, {62, 62});
  refused.SetActive(false);
  machine.POSMachineText = &ui::TextOf(
      ui::Label(screen, "POSMachineText", services::Translated(services::TextKey::TillEnterPrices),
                {0, -42}, {350, 36}, 24, kScreenText));
  machine.POSMachineText2 =
      &ui::TextOf(ui::Label(screen, "POSMachineText2", "", {110, 46}, {140, 30}, 20, kScreenText));
  auto& pictures = screen.AddComponent<DisplayPictures>();
  pictures.calculator = &machine;
  pictures.keyed = &ui::TextOf(keyed);
  pictures.accepted = &accepted;
  pictures.refused = &refused;
  auto& uhOh = screen.AddComponent<ShakeFlash>();
  machine.onPriceRefused.push_back(engine::Action::To(&uhOh, [](ShakeFlash& s) { s.Play(); }));

  const Vec2 square{layout::kKeySize, layout::kKeySize};
  // 7 8 9 / 4 5 6 / 1 2 3 in the first three columns, 0 and 00 under them.
  GameObject* digits[10] = {};
  for (int d = 1; d <= 9; ++d) {
    const int column = (d - 1) % 3;
    const int row = 2 - (d - 1) / 3;
    digits[d] = &Key(calc, "Key" + std::to_string(d), Local(layout::Key(column, row)), square,
                     kDigit, std::to_string(d), palette::kInk, 54);
  }
  digits[0] = &Key(calc, "Key0", Local(layout::Key(0, 3)), square, kDigit, "0", palette::kInk, 54);
  GameObject& clear = Key(calc, "ClearKey", Local(layout::Key(3, 0)), square, palette::kRed, "C",
                          palette::kPaper, 54);
  GameObject& hundred =
      Key(calc, "Key00", Local(layout::Key(1, 3)), square, kDigit, "00", palette::kInk, 46);

  // Add spans two rows and total two columns: the two keys that finish a step are the biggest.
  const float pitch = layout::kKeyPitch;
  const Vec2 addAt = (layout::Key(3, 1) + layout::Key(3, 2)) * 0.5f;
  GameObject& add = Key(calc, "AddKey", Local(addAt), {layout::kKeySize, layout::kKeySize + pitch},
                        palette::kOrange, "+", ui::InkOn(palette::kOrange), 72);
  add.GetComponent<engine::Button>()->SetEnabled(false);
  AddPulse(add, false, 1.1f);
  const Vec2 totalAt = (layout::Key(2, 3) + layout::Key(3, 3)) * 0.5f;
  GameObject& total =
      Key(calc, "TotalKey", Local(totalAt), {layout::kKeySize + pitch, layout::kKeySize},
          palette::kGreen, "=", ui::InkOn(palette::kGreen), 72);
  total.GetComponent<engine::Button>()->SetEnabled(false);
  AddPulse(total, false, 1.1f);

  for (int d = 0; d <= 9; ++d) {
    const std::string text = std::to_string(d);
    ui::OnClick(*digits[d], &machine, [text](checkout::Calculator& c) { c.EnterCost(text); });
    AddPulse(*digits[d], false, 1.1f);
    machine.buttons.emplace_back(digits[d]);
    controller.calculatorButtons.emplace_back(digits[d]);
  }
  ui::OnClick(clear, &machine, [](checkout::Calculator& c) { c.Clear(); });
  ui::OnClick(hundred, &machine, [](checkout::Calculator& c) { c.EnterCost("00"); });
  ui::OnClick(add, &machine, [](checkout::Calculator& c) { c.AddCost(); });
  ui::OnClick(total, &machine, [](checkout::Calculator& c) { c.Total(); });
  ui::OnClick(total, &play, [](checkout::GamePlay& p) { p.ReceiveMoney(); });

  // A desktop keyboard works the keypad too: the digits, Backspace for clear, Enter for add,
  // Space for total.
  for (int d = 0; d <= 9; ++d) digits[d]->GetComponent<engine::Button>()->key = '0' + d;
  clear.GetComponent<engine::Button>()->key = '\b';
  add.GetComponent<engine::Button>()->key = '\r';
  total.GetComponent<engine::Button>()->key = ' ';

  machine.addButton = &add;
  play.addButton = &add;
  play.totalButton = &total;
  for (GameObject* key : digits)
    play.completeSetOfCalculatorButton.emplace_back(key->GetComponent<engine::Button>());
  for (GameObject* key : {&clear, &hundred, &add, &total})
    play.completeSetOfCalculatorButton.emplace_back(key->GetComponent<engine::Button>());

  calc.SetActive(false);  // comes up when the first item of a customer reaches the till
  play.calculator = &calc;
  return machine;
}

}  // namespace scene::till
