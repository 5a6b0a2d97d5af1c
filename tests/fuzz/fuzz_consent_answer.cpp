// Whatever a server answers for the consent text, what the child's screen shows is plain,
// valid text of a bounded length, or the built-in text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/consent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string answer(reinterpret_cast<const char*>(data), size);
  // The card shows the answer only when it is no web page and has no problem.
  if (services::LooksLikeWebPage(answer) || !services::PolicyTextProblem(answer).empty()) return 0;
  std::string shown = services::PlainPolicyText(answer);
  if (shown.size() > 4096) __builtin_trap();
  for (unsigned char c : shown)
    if (c < 0x20 && c != '\n') __builtin_trap();
  // What is shown passes the same checks again (trimming may bring a compressed file's magic to
  // the front, which is harmless text): no control character, no direction mark.
  std::string problem = services::PolicyTextProblem(shown);
  if (!problem.empty() && problem != "it is compressed") __builtin_trap();
  return 0;
}
