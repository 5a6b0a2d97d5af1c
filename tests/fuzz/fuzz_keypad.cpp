// Any sequence of key presses on the till's keypad (digits, a point, add, clear, a new price
// pending) leaves the calculator in a sound state: an entry is gone after every add, a
// price is only ever booked when it matched, and nothing overflows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "checkout/calculator.h"
#include "engine/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Scene scene;
  engine::GameObject& object = scene.CreateObject("calculator");
  auto& calc = object.AddComponent<checkout::Calculator>();
  scene.Frame(1.0f / 60, {});
  long long booked = 0;
  for (std::size_t i = 0; i < size; ++i) {
    std::uint8_t b = data[i];
    switch (b % 16) {
      case 10:
        calc.EnterCost(".");
        break;
      case 11:
      case 12: {
        int expected = calc.CurrentItemCost();
        int before = calc.Cost();
        calc.AddCost();
        if (calc.TempCost().has_value()) __builtin_trap();
        if (calc.Cost() != before) {
          if (calc.Cost() - before != expected) __builtin_trap();
          booked += expected;
        }
        break;
      }
      case 13:
        calc.Clear();
        if (calc.TempCost().has_value()) __builtin_trap();
        break;
      case 14:
        calc.SetItemCostInPOS((i + 1 < size) ? data[++i] : 0);
        break;
      case 15:
        calc.EnterCost("00");
        break;
      default:
        calc.EnterCost(std::to_string(b % 16));
        break;
    }
  }
  if (calc.Cost() != booked) __builtin_trap();
  return 0;
}
